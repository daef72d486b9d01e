#pragma once

#include "remote/sceneparams.h"

#include <QColor>
#include <QList>
#include <QString>

// Tabrino's settings file ("Tabrino.ini", UTF-8, "Key=value" lines): the
// lock of the settings page, the pages the menu offers, what the scene
// buttons show and the user's own names, icons and colours of scenes and
// programs. Read once at start, written once at the end.
class CClientSettings
{
public:
    enum EMenu
    {
        MenuScenes,
        MenuPrograms,
        MenuColor,
        MenuChannels,
        kMenuCount
    };
    enum EParam
    {
        ParamName,
        ParamIcon,
        ParamColor,
        kParamCount
    };

    explicit CClientSettings(const QString &strPath);

    const QString &Path() const { return m_strPath; }

    // Replaces what the file says over the current values; a missing file
    // keeps them. False when the file could not be read.
    bool Load();
    // Writes the whole file or nothing: true only when the new file was
    // committed; on any failure the old file stays as it was.
    bool Save() const;

    // Records a change made on a page: a non-empty name or icon and a valid
    // colour replace the stored ones; the first record with nId is changed,
    // or a new record appended.
    void SetSceneParams(int nId, const QString &sName, const QString &sIcon, const QColor &color);
    void SetProgramParams(int nId, const QString &sName, const QString &sIcon, const QColor &color);
    // Lays the user's own values over the defaults passed in, each only
    // while its button flag is on.
    void GetSceneParams(int nId, QString &sName, QString &sIcon, QColor &color) const;
    void GetProgramParams(int nId, QString &sName, QString &sIcon, QColor &color) const;

    // The lock text is kept only as its digest; the empty text as nothing.
    void SetLockText(const QString &strText);
    bool CheckLockText(const QString &strText) const;

    bool m_bPwdState = false;
    QString m_strPwdValue; // a digest (CPasswordDigest) or empty
    bool m_bMenuVisible[kMenuCount] = {true, true, true, true};
    bool m_bSceneParams[kParamCount] = {true, true, true};
    QList<CSceneParams> m_lstScenes;
    QList<CSceneParams> m_lstPrograms;
    // The address of the desktop connected to at the end of a run (plain
    // dotted IPv4); asked first at the next start. Empty: none.
    QString m_strServerAddress;

    // Four dotted decimal fields of 0 to 255, nothing else.
    static bool IsIpv4(const QString &strText);

private:
    void ReadLockValue(const QString &strValue);
    void ReadServerAddress(const QString &strValue);
    void SetParams(QList<CSceneParams> &lstParams, int nId, const QString &sName, const QString &sIcon,
                   const QColor &color);
    void GetParams(const QList<CSceneParams> &lstParams, int nId, QString &sName, QString &sIcon, QColor &color) const;

    QString m_strPath;
    // A ServerAddress line that is no IPv4 address, written back as read
    // while no desktop replaces it.
    QString m_strOtherServerAddress;
};

#pragma once

#include <QColor>
#include <QDate>
#include <QLocale>
#include <QPoint>
#include <QString>
#include <QStringList>

// The program-wide options and their file, ZIR.ini in the program folder:
// one "Key=value" line per setting, fields inside a value split by "|", the
// two members of a pair by ";". Read once at start, changed in memory by the
// options pages and the windows that own an option, written back at exit.
// Fields are read and written directly by their users.
class CSettings
{
public:
    static constexpr int kLiveShortCuts = 6;
    static constexpr int kSceColumns = 7;
    static constexpr int kPrgColumns = 6;
    static constexpr int kColorPresets = 10;
    static constexpr int kPosPresets = 10;
    // 2010 to 2060, as the device manager's table. Files written when the
    // table ended in 2025 fill its first 16 years; later years keep the
    // last-Sunday defaults.
    static constexpr int kSummerYears = 51;
    static constexpr int kFirstSummerYear = 2010;
    // A position preset holding this pair on both axes is empty.
    static constexpr int kEmptyPosition = 32767;
    // Highest universe count taken from the file; the project reader may
    // raise the count above what the General page offers.
    static constexpr int kMaxUniverses = 512;

    // strFilePath is the file Load and Save use; fallbackLocale chooses the
    // language when the file names none.
    explicit CSettings(const QString &strFilePath, const QLocale &fallbackLocale = QLocale::system());

    // Reads the file over the defaults. A missing file keeps the defaults and
    // takes the language from the locale; false then.
    bool Load();
    // Writes the 22 lines through a checked save; false (and a warning in
    // the log) when the file was not committed, which leaves the old file as
    // it was. strLastShow is the caller's to set before.
    // On failure pError (when given) receives a text for the user.
    bool Save(QString *pError = nullptr) const;

    // The language of the locale's tongue (English for one without a table
    // of its own), applied with SetLanguage.
    void SetLanguageFromLocale(const QLocale &locale = QLocale::system());
    // The last Sundays of March and October, 2010-2025; 2017 ends on
    // 31 October, as the stand-alone units have always been told.
    void SetDefaultSummerDates();

    // Live short-cuts by key name (blackout, full white, next, pause, dimmer
    // slider, speed slider): a name of the key-name table gives its code and
    // the name as given, anything else -1 and "".
    void SetLiveShortCut1(const QString &strName) { SetLiveShortCut(0, strName); }
    void SetLiveShortCut2(const QString &strName) { SetLiveShortCut(1, strName); }
    void SetLiveShortCut3(const QString &strName) { SetLiveShortCut(2, strName); }
    void SetLiveShortCut4(const QString &strName) { SetLiveShortCut(3, strName); }
    void SetLiveShortCut5(const QString &strName) { SetLiveShortCut(4, strName); }
    void SetLiveShortCut6(const QString &strName) { SetLiveShortCut(5, strName); }

    // An empty text removes the password; any other is stored as a digest
    // with a fresh salt, never as the text itself.
    void SetLivePassword(const QString &strText);
    bool CheckLivePassword(const QString &strText) const;
    bool HasLivePassword() const;

    QString strFilePath;
    bool bWChanAuto = false;
    bool bStayOnTop = false;
    bool bSaTriggers = false;
    bool bLoadLastShow = true;
    bool bLiveOnTop = true;
    bool bLiveAtStart = false;
    bool bLiveLock = false;
    bool bDrawColors2D = false;
    bool bPlaySteps = false;
    bool bSelectNIDevices = false;
    bool bSelectNIServer = false;
    bool bLiveColor = true;
    bool bLiveBar = true;
    bool bLiveDimmer = true;
    bool bLiveSpeed = true;
    bool bLiveButtonInfos = true;
    int nLiveButtonSize = 0;
    int nNbUniverses = 4;
    int nLiveLastScene = -1;
    int n2DRefreshFactor = 2;
    int nPTPrecision = 8;
    QColor clrTheme = QColor(240, 240, 255);
    int nLiveStartMode = 0;
    int nSPSStart = 0;
    QString strLastShow;
    QString strLivePassword;
    bool bSceneButtonPicture = false;
    QString strSceneButtonPicture;
    int nSceneButtonPictureMode = 0;
    bool bProgramButtonPicture = false;
    QString strProgramButtonPicture;
    int nProgramButtonPictureMode = 0;
    int nLiveKey[kLiveShortCuts] = {-1, -1, -1, -1, -1, -1};
    QString strLiveKey[kLiveShortCuts];
    bool bSceColumns[kSceColumns] = {true, true, true, true, true, true, true};
    bool bPrgColumns[kPrgColumns] = {true, true, true, true, true, true};
    QColor clrPresets[kColorPresets];
    QPoint ptPresets[kPosPresets];
    QDate dtSummerStart[kSummerYears];
    QDate dtSummerEnd[kSummerYears];

private:
    void SetLiveShortCut(int nIndex, const QString &strName);
    void ReadLine(const QString &strKey, const QString &strValue, bool &bLanguageSet);
    void ReadLivePassword(const QString &strValue);
    QString Text() const;

    QLocale m_fallbackLocale;
};

// The process's settings, null until the owner registers them. A CSettings
// never registers itself, so tests may build as many as they like.
CSettings *GetSettings();
void SetSettingsInstance(CSettings *pSettings);

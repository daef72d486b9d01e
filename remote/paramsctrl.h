#pragma once

#include "remote/clientsettings.h"

#include <QString>
#include <QWidget>

class CSwitchCtrl;
class CSwitchIconCtrl;
class QLabel;
class QLineEdit;
class QPushButton;

// The settings page: the desktop program's address with a refresh button,
// the lock row, the four switches of the pages the menu offers and the three
// switches of what the scene buttons show. While locked only the lock row
// shows, and nothing on the page emits until the right lock text is typed.
// The page keeps only the digest of the lock text, never the text.
class CParamsCtrl : public QWidget
{
    Q_OBJECT

public:
    CParamsCtrl(const CClientSettings &settings, const QString &strIp, QWidget *pParent = nullptr);

    // Hides everything but the lock row, empties the password field and sets
    // the lock switch off; nothing is emitted.
    void Lock();
    void ShowParams();
    // Shows an address that came from the desktop; nothing is emitted.
    void SetIp(const QString &strIp);
    QString GetIp() const;
    QString GetPassword() const;
    // The digest typed texts are checked against from now on.
    void SetLockDigest(const QString &strDigest) { m_strPassword = strDigest; }

    bool IsLocked() const { return m_bLocked; }
    const QString &LockDigest() const { return m_strPassword; }
    QLineEdit *IpField() const { return m_pIpField; }
    QPushButton *RefreshButton() const { return m_pRefresh; }
    QLineEdit *PasswordField() const { return m_pPasswordField; }
    CSwitchCtrl *LockSwitch() const { return m_pLockSwitch; }
    // "Wrong password", beside the lock row after a failed unlock.
    QLabel *WrongLabel() const { return m_pWrongLabel; }
    // 0 scenes, 1 programs, 2 colour, 3 channels.
    CSwitchIconCtrl *MenuSwitch(int nIndex) const { return m_apMenuSwitches[nIndex]; }
    // 0 name, 1 icon, 2 colour.
    CSwitchIconCtrl *ButtonSwitch(int nIndex) const { return m_apButtonSwitches[nIndex]; }
    // Where a finger hits the lock switch or a row's switch, in the page's
    // coordinates: a finger high even where the picture is lower. A null
    // rectangle for a hidden switch.
    QRect LockSwitchHitRect() const;
    QRect SwitchHitRect(const CSwitchIconCtrl *pSwitch) const;

signals:
    void mousePressed();
    void refresh();
    void pwdStateChanged(bool bState);
    void showMenu(int iMenu, bool bShow);
    void enableParam(int iParam, bool bEnable);

public slots:
    void OnRefresh();
    void OnPwdStateChanged(bool bState);
    void OnShowScenes(bool bShow);
    void OnShowPrograms(bool bShow);
    void OnShowColor(bool bShow);
    void OnShowChannels(bool bShow);
    void OnTextScenes(bool bEnable);
    void OnIconScenes(bool bEnable);
    void OnColorScenes(bool bEnable);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    // The ten widgets a lock hides.
    void SetParamsVisible(bool bVisible);
    void ShowWrong(bool bShow);

    QLabel *m_pIpLabel;
    QLineEdit *m_pIpField;
    QPushButton *m_pRefresh;
    QLabel *m_pLockLabel;
    QLineEdit *m_pPasswordField;
    CSwitchCtrl *m_pLockSwitch;
    QLabel *m_pWrongLabel;
    CSwitchIconCtrl *m_apMenuSwitches[CClientSettings::kMenuCount];
    CSwitchIconCtrl *m_apButtonSwitches[CClientSettings::kParamCount];
    bool m_bLocked;
    QString m_strPassword;
};

#pragma once

#include <QWidget>

class CMidiManager;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The options dialog's Midi page: the MIDI input port, and the remote-control
// server for phones and tablets (start or stop it at once, show the
// computer's addresses, choose its interface by hand, how it starts). The
// port, start mode and interface choice take effect in ApplyPage.
class CMidiPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kStartModes = 3;

    // pMidi is borrowed; null leaves only the empty port entry.
    explicit CMidiPage(CMidiManager *pMidi, QWidget *pParent = nullptr);

    void ApplyPage();
    void RetranslateUi();

    QComboBox *PortCombo() const { return m_pPort; }
    QPushButton *ServerButton() const { return m_pServer; }
    QPushButton *ShowIpButton() const { return m_pShowIp; }
    QRadioButton *StartModeButton(int n) const { return m_apStart[n]; }
    QCheckBox *SelectNiBox() const { return m_pSelectNi; }

public slots:
    void ShowIP();
    void OnSmartPhoneServer();

private:
    void SetServerText();

    CMidiManager *m_pMidi = nullptr;
    QGroupBox *m_pMidiGroup = nullptr;
    QLabel *m_pPortLabel = nullptr;
    QComboBox *m_pPort = nullptr;
    QGroupBox *m_pPhonesGroup = nullptr;
    QPushButton *m_pServer = nullptr;
    QPushButton *m_pShowIp = nullptr;
    QRadioButton *m_apStart[kStartModes] = {};
    QCheckBox *m_pSelectNi = nullptr;
};

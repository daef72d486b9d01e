#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class CDevice;
class CDeviceManager;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The Device page of the options dialog. It lists the connected interfaces
// and works on the selected one at once through its own buttons: firmware
// version and renewal, the four speed bytes, the directions and universes of
// the two DMX ports. Only the two check boxes wait for ApplyPage. With no
// interface at all it shows the no-device form and the network-interface
// box alone; the list is not rebuilt while the page lives.
class CDevicePage : public QWidget
{
    Q_OBJECT

public:
    // Direction combo entries.
    enum
    {
        DirectionIn = 0,
        DirectionOut = 1
    };

    // The manager is borrowed for the page's life.
    explicit CDevicePage(CDeviceManager *pManager, QWidget *pParent = nullptr);

    // The two check boxes into the settings (the triggers box only when the
    // interfaces are shown).
    void ApplyPage();
    void RetranslateUi();

    // "A In", "AB Out", ... for a device with or without a second port.
    static QString ModeText(bool bPort2, int nDirection1, int nDirection2);

    // ---- what the page shows, for its callers and tests
    bool AreDevicesShown() const { return m_bDevicesShown; }
    int CurrentIndex() const { return m_nCurrentIndex; }
    CDevice *CurrentDevice() const { return m_pCurrentDevice; }
    QListWidget *DeviceList() const { return m_pDeviceList; }
    QLineEdit *VersionBox() const { return m_pVersion; }
    QPushButton *UpdateFirmwareButton() const { return m_pUpdateFirmware; }
    QPushButton *DefaultButton() const { return m_pDefault; }
    QPushButton *SpeedApplyButton() const { return m_pSpeedApply; }
    QPushButton *DmxApplyButton() const { return m_pDmxApply; }
    // 0 Break, 1 MaB, 2 Period, 3 Delay.
    QComboBox *SpeedCombo(int n) const;
    // nPort 0 = A, 1 = B.
    QComboBox *DirectionCombo(int nPort) const { return nPort == 0 ? m_pDirectionA : m_pDirectionB; }
    QComboBox *UniverseCombo(int nPort) const { return nPort == 0 ? m_pUniverseA : m_pUniverseB; }
    QCheckBox *TriggersBox() const { return m_pTriggers; }
    QCheckBox *NetworkInterfaceBox() const { return m_pSelectNi; }
    QLabel *NoDeviceLabel() const { return m_pNoDevice; }
    QLabel *ConfigErrorLabel() const { return m_pConfigError; }

public slots:
    void OnDeviceChanged(QListWidgetItem *pItem);
    void UpdateFirmware();
    void DefaultSpeed();
    void UpdateSpeedConfig();
    void UpdateDmxConfig();

private:
    void BuildNoDeviceForm();
    void BuildDeviceForm();
    void FillDeviceList();
    void SelectDevice();
    void ShowSpeedConfig();
    void UpdateCurrentItemText();
    void FillSpeedCombos();
    void FillUniverseCombos();
    // The four port combos from the device's mode byte.
    void ShowPortModes(const CDevice *pDevice);
    // Text n with the colon the page's labels carry.
    static QString LabelText(int nText);
    static QString NoDeviceText();
    // The list line of device n (from 1) with the given directions.
    QString DeviceLine(int n, const CDevice *pDevice, const QString &strName, int nDirection1, int nDirection2) const;
    // The current device while the manager still lists it.
    CDevice *ListedCurrentDevice() const;
    void SetDeviceControlsEnabled(bool bEnabled);

    bool m_bDevicesShown = false;
    int m_nCurrentIndex = 0;
    CDevice *m_pCurrentDevice = nullptr;
    CDeviceManager *m_pManager;
    QStringList m_displayNames;
    QList<unsigned char> m_breakValues;
    QList<unsigned char> m_mabValues;
    QList<unsigned char> m_periodValues;

    QGroupBox *m_pSpeedGroup = nullptr;
    QGroupBox *m_pFirmwareGroup = nullptr;
    QListWidget *m_pDeviceList = nullptr;
    QLabel *m_pVersionLabel = nullptr;
    QLabel *m_pBreakLabel = nullptr;
    QLabel *m_pMabLabel = nullptr;
    QLabel *m_pPeriodLabel = nullptr;
    QLabel *m_pDelayLabel = nullptr;
    QLineEdit *m_pVersion = nullptr;
    QPushButton *m_pUpdateFirmware = nullptr;
    QPushButton *m_pDefault = nullptr;
    QPushButton *m_pSpeedApply = nullptr;
    QPushButton *m_pDmxApply = nullptr;
    QComboBox *m_pBreak = nullptr;
    QComboBox *m_pMab = nullptr;
    QComboBox *m_pPeriod = nullptr;
    QComboBox *m_pDelay = nullptr;
    QComboBox *m_pDirectionA = nullptr;
    QComboBox *m_pDirectionB = nullptr;
    QComboBox *m_pUniverseA = nullptr;
    QComboBox *m_pUniverseB = nullptr;
    QCheckBox *m_pTriggers = nullptr;
    QCheckBox *m_pSelectNi = nullptr;
    // The no-device form's labels (null while the interfaces are shown).
    QLabel *m_pNoDevice = nullptr;
    QLabel *m_pConfigError = nullptr;
};

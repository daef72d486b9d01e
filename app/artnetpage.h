#pragma once

#include <QWidget>

class CArtNetManager;
class CArtNetNode;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

// The options dialog's Art-Net page: finds the nodes, chooses the local
// address of the Art-Net socket, shows each node's address, sub-net and
// ports, and chooses where the DMX output goes. Everything here acts at once;
// there is nothing to apply and Cancel undoes nothing.
class CArtNetPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kOutputModes = 3;

    // pArtNet may be null: the page takes the main window's manager once a
    // search or an interface choice has made one.
    explicit CArtNetPage(CArtNetManager *pArtNet, QWidget *pParent = nullptr);

    void RetranslateUi();

    CArtNetManager *Manager() const { return m_pArtNet; }
    int CurrentNode() const { return m_nCurrentNode; }
    QPushButton *SearchButton() const { return m_pSearch; }
    QPushButton *InterfaceButton() const { return m_pInterface; }
    QListWidget *NodeList() const { return m_pNodes; }
    QLineEdit *InterfaceBox() const { return m_pInterfaceBox; }
    QLineEdit *IpBox() const { return m_pIpBox; }
    QLineEdit *SubNetBox() const { return m_pSubNetBox; }
    QComboBox *PortCombo() const { return m_pPort; }
    QLineEdit *PortUniverseBox() const { return m_pPortUniverse; }
    QLabel *DmxUniverseLabel() const { return m_pDmxUniverse; }
    // USB, Art-Net, USB + Art-Net.
    QRadioButton *OutputButton(int nMode) const { return m_apOutput[nMode]; }
    // Shown only when this computer has no IPv4 address to run Art-Net on.
    QGroupBox *WarningGroup() const { return m_pWarningGroup; }
    QLabel *WarningNote() const { return m_pWarningNote; }

public slots:
    void SearchArtNetNodes();
    void SelectNetworkInterface();
    void OnNodeDetected();
    void OnNodeChanged(QListWidgetItem *pItem);
    void OnPortChanged(int nIndex);
    void OnRadioUsb();
    void OnRadioArtNet();
    void OnRadioUsbAndArtNet();

private:
    void ShowNetworkInterface();
    void RefreshNodeList();
    void ShowNodePorts();
    void ShowPort(const CArtNetNode *pNode, int nPort);
    const CArtNetNode *NodeAt(int nIndex) const;
    void SetOutputMode(int nMode);
    // The main window's manager when the page has none yet.
    void TakeManager();

    int m_nCurrentNode = 0;
    bool m_bRefilling = false;
    CArtNetManager *m_pArtNet = nullptr;
    QPushButton *m_pSearch = nullptr;
    QPushButton *m_pInterface = nullptr;
    QListWidget *m_pNodes = nullptr;
    QLineEdit *m_pInterfaceBox = nullptr;
    QLineEdit *m_pIpBox = nullptr;
    QLineEdit *m_pSubNetBox = nullptr;
    QGroupBox *m_pPortGroup = nullptr;
    QComboBox *m_pPort = nullptr;
    QLineEdit *m_pPortUniverse = nullptr;
    QLabel *m_pDmxUniverse = nullptr;
    QGroupBox *m_pOutputGroup = nullptr;
    QRadioButton *m_apOutput[kOutputModes] = {};
    QGroupBox *m_pWarningGroup = nullptr;
    QLabel *m_pWarningNote = nullptr;
};

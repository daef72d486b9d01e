/*
 * Shows the nodes known to the Art-Net manager and passes the user's choices on to the project.
 * The manager may be missing at first, so both buttons let the project act and then fetch it
 * through TakeManager. A node travels from RefreshNodeList or OnNodeChanged through ShowNodePorts
 * to ShowPort, which fills the universe fields. m_nCurrentNode is the row on show, and
 * m_bRefilling mutes the port combo's signals while its entries are rebuilt.
 */
#include "app/artnetpage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/appenvironment.h"
#include "app/gdproject.h"
#include "widgets/imainwindow.h"
#include "app/optionspagehelpers.h"
#include "widgets/iprompts.h"
#include "io/artnet/artnetaddresses.h"
#include "io/artnet/artnetmanager.h"
#include "io/artnet/artnetnode.h"
#include "io/artnet/artnetport.h"
#include "model/tradtable.h"
#include "widgets/tradtexts.h"

namespace {

// Created without a parent; the layout it is added to gives it one.
QLabel *RightLabel(const QString &strText)
{
    auto *pLabel = new QLabel(strText);
    pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return pLabel;
}

// Disabled rather than merely read-only, so the box takes no focus either.
QLineEdit *ReadOnlyBox()
{
    auto *pBox = new QLineEdit;
    pBox->setEnabled(false);
    return pBox;
}

} // namespace

CArtNetPage::CArtNetPage(CArtNetManager *pArtNet, QWidget *pParent)
    : QWidget(pParent)
    , m_pArtNet(pArtNet)
{
    m_pSearch = new QPushButton(GetTradString(kTextRefreshArtNetNodes));
    connect(m_pSearch, &QPushButton::pressed, this, &CArtNetPage::SearchArtNetNodes);
    m_pInterface = new QPushButton(GetTradString(kTextSelectNetworkInterface));
    connect(m_pInterface, &QPushButton::pressed, this, &CArtNetPage::SelectNetworkInterface);
    auto *pButtonRow = new QHBoxLayout;
    pButtonRow->setContentsMargins(0, 0, 0, 0);
    pButtonRow->addWidget(m_pSearch);
    pButtonRow->addWidget(m_pInterface);

    m_pNodes = new QListWidget;
    m_pNodes->setDropIndicatorShown(true);
    m_pNodes->setAlternatingRowColors(true);
    if (IMainWindow *pMain = GetMainWindow())
        m_pNodes->setPalette(pMain->ThemePalette());
    // setCurrentRow does not emit itemClicked, which is why RefreshNodeList calls ShowNodePorts
    // itself.
    connect(m_pNodes, &QListWidget::itemClicked, this, &CArtNetPage::OnNodeChanged);

    m_pInterfaceBox = ReadOnlyBox();
    m_pIpBox = ReadOnlyBox();
    m_pSubNetBox = ReadOnlyBox();
    // The labels follow a language change made while the dialog is open.
    auto *pTexts = new CTradTexts(this);
    // Makes an empty label and registers it with a function instead of a finished string, so that
    // tr() can run again in the new language.
    const auto label = [pTexts](std::function<QString()> fnText) {
        return pTexts->Text(RightLabel(QString()), &QLabel::setText, std::move(fnText));
    };
    auto *pNodeGrid = new QGridLayout;
    pNodeGrid->addWidget(label([] { return tr("Network Interface :"); }), 0, 0);
    pNodeGrid->addWidget(m_pInterfaceBox, 0, 1);
    pNodeGrid->addWidget(label([] { return tr("IP :"); }), 1, 0);
    pNodeGrid->addWidget(m_pIpBox, 1, 1);
    pNodeGrid->addWidget(label([] { return tr("SubNet :"); }), 2, 0);
    pNodeGrid->addWidget(m_pSubNetBox, 2, 1);

    m_pPortGroup = pTexts->Text(new QGroupBox, &QGroupBox::setTitle, [] { return tr("Port"); });
    m_pPort = new QComboBox;
    m_pPort->setEnabled(false);
    m_pPortUniverse = ReadOnlyBox();
    m_pDmxUniverse = new QLabel;
    auto *pPortGrid = new QGridLayout(m_pPortGroup);
    SetGroupMargins(pPortGrid);
    pPortGrid->addWidget(label([] { return tr("Port :"); }), 0, 0);
    pPortGrid->addWidget(m_pPort, 0, 1);
    pPortGrid->addWidget(label([] { return tr("Port Universe :"); }), 1, 0);
    pPortGrid->addWidget(m_pPortUniverse, 1, 1);
    pPortGrid->addWidget(label([] { return tr("DMX Universe :"); }), 2, 0);
    pPortGrid->addWidget(m_pDmxUniverse, 2, 1);

    m_pOutputGroup = new QGroupBox(GetTradString(kTextDmxOutput));
    // The index in this array is also the output mode, so the order must match the numbers sent by
    // the three radio slots: 0, 1 and 2.
    const QString astrOutputs[kOutputModes] = {tr("USB"), tr("Art-Net"), tr("USB + Art-Net")};
    auto *pOutputColumn = new QVBoxLayout(m_pOutputGroup);
    SetGroupMargins(pOutputColumn);
    // The buttons exclude one another because the layout gives them the same parent, the group
    // box.
    for (int i = 0; i < kOutputModes; ++i) {
        m_apOutput[i] = new QRadioButton(astrOutputs[i]);
        pOutputColumn->addWidget(m_apOutput[i]);
    }
    // pressed comes only from the user, not from setChecked. RefreshNodeList can therefore show a
    // mode without choosing it again in the project.
    connect(m_apOutput[0], &QRadioButton::pressed, this, &CArtNetPage::OnRadioUsb);
    connect(m_apOutput[1], &QRadioButton::pressed, this, &CArtNetPage::OnRadioArtNet);
    connect(m_apOutput[2], &QRadioButton::pressed, this, &CArtNetPage::OnRadioUsbAndArtNet);

    m_pWarningGroup = new QGroupBox(GetTradString(kTextWarning));
    m_pWarningNote = new QLabel(GetTradString(kTextArtNetAnyNetwork));
    m_pWarningNote->setWordWrap(true);
    auto *pWarningRow = new QHBoxLayout(m_pWarningGroup);
    SetGroupMargins(pWarningRow);
    pWarningRow->addWidget(m_pWarningNote);

    auto *pRightColumn = new QVBoxLayout;
    pRightColumn->setContentsMargins(0, 0, 0, 0);
    pRightColumn->addLayout(pNodeGrid);
    pRightColumn->addWidget(m_pPortGroup);
    pRightColumn->addWidget(m_pOutputGroup);
    pRightColumn->addStretch();
    auto *pMiddleRow = new QHBoxLayout;
    pMiddleRow->setContentsMargins(0, 0, 0, 0);
    pMiddleRow->addWidget(m_pNodes);
    pMiddleRow->addLayout(pRightColumn);
    auto *pLayout = new QVBoxLayout(this);
    // The dialog's own margins frame the page.
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addLayout(pButtonRow);
    pLayout->addLayout(pMiddleRow);
    pLayout->addWidget(m_pWarningGroup);
    // The note matters only to a computer without any IPv4 network to
    // choose: Art-Net runs on whichever the rig uses.
    const QList<CHostAddress> hosts =
        OptionsProject() ? OptionsProject()->Environment().hostAddresses() : CHostAddress::SystemList();
    // Must come after the layout has made the group a child of the page: a widget without a parent
    // would open as a window of its own when made visible.
    m_pWarningGroup->setVisible(CArtNetAddresses::Choices(hosts).isEmpty());

    ShowNetworkInterface();
    RefreshNodeList();
    if (GDProject *pProject = OptionsProject())
        connect(pProject, &GDProject::artNodeDetected, this, &CArtNetPage::OnNodeDetected);
    // Connected after the first fill, so building the page does not run the slot; later refills
    // are covered by m_bRefilling.
    connect(m_pPort, &QComboBox::currentIndexChanged, this, &CArtNetPage::OnPortChanged);
}

// An empty box means no manager or a closed socket. An open socket shows its address if it is
// bound to one, otherwise "Auto".
void CArtNetPage::ShowNetworkInterface()
{
    QString strText;
    if (m_pArtNet && m_pArtNet->IsOpen())
        strText = m_pArtNet->IsBoundOnAddress() ? m_pArtNet->GetAddress() : tr("Auto");
    m_pInterfaceBox->setText(strText);
}

// Null covers both a missing manager and a row out of range. Callers use the node at once and the
// page keeps only its index, so no node pointer outlives a change of the manager's list.
const CArtNetNode *CArtNetPage::NodeAt(int nIndex) const
{
    if (!m_pArtNet || nIndex < 0 || nIndex >= m_pArtNet->GetNodeCount())
        return nullptr;
    return m_pArtNet->GetNode(nIndex);
}

// Rebuilds the list in the manager's order, so a row number is also a node index. The selection
// goes back to the first node each time, even if the user had another one on show when a new node
// was detected.
void CArtNetPage::RefreshNodeList()
{
    m_pNodes->clear();
    m_nCurrentNode = 0;
    const int nCount = m_pArtNet ? m_pArtNet->GetNodeCount() : 0;
    for (int i = 0; i < nCount; ++i) {
        auto *pItem = new QListWidgetItem(m_pArtNet->GetNode(i)->GetLongName(), m_pNodes);
        pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    if (nCount > 0)
        m_pNodes->setCurrentRow(m_nCurrentNode);
    ShowNodePorts();

    // Without a node only USB can be picked. This changes the buttons alone; the project keeps its
    // output mode, and the next refresh that finds a node shows it again.
    if (nCount == 0) {
        m_apOutput[0]->setChecked(true);
        m_apOutput[1]->setEnabled(false);
        m_apOutput[2]->setEnabled(false);
        return;
    }
    m_apOutput[1]->setEnabled(true);
    m_apOutput[2]->setEnabled(true);
    const GDProject *pProject = OptionsProject();
    const int nMode = pProject ? pProject->OutputMode() : 0;
    // A mode outside 0 to 2 leaves the buttons as they are.
    if (nMode >= 0 && nMode < kOutputModes)
        m_apOutput[nMode]->setChecked(true);
}

void CArtNetPage::ShowNodePorts()
{
    const CArtNetNode *pNode = NodeAt(m_nCurrentNode);
    if (!pNode)
        return;
    m_pIpBox->setText(pNode->GetIp());
    m_pSubNetBox->setText(pNode->GetSubNet());
    // clear, addItem and setCurrentIndex can each emit currentIndexChanged. The flag lets
    // OnPortChanged ignore them, and the single ShowPort call below does the update.
    m_bRefilling = true;
    m_pPort->clear();
    const int nPorts = pNode->GetPortCount();
    m_pPort->setEnabled(nPorts > 0);
    for (int i = 0; i < nPorts; ++i)
        m_pPort->addItem(tr("#%1").arg(i + 1));
    if (nPorts > 0)
        m_pPort->setCurrentIndex(0);
    m_bRefilling = false;
    // With no ports, index 0 is out of range and ShowPort empties both universe fields.
    ShowPort(pNode, 0);
}

void CArtNetPage::ShowPort(const CArtNetNode *pNode, int nPort)
{
    const CArtNetPort *pPort = nPort >= 0 && nPort < pNode->GetPortCount() ? pNode->GetPort(nPort) : nullptr;
    if (!pPort) {
        m_pPortUniverse->clear();
        m_pDmxUniverse->clear();
        return;
    }
    m_pPortUniverse->setText(pPort->GetText());
    // Universes count from 0 in the port and from 1 on screen: universe 0 is shown as 1.
    m_pDmxUniverse->setText(tr("%1").arg(pPort->GetUniverse() + 1));
}

// A click on the row already shown is ignored, so the port chosen there stays selected.
void CArtNetPage::OnNodeChanged(QListWidgetItem *pItem)
{
    if (!pItem)
        return;
    const int nRow = m_pNodes->row(pItem);
    if (!NodeAt(nRow) || nRow == m_nCurrentNode)
        return;
    m_nCurrentNode = nRow;
    ShowNodePorts();
}

// An index of -1, sent when the combo loses its selection, ends in ShowPort's range check and
// clears the fields.
void CArtNetPage::OnPortChanged(int nIndex)
{
    if (m_bRefilling)
        return;
    if (const CArtNetNode *pNode = NodeAt(m_nCurrentNode))
        ShowPort(pNode, nIndex);
}

void CArtNetPage::OnNodeDetected()
{
    RefreshNodeList();
}

void CArtNetPage::SetOutputMode(int nMode)
{
    if (GDProject *pProject = OptionsProject())
        pProject->ChooseOutputMode(nMode);
}

void CArtNetPage::OnRadioUsb()
{
    SetOutputMode(0);
}

void CArtNetPage::OnRadioArtNet()
{
    SetOutputMode(1);
}

void CArtNetPage::OnRadioUsbAndArtNet()
{
    SetOutputMode(2);
}

// Takes the manager once and then keeps it; a page that was given one in the constructor never
// asks the project.
void CArtNetPage::TakeManager()
{
    if (m_pArtNet)
        return;
    if (const GDProject *pProject = OptionsProject())
        m_pArtNet = pProject->ArtNetManager();
}

// The old nodes are dropped and the list emptied before the search starts. Nodes then appear
// through the project's artNodeDetected signal, which refreshes the list again.
void CArtNetPage::SearchArtNetNodes()
{
    if (m_pArtNet) {
        m_pArtNet->ClearNodes();
        RefreshNodeList();
    }
    if (GDProject *pProject = OptionsProject())
        pProject->StartArtNet(QString(), true);
    // Only after StartArtNet, since the project may not have had a manager before it.
    TakeManager();
    ShowNetworkInterface();
}

void CArtNetPage::SelectNetworkInterface()
{
    GDProject *pProject = OptionsProject();
    if (!pProject)
        return;
    // An empty address means nothing was chosen, and the current interface stays in use.
    const QString strAddress = pProject->NetworkInterfaceChoice(true);
    if (strAddress.isEmpty())
        return;
    const bool bOpen = pProject->ChooseArtNetAddress(strAddress);
    // Taken even when opening failed, so that the page has the manager for a later attempt.
    TakeManager();
    if (bOpen) {
        ShowNetworkInterface();
        return;
    }
    Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError), pProject->ArtNetOpenFailureText(),
                       QMessageBox::Ok, QMessageBox::NoButton);
}

// Covers the texts set directly from the table. The field labels and the port group's title were
// registered with CTradTexts in the constructor and are not repeated here.
void CArtNetPage::RetranslateUi()
{
    m_pSearch->setText(GetTradString(kTextRefreshArtNetNodes));
    m_pInterface->setText(GetTradString(kTextSelectNetworkInterface));
    m_pOutputGroup->setTitle(GetTradString(kTextDmxOutput));
    m_pWarningGroup->setTitle(GetTradString(kTextWarning));
    m_pWarningNote->setText(GetTradString(kTextArtNetAnyNetwork));
}

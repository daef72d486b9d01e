/*
 * Builds the page's widgets once, fills them from the shared settings and the borrowed MIDI
 * manager, and writes the choices back when ApplyPage runs. The two push buttons bypass that step:
 * they reach the main window's project through OptionsProject and act at once. Combo entries sit
 * one above the manager's port numbers, because entry 0 is the empty one. Texts are set apart from
 * construction, so a language change can run RetranslateUi again without touching the choices
 * made.
 */
#include "app/midipage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/gdproject.h"
#include "widgets/imainwindow.h"
#include "app/optionspagehelpers.h"
#include "widgets/iprompts.h"
#include "io/midi/midimanager.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

// Indexed by start mode, in the same order as m_apStart and the values stored in nSPSStart.
constexpr int kStartTexts[CMidiPage::kStartModes] = {373, 374, 375};

} // namespace

CMidiPage::CMidiPage(CMidiManager *pMidi, QWidget *pParent)
    : QWidget(pParent)
    , m_pMidi(pMidi)
{
    const CSettings &settings = *GetSettings();

    m_pMidiGroup = new QGroupBox;
    m_pPortLabel = new QLabel;
    m_pPortLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pPort = new QComboBox;
    auto *pPortRow = new QHBoxLayout(m_pMidiGroup);
    SetGroupMargins(pPortRow);
    pPortRow->addWidget(m_pPortLabel);
    pPortRow->addWidget(m_pPort);

    m_pServer = new QPushButton;
    connect(m_pServer, &QPushButton::pressed, this, &CMidiPage::OnSmartPhoneServer);
    m_pShowIp = new QPushButton;
    connect(m_pShowIp, &QPushButton::pressed, this, &CMidiPage::ShowIP);
    m_pSelectNi = new QCheckBox;
    m_pSelectNi->setChecked(settings.bSelectNIServer);
    auto *pStartButtons = new QButtonGroup(this);
    for (int i = 0; i < kStartModes; ++i) {
        m_apStart[i] = new QRadioButton;
        pStartButtons->addButton(m_apStart[i], i);
    }
    const int nStart = settings.nSPSStart;
    // A stored value outside 0 to 2 falls back to mode 0, so 7 checks the first button and the
    // array is never indexed out of range.
    m_apStart[nStart == 1 || nStart == 2 ? nStart : 0]->setChecked(true);

    m_pPhonesGroup = new QGroupBox;
    auto *pButtonRow = new QHBoxLayout;
    pButtonRow->setContentsMargins(0, 0, 0, 0);
    pButtonRow->addWidget(m_pServer);
    pButtonRow->addWidget(m_pShowIp);
    auto *pPhonesColumn = new QVBoxLayout(m_pPhonesGroup);
    SetGroupMargins(pPhonesColumn);
    pPhonesColumn->addLayout(pButtonRow);
    pPhonesColumn->addWidget(m_pSelectNi);
    for (QRadioButton *pButton : m_apStart)
        pPhonesColumn->addWidget(pButton);

    auto *pLayout = new QVBoxLayout(this);
    // The dialog's own margins frame the page.
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pMidiGroup);
    pLayout->addWidget(m_pPhonesGroup);
    pLayout->addStretch();

    // Must come after all the widgets above exist, since it dereferences each one it labels.
    RetranslateUi();

    // A port open and listening keeps the list it was chosen from; otherwise
    // the inputs are listed anew, so one plugged in meanwhile is offered.
    m_pPort->addItem(QString());
    if (m_pMidi) {
        if (!(m_pMidi->HasInput() && m_pMidi->GetOpenPort() >= 0 && m_pMidi->IsCallbackSet()))
            m_pMidi->Init();
        for (int i = 0; i < m_pMidi->GetPortCount(); ++i)
            m_pPort->addItem(m_pMidi->GetPortName(i));
        // GetOpenPort is offset by one: port 2 selects entry 3, and -1 selects the empty entry 0.
        m_pPort->setCurrentIndex(m_pMidi->GetOpenPort() + 1);
    }
}

void CMidiPage::SetServerText()
{
    // Without a project the button offers to start the server.
    const GDProject *pProject = OptionsProject();
    const bool bRunning = pProject && pProject->IsServerRunning();
    m_pServer->setText(GetTradString(bRunning ? kTextStopPhoneServer : kTextStartPhoneServer));
}

void CMidiPage::OnSmartPhoneServer()
{
    if (GDProject *pProject = OptionsProject())
        pProject->OnSmartPhoneServer();
    // The label is read back from the project instead of being flipped, so it shows the state the
    // call really left.
    SetServerText();
}

void CMidiPage::ShowIP()
{
    const GDProject *pProject = OptionsProject();
    // With no project the message still appears, with an empty text.
    const QString strText = pProject ? pProject->GetLocalIpText() : QString();
    Prompts()->Message(this, QMessageBox::Information, QStringLiteral("IP"), strText, QMessageBox::Ok,
                       QMessageBox::NoButton);
}

void CMidiPage::ApplyPage()
{
    CSettings &settings = *GetSettings();
    if (m_pMidi) {
        // Undoes the constructor's offset: entry 3 opens port 2, while entry 0 gives -1 and closes
        // the port.
        const int nPort = m_pPort->currentIndex() - 1;
        if (nPort < 0)
            m_pMidi->ClosePort();
        else
            m_pMidi->OpenPort(nPort);
    }
    // Mode 0 is also the result when neither of the other two buttons is checked.
    settings.nSPSStart = m_apStart[1]->isChecked() ? 1 : m_apStart[2]->isChecked() ? 2 : 0;
    settings.bSelectNIServer = m_pSelectNi->isChecked();
}

void CMidiPage::RetranslateUi()
{
    m_pMidiGroup->setTitle(GetTradString(kTextMidi));
    m_pPortLabel->setText(GetTradString(315) + tr(" :"));
    m_pPhonesGroup->setTitle(GetTradString(332));
    // This text depends on the server's state as well as the language.
    SetServerText();
    m_pShowIp->setText(GetTradString(335));
    m_pSelectNi->setText(GetTradString(kTextSelectInterfaceManually));
    for (int i = 0; i < kStartModes; ++i)
        m_apStart[i]->setText(GetTradString(kStartTexts[i]));
}

/*
 * Edits how one scene or program is triggered and shown: its key, MIDI trigger and button picture,
 * plus a sound for a scene or the release flag for a program. The constructor fills the controls
 * from the record, and only OnOk writes back, so a cancelled dialog leaves the record as it was.
 * m_nMidiType holds the trigger type OnOk will store; ApplyMidiType sets it together with the
 * number controls that type uses. Key presses and incoming MIDI messages select entries in the
 * same controls the user does.
 */
#include "show_ui/scenekeydlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/iprompts.h"
#include "model/keynames.h"
#include "model/show/scene.h"
#include "model/tradtable.h"
#include "settings/settings.h"
#include "show_ui/showuicommon.h"

namespace {

// Channels and values are counted from 0, so the combos offer 0 to 15 and 0 to 127.
constexpr int kChannels = 16;
constexpr int kValues = 128;

// The index of an entry equals the number it shows; SetCombo and ByteOf rely on that to pass
// stored bytes as indexes and back.
QComboBox *NumberCombo(int nCount, QWidget *pParent)
{
    auto *pCombo = new QComboBox(pParent);
    for (int i = 0; i < nCount; ++i)
        pCombo->addItem(CSceneKeyDlg::tr("%1").arg(i));
    return pCombo;
}

// A combo left without a current entry (a byte out of range from a file)
// stores 0, never the byte 255 of index -1.
unsigned char ByteOf(const QComboBox *pCombo)
{
    return static_cast<unsigned char>(std::max(0, pCombo->currentIndex()));
}

// An index of -1, or one past the last entry, leaves the combo blank.
void SetCombo(QComboBox *pCombo, int nIndex, bool bEnabled)
{
    pCombo->setCurrentIndex(nIndex);
    pCombo->setEnabled(bEnabled);
}

// Hands back the layout it was given, so a caller can create and set it up in one expression. The
// group box it was built on already owns it.
QBoxLayout *GroupLayout(QBoxLayout *pLayout)
{
    pLayout->setContentsMargins(6, 2, 6, 6);
    return pLayout;
}

// A browse button and its path, in one row without margins.
QHBoxLayout *PathRow(QPushButton *pBrowse, QLineEdit *pEdit)
{
    pBrowse->setFixedSize(26, 22);
    pEdit->setFixedHeight(20);
    auto *pRow = new QHBoxLayout;
    pRow->setContentsMargins(0, 0, 0, 0);
    pRow->addWidget(pBrowse);
    pRow->addWidget(pEdit);
    return pRow;
}

} // namespace

// The record is used without a null check and kept by pointer until OnOk, so it has to outlive the
// dialog.
CSceneKeyDlg::CSceneKeyDlg(CScene *pItem, QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
    , m_pItem(pItem)
    , m_nMidiType(pItem->MidiTrigger().nType)
{
    const bool bProgram = pItem->IsProgram();
    setWindowTitle(GetTradString(kTextKey));
    setFixedSize(400, bProgram ? 330 : 380);
    setAutoFillBackground(true);
    setPalette(ShowUiThemePalette());

    // Short-cut
    m_pShortcut = new QComboBox(this);
    m_pShortcut->addItems(KeyNames::KeyList());
    // Connected after the list is filled, because filling an empty combo already changes its
    // index, and before SelectShortcut below, whose change has to reach the check for live keys.
    connect(m_pShortcut, &QComboBox::currentIndexChanged, this, &CSceneKeyDlg::OnShortCutChanged);
    auto *pShortcutGroup = new QGroupBox(GetTradString(kTextShortcut), this);
    QBoxLayout *pShortcutLayout = GroupLayout(new QHBoxLayout(pShortcutGroup));
    pShortcutLayout->addWidget(new QLabel(GetTradString(kTextSelectShortcut) + tr(" :"), pShortcutGroup));
    pShortcutLayout->addWidget(m_pShortcut);

    // MIDI trigger
    auto *pMidiGroup = m_pMidiGroup = new QGroupBox(GetTradString(316), this);
    m_pNone = new QRadioButton(GetTradString(317), pMidiGroup);
    m_pNote = new QRadioButton(GetTradString(318), pMidiGroup);
    m_pCtrl = new QRadioButton(GetTradString(319), pMidiGroup);
    m_pProg = new QRadioButton(GetTradString(320), pMidiGroup);
    // A button checked from code does not emit pressed. The constructor and OnMidiInput therefore
    // have to apply the type themselves after setChecked.
    connect(m_pNone, &QRadioButton::pressed, this, &CSceneKeyDlg::OnRadioNone);
    connect(m_pNote, &QRadioButton::pressed, this, &CSceneKeyDlg::OnRadioNote);
    connect(m_pCtrl, &QRadioButton::pressed, this, &CSceneKeyDlg::OnRadioCtrl);
    connect(m_pProg, &QRadioButton::pressed, this, &CSceneKeyDlg::OnRadioProg);
    // RadioButton and OnMidiInput look the buttons up by trigger type, so these ids must follow
    // the numbering of CMidiTrigger.
    m_pRadios = new QButtonGroup(this);
    m_pRadios->setExclusive(true);
    m_pRadios->addButton(m_pNone, 0);
    m_pRadios->addButton(m_pNote, 1);
    m_pRadios->addButton(m_pCtrl, 2);
    m_pRadios->addButton(m_pProg, 3);
    m_pChannel = NumberCombo(kChannels, pMidiGroup);
    m_pValue = NumberCombo(kValues, pMidiGroup);
    m_pMin = NumberCombo(kValues, pMidiGroup);
    m_pMax = NumberCombo(kValues, pMidiGroup);
    m_pAutoRelease = new QCheckBox(GetTradString(321), pMidiGroup);
    auto *pGrid = new QGridLayout(pMidiGroup);
    pGrid->setContentsMargins(6, 2, 6, 6);
    // Five rows share a fixed height: tight rows keep the combos whole.
    pGrid->setVerticalSpacing(1);
    // Row i takes entry i of each of the three lists. The rows are a matter of layout only: None
    // stands beside the channel combo, yet it disables all four combos.
    const QList<QRadioButton *> radios{m_pNone, m_pNote, m_pCtrl, m_pProg};
    const int labels[] = {34, 322, 323, 324};
    const QList<QComboBox *> combos{m_pChannel, m_pValue, m_pMin, m_pMax};
    for (int i = 0; i < 4; ++i) {
        pGrid->addWidget(radios.at(i), i, 0);
        auto *pLabel = new QLabel(GetTradString(labels[i]) + tr(" :"), pMidiGroup);
        pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        pGrid->addWidget(pLabel, i, 1);
        pGrid->addWidget(combos.at(i), i, 2);
    }
    pGrid->addWidget(m_pAutoRelease, 4, 2);

    // Button picture
    m_pDefaultPicture = new QCheckBox(GetTradString(339), this);
    // Set before the connect, since the slot uses the browse button and the path field, which are
    // created further down.
    m_pDefaultPicture->setChecked(pItem->bDefaultPicture);
    connect(m_pDefaultPicture, &QCheckBox::stateChanged, this, &CSceneKeyDlg::OnCheckDefaultButPic);
    m_pPictureBrowse = new QPushButton(QStringLiteral("..."), this);
    connect(m_pPictureBrowse, &QPushButton::pressed, this, &CSceneKeyDlg::OnBrowseButtonPic);
    m_pPicture = new QLineEdit(pItem->strPicture, this);
    auto *pPictureGroup = new QGroupBox(GetTradString(340), this);
    QBoxLayout *pPictureLayout = GroupLayout(new QVBoxLayout(pPictureGroup));
    pPictureLayout->addWidget(m_pDefaultPicture);
    pPictureLayout->addLayout(PathRow(m_pPictureBrowse, m_pPicture));
    // The slot did not run for the starting state, so the two controls get it here.
    m_pPictureBrowse->setEnabled(!pItem->bDefaultPicture);
    m_pPicture->setEnabled(!pItem->bDefaultPicture);

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    // Goes to OnOk rather than straight to accept, because the record has to be written before the
    // dialog closes.
    connect(pButtons, &QDialogButtonBox::accepted, this, &CSceneKeyDlg::OnOk);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->setSpacing(2);
    pLayout->addWidget(pShortcutGroup);
    pLayout->addWidget(pMidiGroup);
    pLayout->addWidget(pPictureGroup);
    // Only one branch's controls are created. OnOk tells a program from a scene by whether
    // m_pRelease exists, and the sound slots check their controls for null.
    if (bProgram) {
        m_pRelease = new QCheckBox(GetTradString(372), this);
        m_pRelease->setChecked(pItem->ReleasePrograms());
        pLayout->addWidget(m_pRelease);
    } else {
        m_pPlaySound = new QCheckBox(GetTradString(kTextPlay), this);
        m_pPlaySound->setChecked(pItem->bPlaySound);
        connect(m_pPlaySound, &QCheckBox::stateChanged, this, &CSceneKeyDlg::OnCheckPlaySound);
        m_pSoundBrowse = new QPushButton(QStringLiteral("..."), this);
        connect(m_pSoundBrowse, &QPushButton::pressed, this, &CSceneKeyDlg::OnBrowseSound);
        m_pSound = new QLineEdit(pItem->strSound, this);
        auto *pSoundGroup = new QGroupBox(GetTradString(346), this);
        QBoxLayout *pSoundLayout = GroupLayout(new QVBoxLayout(pSoundGroup));
        pSoundLayout->addWidget(m_pPlaySound);
        pSoundLayout->addLayout(PathRow(m_pSoundBrowse, m_pSound));
        m_pSoundBrowse->setEnabled(pItem->bPlaySound);
        m_pSound->setEnabled(pItem->bPlaySound);
        pLayout->addWidget(pSoundGroup);
    }
    pLayout->addStretch();
    pLayout->addWidget(pButtons);

    // The stored key; one of the live board's keys is refused at once.
    SelectShortcut(pItem->strShortcut);

    // A stored type that is none of the three shows as None, and OnOk then resets the trigger
    // unless another type is chosen first.
    switch (m_nMidiType) {
    case CMidiTrigger::Note:
        m_pNote->setChecked(true);
        OnRadioNote();
        break;
    case CMidiTrigger::Controller:
        m_pCtrl->setChecked(true);
        OnRadioCtrl();
        break;
    case CMidiTrigger::ProgramChange:
        m_pProg->setChecked(true);
        OnRadioProg();
        break;
    default:
        m_pNone->setChecked(true);
        ApplyMidiType(CMidiTrigger::None);
        break;
    }
}

QRadioButton *CSceneKeyDlg::RadioButton(int nType) const
{
    return qobject_cast<QRadioButton *>(m_pRadios->button(nType));
}

// Reloads the numbers from the stored trigger, not from the screen, so changing the type drops
// numbers chosen since opening. With controller 7 on channel 2 and range 10 to 100 stored, Program
// shows 2 and 7 with a blank range, and going back to Controller brings 10 and 100 back.
void CSceneKeyDlg::ApplyMidiType(int nType)
{
    m_nMidiType = nType;
    const CMidiTrigger &stored = m_pItem->MidiTrigger();
    const bool bNumbers = nType != CMidiTrigger::None;
    SetCombo(m_pChannel, bNumbers ? stored.ucChannel : -1, bNumbers);
    SetCombo(m_pValue, bNumbers ? stored.ucNumber : -1, bNumbers);
    if (nType == CMidiTrigger::Controller) {
        // A note keeps its auto-release flag in the min byte: a range is
        // only taken from a stored controller, else the full one.
        const bool bStoredRange = stored.nType == CMidiTrigger::Controller;
        SetCombo(m_pMin, bStoredRange ? stored.ucMin : 0, true);
        SetCombo(m_pMax, bStoredRange ? stored.ucMax : kValues - 1, true);
    } else {
        SetCombo(m_pMin, -1, false);
        SetCombo(m_pMax, -1, false);
    }
    const bool bNote = nType == CMidiTrigger::Note;
    m_pAutoRelease->setChecked(bNote && stored.ucMin != 0);
    m_pAutoRelease->setEnabled(bNote);
}

void CSceneKeyDlg::SelectShortcut(const QString &strName)
{
    // A name not in the list gives -1, which blanks the combo; its text is then empty, and that is
    // what OnOk would store. Reselecting the current entry emits no signal, so the live-key check
    // does not run again.
    m_pShortcut->setCurrentIndex(m_pShortcut->findText(strName, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Runs for a choice by mouse, by key press and from the constructor alike, since all of them go
// through the combo's index.
void CSceneKeyDlg::OnShortCutChanged(int nIndex)
{
    (void)nIndex;
    const QString strName = m_pShortcut->currentText();
    const CSettings *pSettings = GetSettings();
    if (strName.isEmpty() || !pSettings)
        return;
    for (const QString &strLiveKey : pSettings->strLiveKey) {
        if (strLiveKey == strName) {
            Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextWarning),
                               GetTradString(kTextShortcutUsed), QMessageBox::Ok, QMessageBox::Ok);
            // Falls back to the first entry, not to the previous choice. If that changes the
            // index, this slot runs again, nested; the return then stops the outer run, whose name
            // is out of date.
            m_pShortcut->setCurrentIndex(0);
            return;
        }
    }
}

void CSceneKeyDlg::OnRadioNone()
{
    ApplyMidiType(CMidiTrigger::None);
}

void CSceneKeyDlg::OnRadioNote()
{
    ApplyMidiType(CMidiTrigger::Note);
}

void CSceneKeyDlg::OnRadioCtrl()
{
    ApplyMidiType(CMidiTrigger::Controller);
}

void CSceneKeyDlg::OnRadioProg()
{
    ApplyMidiType(CMidiTrigger::ProgramChange);
}

// Only enables or disables the controls. The path stays in the field, and OnOk stores it in either
// state, so it is still there when the default picture is switched off later.
void CSceneKeyDlg::OnCheckDefaultButPic(int nState)
{
    const bool bOwn = nState != Qt::Checked;
    m_pPictureBrowse->setEnabled(bOwn);
    m_pPicture->setEnabled(bOwn);
}

void CSceneKeyDlg::OnBrowseButtonPic()
{
    const QString strPath = Prompts()->OpenFileName(this, tr("Images"), QString(), tr("Images (*.jpg *.bmp *.png)"));
    // An empty answer keeps the path already in the field.
    if (!strPath.isEmpty())
        m_pPicture->setText(strPath);
}

void CSceneKeyDlg::OnCheckPlaySound(int nState)
{
    // A program's dialog has no sound controls.
    if (!m_pPlaySound)
        return;
    const bool bPlay = nState == Qt::Checked;
    m_pSoundBrowse->setEnabled(bPlay);
    m_pSound->setEnabled(bPlay);
}

void CSceneKeyDlg::OnBrowseSound()
{
    if (!m_pSound)
        return;
    const QString strPath = Prompts()->OpenFileName(this, tr("Sound"), QString(), tr("Sound file (*.wav *.mp3)"));
    if (!strPath.isEmpty())
        m_pSound->setText(strPath);
}

// Learns a trigger from a message. Controller 7 on channel 3, arriving while Note is shown, checks
// Controller, loads the full range 0 to 127 when no controller is stored, and then selects 3 and
// 7. The message's value plays no part, so a controller's range is not learned.
void CSceneKeyDlg::OnMidiInput(int nKind, int nChannel, int nNumber, int nValue)
{
    (void)nValue;
    // A message the combos cannot show would leave them without an entry.
    if (nChannel < 0 || nChannel >= kChannels || nNumber < 0 || nNumber >= kValues)
        return;
    // Also makes sure that the button lookup below finds a button, which is used without a null
    // check.
    if (nKind < CMidiTrigger::Note || nKind > CMidiTrigger::ProgramChange)
        nKind = CMidiTrigger::None;
    m_nMidiType = nKind;
    QAbstractButton *pRadio = m_pRadios->button(nKind);
    // For a type already shown ApplyMidiType is skipped: it would put the stored range or
    // auto-release flag back over what the user has set.
    if (!pRadio->isChecked()) {
        pRadio->setChecked(true);
        ApplyMidiType(nKind);
    }
    // Has to follow ApplyMidiType, which fills both combos with the stored numbers.
    m_pChannel->setCurrentIndex(nChannel);
    m_pValue->setCurrentIndex(nNumber);
}

// Receives the keys the focused control does not use. QDialog's own handler is not called, so
// Escape and Enter arriving here pick a shortcut instead of closing the dialog.
void CSceneKeyDlg::keyPressEvent(QKeyEvent *pEvent)
{
    SelectShortcut(KeyNames::KeyNameOf(pEvent->key()));
    pEvent->accept();
}

void CSceneKeyDlg::OnOk()
{
    m_pItem->SetShortCut(m_pShortcut->currentText());

    // Changes a copy, so the record receives the finished trigger in a single call.
    CMidiTrigger trigger = m_pItem->MidiTrigger();
    switch (m_nMidiType) {
    case CMidiTrigger::Note:
        trigger.nType = CMidiTrigger::Note;
        trigger.ucChannel = ByteOf(m_pChannel);
        trigger.ucNumber = ByteOf(m_pValue);
        // For a note the min byte is a flag, not a bound: 1 with auto-release, else 0.
        trigger.ucMin = m_pAutoRelease->isChecked() ? 1 : 0;
        trigger.ucMax = 0;
        break;
    case CMidiTrigger::Controller:
        trigger.nType = CMidiTrigger::Controller;
        trigger.ucChannel = ByteOf(m_pChannel);
        trigger.ucNumber = ByteOf(m_pValue);
        trigger.ucMin = ByteOf(m_pMin);
        trigger.ucMax = ByteOf(m_pMax);
        // A reversed range, such as 100 to 20, is not swapped: the whole trigger is reset, just as
        // for None. Equal bounds are kept and accept a single value.
        if (trigger.ucMin > trigger.ucMax)
            trigger.Reset();
        break;
    case CMidiTrigger::ProgramChange:
        trigger.nType = CMidiTrigger::ProgramChange;
        trigger.ucChannel = ByteOf(m_pChannel);
        trigger.ucNumber = ByteOf(m_pValue);
        trigger.ucMin = 0;
        trigger.ucMax = 0;
        break;
    default:
        trigger.Reset();
        break;
    }
    m_pItem->SetMidiTrigger(trigger);
    // Takes no argument and so works from what the record holds: it has to follow SetMidiTrigger,
    // just as UpdateButtonPixmap has to follow the two picture fields.
    m_pItem->MakeMidiLabel();

    m_pItem->bDefaultPicture = m_pDefaultPicture->isChecked();
    m_pItem->strPicture = m_pPicture->text();
    m_pItem->UpdateButtonPixmap();

    if (m_pRelease) {
        m_pItem->SetReleasePrograms(m_pRelease->isChecked());
    } else {
        m_pItem->bPlaySound = m_pPlaySound->isChecked();
        m_pItem->strSound = m_pSound->text();
    }
    // Comes last, so whoever waits for the dialog's result finds the record complete.
    accept();
}

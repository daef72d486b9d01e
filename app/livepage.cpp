/*
 * Builds a page of option widgets from the shared settings, keeps dependent widgets in step while
 * the user edits, and copies the widgets back into the settings in ApplyPage. Edits stay in the
 * widgets until then, except that building the page with the lock on writes the on-top setting
 * straight away. Check boxes get their stored state before their slots are connected, whereas the
 * short-cut combos are connected first so that loading passes through the same clash check as a
 * user's choice. The tables at the top tie widgets to text numbers and stored values by index, so
 * tables, constructor and ApplyPage must keep one order.
 */
#include "app/livepage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/optionspagehelpers.h"
#include "widgets/iprompts.h"
#include "model/keynames.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

// The index is the start mode as the settings store it; reordering the table alone would put the
// wrong label on a stored mode.
constexpr int kStartTexts[CLivePage::kStartModes] = {57, 170, 171};
// Same order as abDisplay in the constructor and the m_apDisplay indices in ApplyPage: colour,
// bar, dimmer, speed.
constexpr int kDisplayTexts[CLivePage::kDisplayBoxes] = {243, 244, 245, 246};
// One row per size button. Row position and stored value differ: the first row, 160 x 40, stores 1
// and the second, 160 x 80, stores 0, so a row index must not be saved as the size.
struct SSize
{
    int nText;
    int nWidth;
    int nHeight;
    int nStored;
};
// In the order they are laid out; nStored is the settings' value.
constexpr SSize kSizeTable[CLivePage::kSizes] = {{341, 160, 40, 1}, {342, 160, 80, 0}, {343, 200, 100, 2}};
// Entry i labels the combo that is loaded from strLiveKey[i] and saved by the setter numbered i +
// 1.
constexpr int kShortCutTexts[CLivePage::kShortCuts] = {361, 362, 2, 363, 245, 246};
// Paired by index with the icons below; the same index is the picture mode kept in the settings.
constexpr int kPictureModeTexts[3] = {326, 327, 328};
const char *const kPictureModeIcons[3] = {":/GDProject/Images/Icons/ImageStretch.png",
                                          ":/GDProject/Images/Icons/ImageAdjust.png",
                                          ":/GDProject/Images/Icons/ImageCenter.png"};

// Serves the scene list and the program list alike, since both hold CScene pointers. The
// comparison is case-sensitive. An empty strKey would match any record without a short-cut, so
// OnScLiveChanged returns on an empty key before it asks.
bool SceneUsesKey(const QList<CScene *> &records, const QString &strKey)
{
    for (const CScene *pRecord : records) {
        if (pRecord && pRecord->strShortcut == strKey)
            return true;
    }
    return false;
}

} // namespace

CLivePage::CLivePage(QWidget *pParent)
    : QWidget(pParent)
{
    CSettings &settings = *GetSettings();

    m_pOptionsGroup = new QGroupBox(GetTradString(kTextOptions));
    m_pOnTop = new QCheckBox(GetTradString(kTextAlwaysOnTop));
    m_pAtStart = new QCheckBox(GetTradString(kTextLaunchLiveBoard));
    m_pAtStart->setChecked(settings.bLiveAtStart);
    m_pLock = new QCheckBox(LockText());
    m_pLock->setChecked(settings.bLiveLock);
    m_pPasswordLabel = new QLabel(GetTradString(kTextPassword) + tr(" :"));
    // Only a digest of the password is kept: the box starts empty, always.
    m_pPassword = new QLineEdit;
    m_pPassword->setEchoMode(QLineEdit::Password);
    if (settings.bLiveLock) {
        m_pPassword->setEnabled(true);
        // This goes into the settings while the page is being built, without waiting for
        // ApplyPage. The box is then checked and greyed, the same state OnCheckLockBoard produces
        // when the user turns the lock on.
        settings.bLiveOnTop = true;
        m_pOnTop->setChecked(true);
        m_pOnTop->setEnabled(false);
    } else {
        m_pOnTop->setChecked(settings.bLiveOnTop);
        m_pPassword->setEnabled(false);
    }
    // Connected only now because the slot uses m_pPassword and m_pOnTop, and m_pPassword did not
    // exist yet when the lock box got its stored state. The branches above set the dependent
    // widgets by hand instead.
    connect(m_pLock, &QCheckBox::stateChanged, this, &CLivePage::OnCheckLockBoard);
    auto *pPasswordRow = new QHBoxLayout;
    pPasswordRow->addWidget(m_pPasswordLabel);
    pPasswordRow->addWidget(m_pPassword);
    auto *pOptionsColumn = new QVBoxLayout(m_pOptionsGroup);
    SetGroupMargins(pOptionsColumn);
    pOptionsColumn->addWidget(m_pOnTop);
    pOptionsColumn->addWidget(m_pAtStart);
    pOptionsColumn->addWidget(m_pLock);
    pOptionsColumn->addLayout(pPasswordRow);

    m_pStartGroup = new QGroupBox(GetTradString(kTextStarting));
    auto *pStartButtons = new QButtonGroup(this);
    auto *pStartColumn = new QVBoxLayout(m_pStartGroup);
    SetGroupMargins(pStartColumn);
    for (int i = 0; i < kStartModes; ++i) {
        m_apStart[i] = new QRadioButton(GetTradString(kStartTexts[i]));
        pStartButtons->addButton(m_apStart[i], i);
        pStartColumn->addWidget(m_apStart[i]);
    }
    const int nStart = settings.nLiveStartMode;
    // One button must end up checked, so any value other than 1 or 2 falls back to the first: a
    // stored 7 selects mode 0.
    m_apStart[nStart == 1 || nStart == 2 ? nStart : 0]->setChecked(true);

    m_pDisplayGroup = new QGroupBox(GetTradString(kTextDisplay));
    const bool abDisplay[kDisplayBoxes] = {settings.bLiveColor, settings.bLiveBar, settings.bLiveDimmer,
                                           settings.bLiveSpeed};
    auto *pDisplayColumn = new QVBoxLayout(m_pDisplayGroup);
    SetGroupMargins(pDisplayColumn);
    for (int i = 0; i < kDisplayBoxes; ++i) {
        m_apDisplay[i] = new QCheckBox(GetTradString(kDisplayTexts[i]));
        m_apDisplay[i]->setChecked(abDisplay[i]);
        pDisplayColumn->addWidget(m_apDisplay[i]);
    }

    m_pButtonsGroup = new QGroupBox(GetTradString(kTextButtons));
    m_pInfos = new QCheckBox(GetTradString(kTextDisplayInfosOnButtons));
    m_pInfos->setChecked(settings.bLiveButtonInfos);
    auto *pSizeButtons = new QButtonGroup(this);
    auto *pButtonsColumn = new QVBoxLayout(m_pButtonsGroup);
    SetGroupMargins(pButtonsColumn);
    pButtonsColumn->addWidget(m_pInfos);
    for (int i = 0; i < kSizes; ++i) {
        m_apSize[i] = new QRadioButton;
        pSizeButtons->addButton(m_apSize[i], kSizeTable[i].nStored);
        pButtonsColumn->addWidget(m_apSize[i]);
        const bool bStored = settings.nLiveButtonSize == kSizeTable[i].nStored;
        // Anything unknown shows the default size.
        const bool bDefault =
            kSizeTable[i].nStored == 0 && settings.nLiveButtonSize != 1 && settings.nLiveButtonSize != 2;
        // A stored 1 checks the first button, 0 the second and 2 the third. A stored 5 matches no
        // row, and bDefault then checks the row that stores 0.
        m_apSize[i]->setChecked(bStored || bDefault);
    }

    m_pShortCutsGroup = new QGroupBox(GetTradString(kTextShortcuts));
    auto *pShortCutGrid = new QGridLayout(m_pShortCutsGroup);
    SetGroupMargins(pShortCutGrid);
    QStringList keys = KeyNames::KeyList();
    // A key name, looked up as written: never translated.
    keys.append(QStringLiteral("Space"));
    for (int i = 0; i < kShortCuts; ++i) {
        // Created without text, like the size buttons; RetranslateUi fills both in.
        m_apShortCutLabels[i] = new QLabel;
        auto *pCombo = new QComboBox;
        pCombo->addItems(keys);
        m_shortCuts.append(pCombo);
        // Two label and combo pairs per row: i = 3 puts its label in row 1, column 2 and its combo
        // in column 3.
        pShortCutGrid->addWidget(m_apShortCutLabels[i], i / 2, (i % 2) * 2);
        pShortCutGrid->addWidget(pCombo, i / 2, (i % 2) * 2 + 1);
    }
    // Connected before they are set: a stored key that another short-cut, a
    // scene or a program already has warns now and is cleared.
    for (QComboBox *pCombo : std::as_const(m_shortCuts))
        connect(pCombo, &QComboBox::currentIndexChanged, this, &CLivePage::OnScLiveChanged);
    // Set in index order, so of two combos with the same stored key the later one is warned about
    // and reset: with "Space" stored for 0 and 3, combo 0 keeps it. A name missing from the list
    // gives index -1, which shows empty text and passes the check silently.
    for (int i = 0; i < kShortCuts; ++i)
        m_shortCuts.at(i)->setCurrentIndex(
            m_shortCuts.at(i)->findText(settings.strLiveKey[i], Qt::MatchExactly | Qt::MatchCaseSensitive));

    QGroupBox *pScenes = BuildPictureGroup(m_aPictures[0], 26, settings.bSceneButtonPicture,
                                           settings.nSceneButtonPictureMode, settings.strSceneButtonPicture);
    // Connected after the group is built; BuildPictureGroup has already enabled or greyed the
    // widgets to match the stored state.
    connect(m_aPictures[0].pCheck, &QCheckBox::stateChanged, this, &CLivePage::OnCheckImageScene);
    connect(m_aPictures[0].pBrowse, &QPushButton::pressed, this, &CLivePage::OnBrowseImageScene);
    QGroupBox *pPrograms = BuildPictureGroup(m_aPictures[1], 271, settings.bProgramButtonPicture,
                                             settings.nProgramButtonPictureMode, settings.strProgramButtonPicture);
    connect(m_aPictures[1].pCheck, &QCheckBox::stateChanged, this, &CLivePage::OnCheckImageProg);
    connect(m_aPictures[1].pBrowse, &QPushButton::pressed, this, &CLivePage::OnBrowseImageProg);

    // Needs every widget above to exist, as it uses them without null checks. It also puts the
    // short text on the lock box, so the long form has to be set after this call.
    RetranslateUi();

    // The groups were made without a parent. Once these rows are added to the page's own layout,
    // Qt makes the groups children of the page, which then deletes them.
    auto *pRow1 = new QHBoxLayout;
    pRow1->addWidget(m_pOptionsGroup);
    pRow1->addWidget(m_pStartGroup);
    auto *pRow2 = new QHBoxLayout;
    pRow2->addWidget(m_pDisplayGroup);
    pRow2->addWidget(m_pButtonsGroup);
    auto *pRow4 = new QHBoxLayout;
    pRow4->addWidget(pScenes);
    pRow4->addWidget(pPrograms);
    auto *pLayout = new QVBoxLayout(this);
    // The dialog's own margins frame the page.
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addLayout(pRow1);
    pLayout->addLayout(pRow2);
    pLayout->addWidget(m_pShortCutsGroup);
    pLayout->addLayout(pRow4);
    pLayout->addStretch();
    // The lock box reads its long form until the first retranslation.
    m_pLock->setText(LockText());
}

QString CLivePage::LockText() const
{
    // Both texts go in through a single arg call, so a placeholder-like "%2" inside the first text
    // would not be replaced by the second.
    return tr("%1 (%2)").arg(GetTradString(kTextLockLiveBoard), GetTradString(kTextCtrlExitToQuit));
}

// Fills the caller's struct with new widgets and returns the group; connecting the slots and
// placing the group in a layout are left to the constructor.
QGroupBox *CLivePage::BuildPictureGroup(SPictureWidgets &widgets, int nTitle, bool bOn, int nMode,
                                        const QString &strPath)
{
    widgets.pGroup = new QGroupBox(GetTradString(nTitle));
    widgets.pCheck = new QCheckBox(GetTradString(kTextImage));
    widgets.pCheck->setChecked(bOn);
    widgets.pMode = new QComboBox;
    // The items must be there before SetPictureModeTexts runs, because it only renames existing
    // entries.
    for (const char *pIcon : kPictureModeIcons)
        widgets.pMode->addItem(QIcon(QString::fromLatin1(pIcon)), QString());
    SetPictureModeTexts(widgets.pMode);
    // Three icons give valid modes 0 to 2. A stored 3 or -1 leaves nothing selected, and ApplyPage
    // then saves -1 unless the user picks a mode.
    widgets.pMode->setCurrentIndex(nMode >= 0 && nMode < widgets.pMode->count() ? nMode : -1);
    widgets.pBrowse = new QPushButton(tr("..."));
    widgets.pBrowse->setFixedSize(26, 22);
    widgets.pPath = new QLineEdit(strPath);
    widgets.pPath->setFixedHeight(20);
    EnablePictureWidgets(widgets, bOn);

    auto *pTopRow = new QHBoxLayout;
    pTopRow->addWidget(widgets.pCheck);
    pTopRow->addStretch();
    pTopRow->addWidget(widgets.pMode);
    auto *pPathRow = new QHBoxLayout;
    pPathRow->setSpacing(0);
    pPathRow->addWidget(widgets.pBrowse);
    pPathRow->addWidget(widgets.pPath);
    auto *pColumn = new QVBoxLayout(widgets.pGroup);
    SetGroupMargins(pColumn);
    pColumn->addLayout(pTopRow);
    pColumn->addLayout(pPathRow);
    return widgets.pGroup;
}

void CLivePage::SetPictureModeTexts(QComboBox *pCombo)
{
    // Bounded by the combo's count, so the combo may not hold more entries than kPictureModeTexts.
    // Renaming items leaves the current selection alone.
    for (int i = 0; i < pCombo->count(); ++i)
        pCombo->setItemText(i, GetTradString(kPictureModeTexts[i]));
}

void CLivePage::EnablePictureWidgets(const SPictureWidgets &widgets, bool bOn)
{
    // Only the enabled state changes. Path and mode keep their values, and ApplyPage saves them
    // with the picture switched off too, so they are back when it is switched on again.
    widgets.pMode->setEnabled(bOn);
    widgets.pBrowse->setEnabled(bOn);
    widgets.pPath->setEnabled(bOn);
}

void CLivePage::OnCheckLockBoard(int nState)
{
    const bool bLocked = nState == Qt::Checked;
    m_pPassword->setEnabled(bLocked);
    if (bLocked)
        m_pOnTop->setChecked(true);
    // Unlocking frees the box but leaves it checked; the user decides whether the board stays on
    // top.
    m_pOnTop->setEnabled(!bLocked);
}

void CLivePage::OnCheckImageScene(int nState)
{
    EnablePictureWidgets(m_aPictures[0], nState == Qt::Checked);
}

void CLivePage::OnCheckImageProg(int nState)
{
    EnablePictureWidgets(m_aPictures[1], nState == Qt::Checked);
}

void CLivePage::OnBrowseImageScene()
{
    BrowsePicture(m_aPictures[0]);
}

void CLivePage::OnBrowseImageProg()
{
    BrowsePicture(m_aPictures[1]);
}

void CLivePage::BrowsePicture(const SPictureWidgets &widgets)
{
    const QString strPath = Prompts()->OpenFileName(this, tr("Images"), QString(), tr("Images (*.jpg *.bmp *.png)"));
    // An empty path means no file was chosen, and the old path stays.
    if (!strPath.isEmpty())
        widgets.pPath->setText(strPath);
}

bool CLivePage::IsKeyUsed(const QComboBox *pSender, const QString &strKey) const
{
    for (const QComboBox *pCombo : m_shortCuts) {
        // The sender already shows strKey and would otherwise always clash with itself.
        if (pCombo != pSender && pCombo->currentText() == strKey)
            return true;
    }
    // Without a show, only the other combos are checked.
    const CShow *pShow = GetShow();
    return pShow && (SceneUsesKey(pShow->scenes, strKey) || SceneUsesKey(pShow->programs, strKey));
}

void CLivePage::OnScLiveChanged(int nIndex)
{
    Q_UNUSED(nIndex);
    // The slot finds its combo through sender(), so a direct call outside a signal does nothing.
    auto *pSender = qobject_cast<QComboBox *>(sender());
    if (!pSender)
        return;
    const QString strKey = pSender->currentText();
    // Empty text means no key, so several combos may be empty together without a warning.
    if (strKey.isEmpty() || !IsKeyUsed(pSender, strKey))
        return;
    Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextWarning), GetTradString(kTextShortcutUsed),
                       QMessageBox::Ok, QMessageBox::NoButton);
    // Moving to entry 0 emits the index signal again, so this slot runs once more, nested, for the
    // same combo.
    pSender->setCurrentIndex(0);
}

void CLivePage::ApplyPage()
{
    CSettings &settings = *GetSettings();
    // An empty box keeps the stored password. Since the box starts empty, saving it
    // unconditionally would replace the password each time the page is applied.
    if (!m_pPassword->text().isEmpty())
        settings.SetLivePassword(m_pPassword->text());
    for (int i = 0; i < kStartModes; ++i) {
        if (m_apStart[i]->isChecked())
            settings.nLiveStartMode = i;
    }
    settings.bLiveOnTop = m_pOnTop->isChecked();
    settings.bLiveAtStart = m_pAtStart->isChecked();
    settings.bLiveLock = m_pLock->isChecked();
    settings.bLiveColor = m_apDisplay[0]->isChecked();
    settings.bLiveBar = m_apDisplay[1]->isChecked();
    settings.bLiveDimmer = m_apDisplay[2]->isChecked();
    settings.bLiveSpeed = m_apDisplay[3]->isChecked();
    settings.bLiveButtonInfos = m_pInfos->isChecked();
    // Starts from 2 and is overwritten only when a button storing 1 or 0 is checked: with the
    // second button checked, the loop writes 0.
    settings.nLiveButtonSize = 2;
    for (int i = 0; i < kSizes; ++i) {
        if (m_apSize[i]->isChecked() && kSizeTable[i].nStored != 2)
            settings.nLiveButtonSize = kSizeTable[i].nStored;
    }
    settings.bSceneButtonPicture = m_aPictures[0].pCheck->isChecked();
    settings.strSceneButtonPicture = m_aPictures[0].pPath->text();
    settings.nSceneButtonPictureMode = m_aPictures[0].pMode->currentIndex();
    settings.bProgramButtonPicture = m_aPictures[1].pCheck->isChecked();
    settings.strProgramButtonPicture = m_aPictures[1].pPath->text();
    settings.nProgramButtonPictureMode = m_aPictures[1].pMode->currentIndex();
    // Keys are saved by name, not by list position, which is what the constructor's findText looks
    // up.
    settings.SetLiveShortCut1(m_shortCuts.at(0)->currentText());
    settings.SetLiveShortCut2(m_shortCuts.at(1)->currentText());
    settings.SetLiveShortCut3(m_shortCuts.at(2)->currentText());
    settings.SetLiveShortCut4(m_shortCuts.at(3)->currentText());
    settings.SetLiveShortCut5(m_shortCuts.at(4)->currentText());
    settings.SetLiveShortCut6(m_shortCuts.at(5)->currentText());
}

// Rewrites texts only; checks, selections, paths and the typed password survive a change of
// language.
void CLivePage::RetranslateUi()
{
    m_pOptionsGroup->setTitle(GetTradString(kTextOptions));
    m_pStartGroup->setTitle(GetTradString(kTextStarting));
    m_pDisplayGroup->setTitle(GetTradString(kTextDisplay));
    m_pButtonsGroup->setTitle(GetTradString(kTextButtons));
    m_pShortCutsGroup->setTitle(GetTradString(kTextShortcuts));
    m_aPictures[0].pGroup->setTitle(GetTradString(kTextScenes));
    m_aPictures[1].pGroup->setTitle(GetTradString(kTextPrograms));
    m_pOnTop->setText(GetTradString(kTextAlwaysOnTop));
    m_pAtStart->setText(GetTradString(kTextLaunchLiveBoard));
    m_pLock->setText(GetTradString(kTextLockLiveBoard));
    m_pPasswordLabel->setText(GetTradString(kTextPassword) + tr(" :"));
    for (int i = 0; i < kStartModes; ++i)
        m_apStart[i]->setText(GetTradString(kStartTexts[i]));
    for (int i = 0; i < kDisplayBoxes; ++i)
        m_apDisplay[i]->setText(GetTradString(kDisplayTexts[i]));
    m_pInfos->setText(GetTradString(kTextDisplayInfosOnButtons));
    // The size is appended to the translated name, so the first button ends in "(160 x 40)".
    for (int i = 0; i < kSizes; ++i)
        m_apSize[i]->setText(GetTradString(kSizeTable[i].nText) +
                             tr(" (%1 x %2)").arg(kSizeTable[i].nWidth).arg(kSizeTable[i].nHeight));
    for (int i = 0; i < kShortCuts; ++i)
        m_apShortCutLabels[i]->setText(GetTradString(kShortCutTexts[i]) + tr(" :"));
    for (const SPictureWidgets &widgets : m_aPictures) {
        widgets.pCheck->setText(GetTradString(kTextImage));
        SetPictureModeTexts(widgets.pMode);
    }
}

/*
 * Builds the options page's groups from the settings and the show, and writes the choices back
 * when ApplyPage runs. Until then the widgets alone hold what the user picked. Indices and button
 * ids carry the meaning: a language's index, a universe count less m_nFirstUniverses, a theme's
 * index, a refresh factor. Where a stored universe count, colour or factor is not on offer,
 * nothing is selected, and applying keeps the stored value. RetranslateUi rewrites the texts in
 * place and leaves the selections alone.
 */
#include "app/generalpage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/gdproject.h"
#include "widgets/imainwindow.h"
#include "widgets/panes/ifixtureswnd.h"
#include "app/optionspagehelpers.h"
#include "widgets/iprompts.h"
#include "widgets/versiontext.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

constexpr int kVersionHeight = 140;
constexpr int kComboWidth = 160;
// Text numbers for GetTradString, in the same order as kThemeBlue; one theme index reads both
// tables.
constexpr int kThemeTexts[CGeneralPage::kThemeCount] = {57, 155, 156};
constexpr int kThemeBlue[CGeneralPage::kThemeCount] = {255, 215, 175};
constexpr int kRefreshMs = 40;

} // namespace

// nIndex must lie in 0 to kThemeCount - 1, as the table is read unchecked. Index 0 gives (240,
// 240, 255), index 2 gives (160, 160, 175).
QColor CGeneralPage::ThemeColor(int nIndex)
{
    // Each theme is a light blue-grey: red and green sit 15 below blue.
    const int nBlue = kThemeBlue[nIndex];
    return QColor(nBlue - 15, nBlue - 15, nBlue);
}

CGeneralPage::CGeneralPage(QWidget *pParent)
    : QWidget(pParent)
{
    const CSettings &settings = *GetSettings();

    m_pVersionGroup = new QGroupBox(GetTradString(kTextVersion));
    m_pVersionGroup->setFixedHeight(kVersionHeight);
    auto *pIcon = new QLabel;
    pIcon->setPixmap(QPixmap(QStringLiteral(":/GDProject/Images/OEM/IconKelvaro.png")));
    auto *pVersion = new QLabel(tr("<b>%1</b><br>").arg(ProductName()) + VersionText());
    pVersion->setAlignment(Qt::AlignCenter);
    auto *pVersionRow = new QHBoxLayout(m_pVersionGroup);
    SetGroupMargins(pVersionRow);
    pVersionRow->addStretch();
    pVersionRow->addWidget(pIcon);
    pVersionRow->addSpacing(20);
    pVersionRow->addWidget(pVersion);
    pVersionRow->addStretch();

    m_pLanguageGroup = new QGroupBox(GetTradString(kTextLanguage));
    m_pLanguage = new QComboBox;
    m_pLanguage->setFixedWidth(kComboWidth);
    // Languages are added in index order, so ApplyPage can hand the combo index to SetLanguage as
    // it is.
    for (int i = 0; i < kTradLanguageCount; ++i)
        m_pLanguage->addItem(GetLanguageName(i));
    m_pLanguage->setCurrentIndex(GetLanguage());
    auto *pLanguageRow = new QHBoxLayout(m_pLanguageGroup);
    SetGroupMargins(pLanguageRow);
    pLanguageRow->addWidget(m_pLanguage);
    pLanguageRow->addStretch();

    m_pUniverseGroup = new QGroupBox(GetTradString(kTextDmxUniverse));
    m_pUniverses = new QComboBox;
    m_pUniverses->setFixedWidth(kComboWidth);
    // Must be set before FillUniverseCombo and stay fixed afterwards: ApplyPage and RetranslateUi
    // add it to a combo index to get the count back.
    m_nFirstUniverses = GetShow()->GetUsedUniverseCount();
    m_bUniverseOverflow = m_nFirstUniverses > kMaxUniverseChoice;
    FillUniverseCombo();
    // A stored count outside the offered range selects nothing, and then
    // applying leaves it as it is.
    const int nUniverseIndex = settings.nNbUniverses - m_nFirstUniverses;
    // With 4 universes in use and 6 stored the index is 2; with 2 stored it is -2, which becomes
    // -1, no selection.
    const bool bOffered = nUniverseIndex >= 0 && nUniverseIndex < m_pUniverses->count();
    m_pUniverses->setCurrentIndex(bOffered ? nUniverseIndex : -1);
    auto *pUniverseRow = new QHBoxLayout(m_pUniverseGroup);
    SetGroupMargins(pUniverseRow);
    pUniverseRow->addWidget(m_pUniverses);
    pUniverseRow->addStretch();

    m_pThemeGroup = new QGroupBox(GetTradString(kTextTheme));
    m_pThemeButtons = new QButtonGroup(this);
    auto *pThemeRow = new QHBoxLayout(m_pThemeGroup);
    SetGroupMargins(pThemeRow);
    for (int i = 0; i < kThemeCount; ++i) {
        m_apTheme[i] = new QRadioButton(GetTradString(kThemeTexts[i]));
        // The id equals the theme index, so ApplyPage can pass checkedId() to ThemeColor; it is -1
        // while no button is checked.
        m_pThemeButtons->addButton(m_apTheme[i], i);
        pThemeRow->addWidget(m_apTheme[i]);
        if (settings.clrTheme.rgb() == ThemeColor(i).rgb())
            m_apTheme[i]->setChecked(true);
    }

    m_pOptionsGroup = new QGroupBox(GetTradString(kTextOptions));
    m_pOnTop = new QCheckBox(GetTradString(kTextAlwaysOnTop));
    m_pOnTop->setChecked(settings.bStayOnTop);
    m_pLoadLast = new QCheckBox(GetTradString(kTextStartWithLastProject));
    m_pLoadLast->setChecked(settings.bLoadLastShow);
    m_pPlaySteps = new QCheckBox(GetTradString(kTextDisplaySteps));
    m_pPlaySteps->setChecked(settings.bPlaySteps);
    auto *pOptionsColumn = new QVBoxLayout(m_pOptionsGroup);
    SetGroupMargins(pOptionsColumn);
    pOptionsColumn->setSpacing(2);
    pOptionsColumn->addWidget(m_pOnTop);
    pOptionsColumn->addWidget(m_pLoadLast);
    pOptionsColumn->addWidget(m_pPlaySteps);

    m_pRefreshGroup = new QGroupBox(GetTradString(kTextRefresh2dViewEvery));
    m_pRefreshButtons = new QButtonGroup(this);
    auto *pRefreshRow = new QHBoxLayout(m_pRefreshGroup);
    SetGroupMargins(pRefreshRow);
    for (int i = 0; i < kRefreshCount; ++i) {
        m_apRefresh[i] = new QRadioButton(tr("%1 ms").arg(kRefreshMs * (i + 1)));
        // Ids start at 1 so that the id is the factor itself: factors 1 to 4 read 40, 80, 120 and
        // 160 ms.
        m_pRefreshButtons->addButton(m_apRefresh[i], i + 1);
        pRefreshRow->addWidget(m_apRefresh[i]);
    }
    // The check keeps the array index in range; a stored factor outside it leaves the buttons
    // unchecked.
    if (settings.n2DRefreshFactor >= 1 && settings.n2DRefreshFactor <= kRefreshCount)
        m_apRefresh[settings.n2DRefreshFactor - 1]->setChecked(true);

    auto *pLayout = new QVBoxLayout(this);
    // The dialog's own margins frame the page.
    pLayout->setContentsMargins(0, 0, 0, 0);
    // Six groups, the first of fixed height, share the dialog's height.
    pLayout->setSpacing(0);
    // The groups were created without a parent; adding them to the page's layout makes the page
    // own them.
    for (QGroupBox *pGroup :
         {m_pVersionGroup, m_pLanguageGroup, m_pUniverseGroup, m_pThemeGroup, m_pOptionsGroup, m_pRefreshGroup})
        pLayout->addWidget(pGroup);
    pLayout->addStretch();
}

QString CGeneralPage::UniverseText(int nCount)
{
    // A number before the noun takes its singular or plural form.
    return GetTradString(nCount == 1 ? kTextUniverseCountOne : kTextUniverseCountMany).arg(nCount);
}

void CGeneralPage::FillUniverseCombo()
{
    // With 40 universes in use the last count is 40 too, which gives one entry; ending at 32 would
    // leave the combo empty. With 4 in use the entries run from 4 to 32.
    const int nLast = m_bUniverseOverflow ? m_nFirstUniverses : kMaxUniverseChoice;
    for (int n = m_nFirstUniverses; n <= nLast; ++n)
        m_pUniverses->addItem(UniverseText(n));
}

// The language goes first, so the restart message further down already appears in the new one. The
// main window and the project may be null; the settings are still written then, without the live
// updates.
void CGeneralPage::ApplyPage()
{
    CSettings &settings = *GetSettings();
    IMainWindow *pMain = GetMainWindow();
    GDProject *pProject = OptionsProject();

    const int nLanguage = m_pLanguage->currentIndex();
    if (nLanguage >= 0 && nLanguage != GetLanguage()) {
        SetLanguage(nLanguage);
        if (pMain)
            pMain->RetranslateUi();
    }

    const int nUniverseIndex = m_pUniverses->currentIndex();
    if (nUniverseIndex >= 0) {
        const int nCount = nUniverseIndex + m_nFirstUniverses;
        // Comparing first keeps the restart message away when the count has not changed.
        if (nCount != settings.nNbUniverses) {
            // The universe buffers keep their size until the next start.
            settings.nNbUniverses = nCount;
            Prompts()->Message(this, QMessageBox::Information, GetTradString(kTextWarning),
                               GetTradString(kTextRestartToApply), QMessageBox::Ok, QMessageBox::NoButton);
        }
    }

    // No theme button is checked for a colour of the main window's own
    // palette: that colour stays.
    const int nTheme = m_pThemeButtons->checkedId();
    // An unchanged colour is not applied to the project again.
    if (nTheme >= 0 && settings.clrTheme.rgb() != ThemeColor(nTheme).rgb()) {
        settings.clrTheme = ThemeColor(nTheme);
        if (pProject)
            pProject->ApplyThemeColor();
    }

    settings.bLoadLastShow = m_pLoadLast->isChecked();
    settings.bPlaySteps = m_pPlaySteps->isChecked();
    // Without a checked button this is -1, and the stored factor stays.
    const int nFactor = m_pRefreshButtons->checkedId();
    if (nFactor >= 1)
        settings.n2DRefreshFactor = nFactor;
    // Comes after the factor is stored, and runs even when it has not changed.
    if (pMain) {
        if (IFixturesWnd *pFixtures = pMain->FixturesWnd())
            pFixtures->UpdateRefreshPeriod();
    }
}

void CGeneralPage::RetranslateUi()
{
    m_pVersionGroup->setTitle(GetTradString(kTextVersion));
    m_pLanguageGroup->setTitle(GetTradString(kTextLanguage));
    m_pUniverseGroup->setTitle(GetTradString(kTextDmxUniverse));
    m_pThemeGroup->setTitle(GetTradString(kTextTheme));
    m_pOptionsGroup->setTitle(GetTradString(kTextOptions));
    m_pRefreshGroup->setTitle(GetTradString(kTextRefresh2dViewEvery));
    for (int i = 0; i < kThemeCount; ++i)
        m_apTheme[i]->setText(GetTradString(kThemeTexts[i]));
    m_pOnTop->setText(GetTradString(kTextAlwaysOnTop));
    m_pLoadLast->setText(GetTradString(kTextStartWithLastProject));
    m_pPlaySteps->setText(GetTradString(kTextDisplaySteps));
    // Item texts are replaced rather than the combo refilled, which keeps the current entry and
    // with it a choice not yet applied.
    for (int i = 0; i < m_pUniverses->count(); ++i)
        m_pUniverses->setItemText(i, UniverseText(m_nFirstUniverses + i));
}

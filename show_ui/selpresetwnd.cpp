/*
 * Shows one selector per channel, or per group of like dimmers, and carries levels between the
 * controls and the show. A preset click moves the slider, whose signal leads to
 * OnPresetValueChanged, then to the show and to the mode control. In the other direction ShowLevel
 * loads a fixture's working level while m_bBusy is set, so the value slots do not write it back.
 * CDimmerPresetWnd works on a 0 to 255 scale for a whole dimmer group. CSelPresetsWnd builds the
 * selectors from a profile and passes each request on to them. Selectors borrow their channel
 * records, which must outlive them.
 */
#include "show_ui/selpresetwnd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "widgets/editableprogramstep.h"
#include "widgets/gdlistitemdelegate.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"
#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/preseticons.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/profile/channeltype.h"

namespace {

const QColor kListBase(200, 200, 215);
const QColor kOutline(160, 160, 160);

} // namespace

CSelPresetsList::CSelPresetsList(QWidget *pParent)
    : QListWidget(pParent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(CPresetIcons::kSize, CPresetIcons::kSize));
    setResizeMode(QListView::Adjust);
    setItemDelegate(new CGDListItemDelegate(true, this));
    setFixedWidth(53);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Setting the three groups keeps the background the same when the window is inactive or the
    // list disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, kListBase);
    setPalette(pal);
}

// pProfile may be null, as CDimmerPresetWnd passes it, but pChannel must not be. A channel without
// presets gets no list, so m_pPresetList stays null and later code has to test it.
CSelPresetWnd::CSelPresetWnd(CProfileChannel *pChannel, CProfile *pProfile, bool bBackground, QWidget *pParent)
    : QWidget(pParent)
    , m_bBackground(bBackground)
    , m_pChannel(pChannel)
{
    int nWidth = 60;
    if (!pChannel->presets.isEmpty()) {
        m_pPresetList = new CSelPresetsList(this);
        connect(m_pPresetList, &QListWidget::itemClicked, this, &CSelPresetWnd::OnPresetChanged);
        // Presets go in last to first, so row 0 shows the last one. PresetOfRow and ShowLevel
        // reverse the same count; all three must change together.
        for (int i = int(pChannel->presets.size()) - 1; i >= 0; --i)
            AddPresetItem(pChannel->presets.at(i), pProfile);
        // The slider's 60 plus the list's fixed width of 53.
        nWidth = 113;
    }

    auto *pLabel = new QLabel(pChannel->strName, this);
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    auto *pRow = new QHBoxLayout;
    pRow->setContentsMargins(0, 0, 0, 0);
    pRow->setSpacing(0);
    if (m_pPresetList)
        pRow->addWidget(m_pPresetList);
    // A 16-bit channel gets a coarse slider for itself and a fine one for its partner channel. For
    // other channels m_pFineValueCtrl stays null, hence the tests before its use.
    if (pChannel->Is16Bit()) {
        auto *pColumn = new QVBoxLayout;
        pColumn->setContentsMargins(0, 0, 0, 0);
        pColumn->setSpacing(0);
        m_pValueCtrl = new CSliderCtrl(QStringLiteral("MSB"), false, this);
        m_pFineValueCtrl = new CSliderCtrl(QStringLiteral("LSB"), false, this);
        pColumn->addWidget(m_pValueCtrl);
        pColumn->addWidget(m_pFineValueCtrl);
        pRow->addLayout(pColumn);
        connect(m_pFineValueCtrl, &CSliderCtrl::valueChanged, this, &CSelPresetWnd::OnPresetMValueChanged);
    } else {
        m_pValueCtrl = new CSliderCtrl(QString(), false, this);
        pRow->addWidget(m_pValueCtrl);
    }
    connect(m_pValueCtrl, &CSliderCtrl::valueChanged, this, &CSelPresetWnd::OnPresetValueChanged);

    m_pModeCtrl = new CPresetModeCtrl(this);
    connect(m_pModeCtrl, &CPresetModeCtrl::modeChanged, this, &CSelPresetWnd::OnActivModeChanged);
    // Stays hidden until CSelPresetsWnd::ShowModeControls is called.
    m_pModeCtrl->hide();

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(6, 6, 6, 6);
    pLayout->setSpacing(0);
    pLayout->addWidget(pLabel);
    pLayout->addLayout(pRow);
    pLayout->addWidget(m_pModeCtrl);
    setFixedWidth(nWidth);
}

void CSelPresetWnd::AddPresetItem(const CPreset *pPreset, const CProfile *pProfile)
{
    // Without a profile the picture is drawn from the preset itself (its
    // icon file, else the undefined picture).
    const QPixmap pixmap = pProfile ? pProfile->GetPresetPixmap(m_pChannel, pPreset)
                                    : QPixmap::fromImage(CPresetIcons::DrawPreset(pPreset));
    // Giving the list as parent appends the item and hands over ownership, so the order of calls
    // is the order of rows.
    auto *pItem = new QListWidgetItem(QIcon(pixmap), QString(), m_pPresetList);
    pItem->setToolTip(pPreset->strName);
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

void CSelPresetWnd::FocusValue()
{
    m_pValueCtrl->GetSpinBox()->setFocus(Qt::OtherFocusReason);
}

void CSelPresetWnd::SetModeValue(int nMode)
{
    m_pModeCtrl->SetMode(nMode);
}

const CPreset *CSelPresetWnd::PresetOfRow(int nRow) const
{
    // With 5 presets, row 1 gives index 3. A row outside the list gives null, not an error.
    return m_pChannel->presets.value(int(m_pChannel->presets.size()) - 1 - nRow);
}

int CSelPresetWnd::LevelOf(CFixture *pFixture, const CProfileChannel *pChannel)
{
    const unsigned char *pLevel = GetShow()->WorkLevel(pFixture, pChannel);
    // A fixture without a working level for the channel reads as 0, the same as a channel that is
    // down.
    return pLevel ? *pLevel : 0;
}

void CSelPresetWnd::MarkUsed()
{
    // Mode 0 is what ShowChannelModes sets when every selected fixture uses the channel. Outside
    // an editable program step the mode control is left alone.
    if (IsEditableProgramStep())
        m_pModeCtrl->SetMode(0);
}

// Accepts a null control, so callers can pass the fine slider without testing it.
void CSelPresetWnd::SetValueIfDifferent(CSliderCtrl *pCtrl, int nValue)
{
    if (pCtrl && pCtrl->GetValue() != nValue)
        pCtrl->SetValue(nValue);
}

void CSelPresetWnd::OnPresetChanged(QListWidgetItem *pItem)
{
    if (!pItem || !m_pPresetList)
        return;
    // A second click on the current preset switches it off. m_bBusy is not set here, so a slider
    // that moves to 0 also sends that 0 to the show.
    if (pItem == m_pCurrentItem) {
        m_pCurrentItem = nullptr;
        m_pPresetList->clearSelection();
        // Widened first, because 0 may lie outside the preset's range, for example 10 to 20.
        m_pValueCtrl->SetRange(0, 255);
        m_pValueCtrl->SetValue(0);
        if (m_pFineValueCtrl)
            m_pFineValueCtrl->SetValue(0);
        return;
    }
    const CPreset *pPreset = PresetOfRow(m_pPresetList->row(pItem));
    if (!pPreset)
        return;
    m_pCurrentItem = pItem;
    // From here on the slider covers just this preset's levels, so dragging it cannot run into a
    // neighbouring preset.
    m_pValueCtrl->SetRange(pPreset->ucDmxStart, pPreset->ucDmxEnd);
    // A value already equal emits nothing; the preset is still applied.
    if (m_pValueCtrl->GetValue() == pPreset->ucDmxDefault)
        OnPresetValueChanged(pPreset->ucDmxDefault);
    else
        m_pValueCtrl->SetValue(pPreset->ucDmxDefault);
    // Puts the fine part at about the middle of its 0 to 255 range; its own slot then writes the
    // partner channel.
    if (m_pFineValueCtrl)
        m_pFineValueCtrl->SetValue(127);
}

void CSelPresetWnd::OnPresetValueChanged(int value)
{
    if (m_bBusy)
        return;
    // Bounded before the cast to a byte: 300 becomes 255, where the cast alone would wrap it to
    // 44.
    GetShow()->ApplyPreset(m_pChannel, static_cast<unsigned char>(qBound(0, value, 255)));
    MarkUsed();
}

void CSelPresetWnd::OnPresetMValueChanged(int value)
{
    // The fine value belongs to the partner channel, so without a partner there is nowhere to
    // write it.
    if (m_bBusy || !m_pChannel->pPartner)
        return;
    GetShow()->ApplyPreset(m_pChannel->pPartner, static_cast<unsigned char>(qBound(0, value, 255)));
    MarkUsed();
}

void CSelPresetWnd::OnActivModeChanged(bool bActiv)
{
    CShow *pShow = GetShow();
    // Switching on sends the values now on the sliders to the show, without moving them.
    if (bActiv) {
        pShow->ApplyPreset(m_pChannel, static_cast<unsigned char>(m_pValueCtrl->GetValue()));
        if (m_pChannel->pPartner && m_pFineValueCtrl)
            pShow->ApplyPreset(m_pChannel->pPartner, static_cast<unsigned char>(m_pFineValueCtrl->GetValue()));
        return;
    }
    // Keeps the resets below from reaching ApplyPreset, which would write zeros for a channel
    // being released and could set the mode back to used through MarkUsed.
    m_bBusy = true;
    m_pCurrentItem = nullptr;
    if (m_pPresetList)
        m_pPresetList->clearSelection();
    m_pValueCtrl->SetRange(0, 255);
    SetValueIfDifferent(m_pValueCtrl, 0);
    SetValueIfDifferent(m_pFineValueCtrl, 0);
    // Works by channel number on the show's selection, not on a single fixture.
    pShow->DeactivateSelectionChannel(m_pChannel->nNumber);
    m_bBusy = false;
}

void CSelPresetWnd::ShowLevel(CFixture *pFixture)
{
    // A plain flag, not a guard object: a return added before the end would leave it set and
    // silence the value slots.
    m_bBusy = true;
    const int nLevel = LevelOf(pFixture, m_pChannel);
    if (nLevel > 0) {
        const CPreset *pPreset = m_pChannel->GetPresetAt(nLevel);
        // The cast is there because indexOf needs the list's non-const pointer type; the preset is
        // not changed. A level that no preset covers gives -1.
        const int nIndex = pPreset ? int(m_pChannel->presets.indexOf(const_cast<CPreset *>(pPreset))) : -1;
        if (nIndex >= 0) {
            if (m_pPresetList) {
                // Same reversal as in PresetOfRow: with 6 presets, index 2 is row 3.
                const int nRow = int(m_pChannel->presets.size()) - 1 - nIndex;
                m_pPresetList->setCurrentRow(nRow);
                m_pCurrentItem = m_pPresetList->item(nRow);
            }
            // The range comes before the value, as the level may lie outside the range of the
            // preset shown earlier.
            m_pValueCtrl->SetRange(pPreset->ucDmxStart, pPreset->ucDmxEnd);
        }
        m_pValueCtrl->SetValue(nLevel);
        if (m_pFineValueCtrl)
            m_pFineValueCtrl->SetValue(m_pChannel->pPartner ? LevelOf(pFixture, m_pChannel->pPartner) : 0);
    } else {
        // Level 0 counts as nothing chosen, even if a preset's range starts at 0.
        m_pCurrentItem = nullptr;
        if (m_pPresetList) {
            m_pPresetList->clearSelection();
            // The first presets of the channel stand at the bottom, so this brings them into view.
            m_pPresetList->scrollToBottom();
        }
        m_pValueCtrl->SetRange(0, 255);
        m_pValueCtrl->SetValue(0);
        if (m_pFineValueCtrl)
            m_pFineValueCtrl->SetValue(0);
    }
    m_bBusy = false;
}

void CSelPresetWnd::paintEvent(QPaintEvent *pEvent)
{
    QWidget::paintEvent(pEvent);
    QPainter painter(this);
    if (m_bBackground)
        painter.fillRect(rect(), kListBase);
    painter.setPen(kOutline);
    // The outline of a one-pixel pen reaches one pixel beyond the rectangle's size. At width 60
    // the corner is at 58, the rectangle is 59 wide and the right edge lands on 59, the last
    // visible column.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
}

// The null profile makes AddPresetItem draw pictures from the presets themselves. bMaster also
// decides whether the background is filled, and the channel's first preset, or null, serves as
// dimmer range until SetChannel replaces it.
CDimmerPresetWnd::CDimmerPresetWnd(CProfileChannel *pChannel, bool bMaster, QWidget *pParent)
    : CSelPresetWnd(pChannel, nullptr, bMaster, pParent)
    , m_pDimmerPreset(pChannel->presets.value(0))
    , m_bMaster(bMaster)
{}

// Swaps the pointers only; label, list and sliders stay as built for the constructor's channel.
// Both records remain owned by the caller.
void CDimmerPresetWnd::SetChannel(CProfileChannel *pChannel, CPreset *pDimmerPreset)
{
    m_pChannel = pChannel;
    m_pDimmerPreset = pDimmerPreset;
}

// Stretches a level inside the preset's range to 0 to 255. For a range of 10 to 110, level 60
// gives 50 * 255 / 100 = 127, and level 5 gives a negative result that is raised to 0. A range of
// one value returns 255, which also avoids dividing by zero.
int CDimmerPresetWnd::ScaledLevel(int nLevel, int nStart, int nEnd)
{
    if (nEnd == nStart)
        return 255;
    // Levels outside the preset's range would give values below 0 or past
    // 255, which the level control cannot show.
    return qBound(0, (nLevel - nStart) * 255 / (nEnd - nStart), 255);
}

// Unlike the base version it leaves the slider's range alone, since the slider here stands for the
// whole dimmer scale and not for one preset's levels.
void CDimmerPresetWnd::OnPresetChanged(QListWidgetItem *pItem)
{
    if (!pItem || !m_pPresetList)
        return;
    if (pItem == m_pCurrentItem) {
        m_pCurrentItem = nullptr;
        m_pPresetList->clearSelection();
        SetValueIfDifferent(m_pValueCtrl, 0);
        if (m_pFineValueCtrl)
            m_pFineValueCtrl->SetValue(0);
        return;
    }
    m_pCurrentItem = pItem;
    if (m_pDimmerPreset)
        m_pValueCtrl->SetValue(m_pDimmerPreset->ucDmxDefault);
    if (m_pFineValueCtrl)
        m_pFineValueCtrl->SetValue(127);
}

void CDimmerPresetWnd::OnPresetValueChanged(int value)
{
    if (m_bBusy)
        return;
    // Passes no channel: the show gets the value and whether master or beam dimmers are meant, so
    // one slider serves the group.
    GetShow()->ApplyDimmerValue(static_cast<unsigned char>(qBound(0, value, 255)), m_bMaster);
    MarkUsed();
}

// Left empty: for a dimmer group the fine slider's value is not applied.
void CDimmerPresetWnd::OnPresetMValueChanged(int) {}

void CDimmerPresetWnd::ShowLevel(CFixture *pFixture)
{
    m_bBusy = true;
    // Without a dimmer preset the limits are 0 and 255, and ScaledLevel then returns the level as
    // it is.
    const int nStart = m_pDimmerPreset ? m_pDimmerPreset->ucDmxStart : 0;
    const int nEnd = m_pDimmerPreset ? m_pDimmerPreset->ucDmxEnd : 255;
    SetValueIfDifferent(m_pValueCtrl, ScaledLevel(LevelOf(pFixture, m_pChannel), nStart, nEnd));
    m_bBusy = false;
}

void CDimmerPresetWnd::paintEvent(QPaintEvent *pEvent)
{
    CSelPresetWnd::paintEvent(pEvent);
}

// The fixture and its profile must not be null. Selectors stand from left to right as master
// dimmers, beam dimmers, then the other channels.
CSelPresetsWnd::CSelPresetsWnd(CFixture *pFirstFixture, QWidget *pParent)
    : QWidget(pParent)
{
    CProfile *pProfile = pFirstFixture->pProfile;
    m_pProfile = pProfile;
    m_strProfileName = pProfile->GetName();
    m_nProfileMode = pProfile->nCurrentMode;
    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    BuildDimmerSection(pProfile, true);
    BuildDimmerSection(pProfile, false);
    for (CProfileChannel *pChannel : std::as_const(pProfile->otherChannels)) {
        // Dimmers are left to the two sections above, so one found here is passed over.
        if (pChannel->nType != ChannelTypeDimmer)
            AddSelector(new CSelPresetWnd(pChannel, pProfile, false, this));
    }
    pLayout->addStretch();
}

CSelPresetsWnd::~CSelPresetsWnd()
{
    // The selectors point at the record: they go first.
    qDeleteAll(m_selectors);
    m_selectors.clear();
    // Owned here and borrowed by selectors, so it goes after them. It is null when no section
    // needed it.
    delete m_pCombinedDimmer;
}

void CSelPresetsWnd::AddSelector(CSelPresetWnd *pSelector)
{
    m_selectors.append(pSelector);
    // The cast relies on the constructor having installed a QHBoxLayout. Selectors are added
    // before the closing stretch, which keeps them packed to the left.
    static_cast<QHBoxLayout *>(layout())->addWidget(pSelector);
}

void CSelPresetsWnd::BuildDimmerSection(CProfile *pProfile, bool bMaster)
{
    const CChannelList &dimmers = bMaster ? pProfile->masterDimmers : pProfile->beamDimmers;
    const QList<CPreset *> &dimmerPresets = bMaster ? pProfile->masterDimmerPresets : pProfile->beamDimmerPresets;
    // The two lists are read in parallel, entry i of one belonging to entry i of the other, so the
    // shorter one sets the limit.
    const int n = int(qMin(dimmers.size(), dimmerPresets.size()));
    if (n == 0)
        return;
    bool bCombined = false;
    CProfileChannel *pRecord = nullptr;
    // Several dimmers share one selector if their preset ranges all match the first one's. A
    // single dimmer keeps an ordinary selector.
    if (n > 1) {
        bCombined = true;
        for (int i = 1; i < n && bCombined; ++i)
            bCombined = dimmers.at(i)->SamePresetRanges(dimmers.at(0));
        if (bCombined) {
            const CPreset *pFirst = dimmerPresets.at(0);
            for (int i = 1; i < n; ++i) {
                const CPreset *pOther = dimmerPresets.at(i);
                // The dimmer presets can still differ, say 0 to 127 on one channel and 128 to 255
                // on another. No single range fits both then, so a stand-alone record with a full
                // 0 to 255 preset takes their place.
                if (pOther->ucDmxStart != pFirst->ucDmxStart || pOther->ucDmxEnd != pFirst->ucDmxEnd) {
                    // Created at most once, so master and beam sections that both need it share
                    // the record.
                    if (!m_pCombinedDimmer) {
                        m_pCombinedDimmer = new CProfileChannel;
                        m_pCombinedDimmer->nType = ChannelTypeDimmer;
                        m_pCombinedDimmer->strName = tr("Dimmer");
                        m_pCombinedDimmer->AddDimmerPreset(0, 255, true);
                    }
                    pRecord = m_pCombinedDimmer;
                    break;
                }
            }
        }
    }
    if (bCombined) {
        auto *pSelector = new CDimmerPresetWnd(pRecord ? pRecord : dimmers.at(0), bMaster, this);
        // With equal ranges the real channel is used, but its dimmer preset need not be the first
        // preset the constructor picked, so it is set here.
        if (!pRecord)
            pSelector->SetChannel(dimmers.at(0), dimmerPresets.at(0));
        AddSelector(pSelector);
        return;
    }
    // Each dimmer gets its own selector, with its presets and the profile's pictures; bMaster just
    // fills the background.
    for (CProfileChannel *pChannel : dimmers)
        AddSelector(new CSelPresetWnd(pChannel, pProfile, bMaster, this));
}

void CSelPresetsWnd::ShowFixtureLevels(CFixture *pFixture)
{
    for (CSelPresetWnd *pSelector : std::as_const(m_selectors))
        pSelector->ShowLevel(pFixture);
}

void CSelPresetsWnd::ShowChannelModes()
{
    const CShow *pShow = GetShow();
    const CScene *pScene = pShow->pCurrentScene;
    for (CSelPresetWnd *pSelector : std::as_const(m_selectors)) {
        // Without a current scene or a selection there is nothing to compare, so each channel
        // shows as unused.
        if (!pScene || pShow->selectedFixtures.isEmpty()) {
            pSelector->SetModeValue(1);
            continue;
        }
        bool bAnyUsed = false;
        bool bAnyUnused = false;
        for (const CFixture *pFixture : pShow->selectedFixtures) {
            // The address tested is the fixture's plus the channel's number: a fixture at 100 and
            // channel 4 give 104. The conditional below picks which of the two flags to raise.
            const bool bUsed =
                pScene->IsChannelUsed(pFixture->nUniverse, pFixture->nAddress + pSelector->Channel()->nNumber);
            (bUsed ? bAnyUsed : bAnyUnused) = true;
        }
        // 0 means used by all selected fixtures, 1 by none and 2 by some: if two of three fixtures
        // use the channel, the result is 2.
        pSelector->SetModeValue(bAnyUsed && bAnyUnused ? 2 : (bAnyUsed ? 0 : 1));
    }
}

void CSelPresetsWnd::ShowModeControls()
{
    for (CSelPresetWnd *pSelector : std::as_const(m_selectors))
        pSelector->ModeCtrl()->show();
}

void CSelPresetsWnd::HideModeControls()
{
    for (CSelPresetWnd *pSelector : std::as_const(m_selectors))
        pSelector->ModeCtrl()->hide();
}

void CSelPresetsWnd::FocusChannelType(int nType)
{
    for (CSelPresetWnd *pSelector : std::as_const(m_selectors)) {
        // The leftmost match takes the focus, so several channels of one type lead to the first.
        // The shared dimmer record carries the dimmer type too and is found the same way. With no
        // match the focus stays where it was.
        if (pSelector->Channel()->nType == nType) {
            pSelector->FocusValue();
            return;
        }
    }
}

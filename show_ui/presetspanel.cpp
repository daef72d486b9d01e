/*
 * Shows the controls that fit the selected fixtures (colour pickers, pan/tilt, dimmers or a
 * profile's preset panel) and passes what the user does with them to the show. CPresetsWnd
 * compares the show's selection summary with its cached one, has CDmxPresetsWnd rebuild the
 * controls when they differ, then refreshes levels and channel modes from the show. Controls are
 * deleted on a rebuild, while preset panels are hidden and kept for reuse. RemoveControls has to
 * run before BuildControls, because a control is created only where its pointer is null.
 */
#include "show_ui/presetspanel.h"

#include <QHBoxLayout>
#include <QScrollBar>

#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gdscrollarea.h"
#include "widgets/presetmodectrl.h"
#include "effects/pantiltwnd.h"
#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/show.h"
#include "show_ui/selpresetwnd.h"
#include "model/profile/channeltype.h"

namespace {

// Work level of the first channel in the list; the other channels are not looked at. A null from
// WorkLevel reads as 0.
int Level(CFixture *pFixture, const CChannelList &channels)
{
    const unsigned char *pLevel = GetShow()->WorkLevel(pFixture, channels.value(0));
    return pLevel ? *pLevel : 0;
}

// Plain narrowing without a clamp: callers pass levels read from a byte, or 255 minus such a
// level, so the value is already within 0 to 255.
unsigned char Byte(int n)
{
    return static_cast<unsigned char>(n);
}

// Makes a dimmer channel record that belongs to no profile, with one preset spanning 0 to 255. The
// caller owns it.
CProfileChannel *NewDimmerRecord(const QString &strName)
{
    auto *pRecord = new CProfileChannel;
    pRecord->nType = ChannelTypeDimmer;
    pRecord->strName = strName;
    pRecord->AddDimmerPreset(0, 255, true);
    return pRecord;
}

// Whether any kind that brings a control is present.
bool HasControls(const CSelectionKinds &k)
{
    // White, fine and subtractive are left out on purpose of this test: they change how a picker
    // or pan/tilt control is built but bring no control by themselves.
    return k.bHasBeamColor || k.bHasMasterColor || k.bHasBeamPanTilt || k.bHasMasterPanTilt || k.bUniform ||
           k.bHasBeamDimmers || k.bHasMasterDimmers;
}

} // namespace

CDmxPresetsWnd::CDmxPresetsWnd(QWidget *pParent)
    : QWidget(pParent)
{
    // Both records live as long as this widget, since every dimmer control made by NewDimmer is
    // handed one of them.
    m_pDimmerRecord = NewDimmerRecord(tr("Dimmer"));
    m_pMasterDimmerRecord = NewDimmerRecord(tr("Master Dim."));
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    // The stretch stays last because controls are inserted at index 0, so it takes the spare width
    // and keeps them packed to the left.
    m_pLayout->addStretch();
}

CDmxPresetsWnd::~CDmxPresetsWnd()
{
    // Controls point at the records: they go first.
    RemoveControls();
    DeletePresetPanels();
    delete m_pDimmerRecord;
    delete m_pMasterDimmerRecord;
}

// Deletes the preset panels whose profile is no longer loaded. The test compares pointers only, so
// the panel's profile is not read here.
void CDmxPresetsWnd::DropStalePanels()
{
    const QList<CProfile *> &profiles = GetShow()->loadedProfiles;
    CSelPresetsWnd *pShown = ShownPresetPanel();
    // Runs backwards so that removeAt does not shift the panels still to be visited.
    for (int i = int(m_presetPanels.size()) - 1; i >= 0; --i) {
        CSelPresetsWnd *pPanel = m_presetPanels.at(i);
        if (profiles.contains(pPanel->Profile()))
            continue;
        if (pPanel == pShown) {
            m_pLayout->removeWidget(pPanel);
            pShown = nullptr;
        }
        m_presetPanels.removeAt(i);
        delete pPanel;
    }
    // Removals move the later panels down, so the index is looked up again: with panels A, B, C
    // and C shown at 2, dropping A leaves C at 1. A dropped shown panel gives -1.
    m_nShownIndex = pShown ? int(m_presetPanels.indexOf(pShown)) : -1;
}

// Creates the controls for a selection. Each is inserted at the left end, so the calls run from
// right to left: with everything present the row reads master colour, colour, master pan/tilt,
// pan/tilt, then master dimmer and dimmer, or the preset panel in their place.
void CDmxPresetsWnd::BuildControls(const CSelectionKinds &kinds)
{
    std::fill(std::begin(m_added), std::end(m_added), false);
    m_nShownIndex = -1;
    // Stored before any control is made, because NewDimmer takes the profile from this copy;
    // HandleKey uses it later too.
    m_kinds = kinds;
    // A uniform selection gets the preset panel instead of separate dimmers. Without a first
    // fixture and profile there is nothing to build the panel from, and the dimmer path is taken.
    if (kinds.bUniform && kinds.pFirstFixture && kinds.pFirstProfile)
        ShowPresetPanel(kinds);
    else
        AddDimmerControls(kinds);
    AddPanTiltControls(kinds);
    AddColorPickers(kinds);
}

// Shows the kept panel for the profile's current mode, or makes one. Stale panels are dropped
// first, so the search meets panels of loaded profiles only.
void CDmxPresetsWnd::ShowPresetPanel(const CSelectionKinds &kinds)
{
    DropStalePanels();
    const CProfile *pProfile = kinds.pFirstProfile;
    for (int i = 0; i < m_presetPanels.size(); ++i) {
        CSelPresetsWnd *pPanel = m_presetPanels.at(i);
        // The mode is part of the key: one profile used in two modes gets two panels.
        if (pPanel->Profile() == pProfile && pPanel->ProfileMode() == pProfile->nCurrentMode) {
            m_nShownIndex = i;
            // RemoveControls took the panel out of the layout and hid it, so both steps have to be
            // undone.
            m_pLayout->insertWidget(0, pPanel);
            pPanel->show();
            return;
        }
    }
    auto *pPanel = new CSelPresetsWnd(kinds.pFirstFixture, this);
    // A new panel has to catch up with the current setting; kept panels already follow it, as
    // ShowModeControls and HideModeControls go through the whole list, hidden ones included.
    if (m_bModeControlsShown)
        pPanel->ShowModeControls();
    m_presetPanels.append(pPanel);
    m_nShownIndex = int(m_presetPanels.size()) - 1;
    m_pLayout->insertWidget(0, pPanel);
    pPanel->show();
}

// Makes a dimmer control on the shared record for its kind and puts it at the left end.
// m_kinds.pFirstProfile must not be null, which AddDimmerControls checks beforehand.
CDimmerPresetWnd *CDmxPresetsWnd::NewDimmer(bool bMaster)
{
    const CProfile *pProfile = m_kinds.pFirstProfile;
    auto *pDimmer = new CDimmerPresetWnd(bMaster ? m_pMasterDimmerRecord : m_pDimmerRecord, bMaster, this);
    const CChannelList &channels = bMaster ? pProfile->masterDimmers : pProfile->beamDimmers;
    const QList<CPreset *> &presets = bMaster ? pProfile->masterDimmerPresets : pProfile->beamDimmerPresets;
    // The control is tied to the profile's first dimmer channel and preset when both exist;
    // otherwise it is left with the generic record it was built on.
    if (!channels.isEmpty() && !presets.isEmpty())
        pDimmer->SetChannel(channels.at(0), presets.at(0));
    pDimmer->ModeCtrl()->setVisible(m_bModeControlsShown);
    m_pLayout->insertWidget(0, pDimmer);
    return pDimmer;
}

void CDmxPresetsWnd::AddDimmerControls(const CSelectionKinds &kinds)
{
    if (!kinds.pFirstProfile)
        return;
    if (kinds.bHasBeamDimmers && !m_pDimmer) {
        m_pDimmer = NewDimmer(false);
        // Marks the control as built for the selection; ShowFixtureLevels and ShowChannelModes
        // update marked controls only.
        m_added[AddedDimmer] = true;
    }
    if (kinds.bHasMasterDimmers && !m_pMasterDimmer) {
        m_pMasterDimmer = NewDimmer(true);
        m_added[AddedMasterDimmer] = true;
    }
}

// Adds the beam and master pan/tilt controls. Their signals are connected to separate slots, which
// is how the show learns which of the two was moved.
void CDmxPresetsWnd::AddPanTiltControls(const CSelectionKinds &kinds)
{
    if (kinds.bHasBeamPanTilt && !m_pPanTilt) {
        m_pPanTilt = new CPanTiltWnd(kinds.bHasFine, false, nullptr, this);
        if (m_bModeControlsShown)
            m_pPanTilt->ShowModeControls();
        connect(m_pPanTilt, &CPanTiltWnd::posChanged, this, &CDmxPresetsWnd::OnPanTiltChanged);
        connect(m_pPanTilt, &CPanTiltWnd::modeChanged, this, &CDmxPresetsWnd::OnPanTiltModeChanged);
        m_pLayout->insertWidget(0, m_pPanTilt);
        m_added[AddedPanTilt] = true;
    }
    if (kinds.bHasMasterPanTilt && !m_pMasterPanTilt) {
        m_pMasterPanTilt = new CPanTiltWnd(kinds.bHasFine, true, nullptr, this);
        if (m_bModeControlsShown)
            m_pMasterPanTilt->ShowModeControls();
        connect(m_pMasterPanTilt, &CPanTiltWnd::posChanged, this, &CDmxPresetsWnd::OnMasterPanTiltChanged);
        connect(m_pMasterPanTilt, &CPanTiltWnd::modeChanged, this, &CDmxPresetsWnd::OnMasterPanTiltModeChanged);
        m_pLayout->insertWidget(0, m_pMasterPanTilt);
        m_added[AddedMasterPanTilt] = true;
    }
}

// Makes a colour picker, connects it to the beam or master slots and inserts it at the left end.
// It does not mark it in m_added; that is up to the caller.
CColorPicker *CDmxPresetsWnd::NewPicker(bool bCmy, bool bWhite, bool bMaster)
{
    auto *pPicker = new CColorPicker(true, bCmy, bWhite, bMaster, this);
    if (m_bModeControlsShown)
        pPicker->ShowModeControls();
    if (bMaster) {
        connect(pPicker, &CColorPicker::colorChanged, this, &CDmxPresetsWnd::OnMasterColorChanged);
        connect(pPicker, &CColorPicker::modeChanged, this, &CDmxPresetsWnd::OnMasterColorModeChanged);
    } else {
        connect(pPicker, &CColorPicker::colorChanged, this, &CDmxPresetsWnd::OnColorChanged);
        connect(pPicker, &CColorPicker::modeChanged, this, &CDmxPresetsWnd::OnColorModeChanged);
    }
    m_pLayout->insertWidget(0, pPicker);
    return pPicker;
}

void CDmxPresetsWnd::AddColorPickers(const CSelectionKinds &kinds)
{
    if (kinds.bHasBeamColor && !m_pColorPicker) {
        m_pColorPicker = NewPicker(kinds.bSubtractive, kinds.bHasWhite, false);
        m_added[AddedColor] = true;
    }
    if (kinds.bHasMasterColor && !m_pMasterColorPicker) {
        m_pMasterColorPicker = NewPicker(kinds.bSubtractive, kinds.bHasWhite, true);
        m_added[AddedMasterColor] = true;
    }
}

// Takes the pointer by reference so that the member itself becomes null, which lets the Add
// methods create the control again. A null pointer is accepted.
template <typename T> void CDmxPresetsWnd::DeleteControl(T *&pControl)
{
    if (!pControl)
        return;
    m_pLayout->removeWidget(pControl);
    delete pControl;
    pControl = nullptr;
}

// Clears the row for the next selection. The controls are deleted, but the preset panel is only
// taken out and hidden, so that ShowPresetPanel can find it again.
void CDmxPresetsWnd::RemoveControls()
{
    std::fill(std::begin(m_added), std::end(m_added), false);
    DeleteControl(m_pColorPicker);
    DeleteControl(m_pMasterColorPicker);
    DeleteControl(m_pPanTilt);
    DeleteControl(m_pMasterPanTilt);
    DeleteControl(m_pDimmer);
    DeleteControl(m_pMasterDimmer);
    if (CSelPresetsWnd *pShown = ShownPresetPanel()) {
        m_pLayout->removeWidget(pShown);
        // Removing a widget from a layout does not hide it, so without this the panel would stay
        // visible at its old place.
        pShown->hide();
    }
    // Reset last, because ShownPresetPanel is still needed above.
    m_nShownIndex = -1;
}

// Deletes the kept panels for good, shown or not; the next uniform selection builds a new one.
void CDmxPresetsWnd::DeletePresetPanels()
{
    if (CSelPresetsWnd *pShown = ShownPresetPanel())
        m_pLayout->removeWidget(pShown);
    qDeleteAll(m_presetPanels);
    m_presetPanels.clear();
    m_nShownIndex = -1;
}

// Sets the controls to the work levels of the first selected fixture, which stands for the whole
// selection. Does nothing without a selection or a profile.
void CDmxPresetsWnd::ShowFixtureLevels()
{
    CShow *pShow = GetShow();
    if (pShow->selectedFixtures.isEmpty())
        return;
    CFixture *pFixture = pShow->selectedFixtures.first();
    const CProfile *pProfile = pFixture ? pFixture->pProfile : nullptr;
    if (!pProfile)
        return;
    auto showColor = [&](CColorPicker *pPicker, bool bAdded, bool bMaster) {
        // The profile is asked as well as the flag, since the first selected fixture may lack a
        // colour that another fixture brought to the selection.
        if (!pPicker || !bAdded || !(bMaster ? pProfile->bHasMasterColor : pProfile->bHasBeamColor))
            return;
        int r = Level(pFixture, bMaster ? pProfile->masterRed : pProfile->beamRed);
        int g = Level(pFixture, bMaster ? pProfile->masterGreen : pProfile->beamGreen);
        int b = Level(pFixture, bMaster ? pProfile->masterBlue : pProfile->beamBlue);
        const int w = pProfile->bWhites ? Level(pFixture, bMaster ? pProfile->masterWhite : pProfile->beamWhite) : 0;
        // Subtractive channels hold the complement of what the picker shows: a first channel at
        // 200 gives red 55. White is not inverted.
        if (pProfile->bCmy) {
            r = 255 - r;
            g = 255 - g;
            b = 255 - b;
        }
        // The live board passes false as the last argument to have the wheel's signal report the
        // colour; here the levels come from the show and true is passed.
        pPicker->GetCircle()->SetColor(Byte(r), Byte(g), Byte(b), Byte(w), true);
    };
    showColor(m_pColorPicker, m_added[AddedColor], false);
    showColor(m_pMasterColorPicker, m_added[AddedMasterColor], true);

    auto showPanTilt = [&](CPanTiltWnd *pControl, bool bAdded, bool bMaster) {
        if (!pControl || !bAdded || !(bMaster ? pProfile->bHasMasterPanTilt : pProfile->bHasBeamPanTilt))
            return;
        const int nPan = Level(pFixture, bMaster ? pProfile->masterPan : pProfile->beamPan);
        const int nTilt = Level(pFixture, bMaster ? pProfile->masterTilt : pProfile->beamTilt);
        const bool bFine = pProfile->bFinePanTilt;
        // Without fine channels the fine bytes are 0, so the position rests on the coarse levels
        // alone.
        const int nPanFine = bFine ? Level(pFixture, bMaster ? pProfile->masterPanFine : pProfile->beamPanFine) : 0;
        const int nTiltFine = bFine ? Level(pFixture, bMaster ? pProfile->masterTiltFine : pProfile->beamTiltFine) : 0;
        pControl->SetPosition(Byte(nPan), Byte(nTilt), Byte(nPanFine), Byte(nTiltFine), true);
    };
    showPanTilt(m_pPanTilt, m_added[AddedPanTilt], false);
    showPanTilt(m_pMasterPanTilt, m_added[AddedMasterPanTilt], true);

    if (m_pDimmer && m_added[AddedDimmer])
        m_pDimmer->ShowLevel(pFixture);
    if (m_pMasterDimmer && m_added[AddedMasterDimmer])
        m_pMasterDimmer->ShowLevel(pFixture);
    if (CSelPresetsWnd *pShown = ShownPresetPanel())
        pShown->ShowFixtureLevels(pFixture);
}

// Passes the channel states of the show's selection to the mode controls. It returns early while
// these are hidden, so after ShowModeControls a further call is needed to fill them in.
void CDmxPresetsWnd::ShowChannelModes()
{
    CShow *pShow = GetShow();
    if (!m_bModeControlsShown || pShow->selectedFixtures.isEmpty())
        return;
    // Read from the show and not from m_kinds, because the states can change while the set of
    // controls stays the same.
    const int *s = pShow->selectionKinds.states;
    using K = CSelectionKinds;
    if (m_pColorPicker && m_added[AddedColor])
        m_pColorPicker->SetModes(s[K::BeamRed], s[K::BeamGreen], s[K::BeamBlue], s[K::BeamWhite]);
    if (m_pMasterColorPicker && m_added[AddedMasterColor])
        m_pMasterColorPicker->SetModes(s[K::MasterRed], s[K::MasterGreen], s[K::MasterBlue], s[K::MasterWhite]);
    if (m_pPanTilt && m_added[AddedPanTilt])
        m_pPanTilt->SetModes(s[K::BeamPan], s[K::BeamTilt]);
    if (m_pMasterPanTilt && m_added[AddedMasterPanTilt])
        m_pMasterPanTilt->SetModes(s[K::MasterPan], s[K::MasterTilt]);
    if (m_pDimmer && m_added[AddedDimmer])
        m_pDimmer->SetModeValue(s[K::BeamDimmer]);
    if (m_pMasterDimmer && m_added[AddedMasterDimmer])
        m_pMasterDimmer->SetModeValue(s[K::MasterDimmer]);
    if (CSelPresetsWnd *pShown = ShownPresetPanel())
        pShown->ShowChannelModes();
}

// Reveals the mode controls on whatever exists now, kept preset panels included, and sets the flag
// that controls created later are built by.
void CDmxPresetsWnd::ShowModeControls()
{
    for (CColorPicker *pPicker : {m_pColorPicker, m_pMasterColorPicker})
        if (pPicker)
            pPicker->ShowModeControls();
    for (CPanTiltWnd *pControl : {m_pPanTilt, m_pMasterPanTilt})
        if (pControl)
            pControl->ShowModeControls();
    for (CDimmerPresetWnd *pDimmer : {m_pDimmer, m_pMasterDimmer})
        if (pDimmer)
            pDimmer->ModeCtrl()->show();
    for (CSelPresetsWnd *pPanel : std::as_const(m_presetPanels))
        pPanel->ShowModeControls();
    m_bModeControlsShown = true;
}

// Counterpart of ShowModeControls: kept panels are switched too, so that one shown again later
// matches the flag.
void CDmxPresetsWnd::HideModeControls()
{
    for (CColorPicker *pPicker : {m_pColorPicker, m_pMasterColorPicker})
        if (pPicker)
            pPicker->HideModeControls();
    for (CPanTiltWnd *pControl : {m_pPanTilt, m_pMasterPanTilt})
        if (pControl)
            pControl->HideModeControls();
    for (CDimmerPresetWnd *pDimmer : {m_pDimmer, m_pMasterDimmer})
        if (pDimmer)
            pDimmer->ModeCtrl()->hide();
    for (CSelPresetsWnd *pPanel : std::as_const(m_presetPanels))
        pPanel->HideModeControls();
    m_bModeControlsShown = false;
}

// Moves the focus to a control by digit key, and does nothing while the show plays.
bool CDmxPresetsWnd::HandleKey(int nKey, bool)
{
    const CShow *pShow = GetShow();
    if (pShow->IsPlaying())
        return false;
    // RemoveControls leaves m_kinds as it was, so the cases below test the control's pointer as
    // well as the kind.
    const CSelectionKinds &k = m_kinds;
    // Stays null for a mixed selection, which turns every focusType call into a no-op.
    CSelPresetsWnd *pShown = k.bUniform ? ShownPresetPanel() : nullptr;
    auto focusType = [pShown](int nType) {
        if (pShown)
            pShown->FocusChannelType(nType);
    };
    switch (nKey) {
    case Qt::Key_1:
        if (k.bHasBeamPanTilt && m_pPanTilt)
            m_pPanTilt->FocusPan();
        break;
    case Qt::Key_2:
        if (k.bHasBeamPanTilt && m_pPanTilt)
            m_pPanTilt->FocusTilt();
        break;
    case Qt::Key_3:
        // The master dimmer wins over the beam dimmer. A uniform selection has neither control, so
        // the key ends up at the dimmer channel of the preset panel.
        if (k.bHasMasterDimmers && m_pMasterDimmer)
            m_pMasterDimmer->FocusValue();
        else if (k.bHasBeamDimmers && m_pDimmer)
            m_pDimmer->FocusValue();
        else
            focusType(ChannelTypeDimmer);
        break;
    case Qt::Key_4:
        // The number is a channel type, looked up in the shown preset panel; the same holds for
        // the other numeric cases.
        focusType(15);
        break;
    case Qt::Key_5:
        focusType(8);
        break;
    case Qt::Key_6:
        focusType(9);
        break;
    case Qt::Key_7:
        focusType(5);
        break;
    case Qt::Key_8:
        if (k.bHasBeamColor && m_pColorPicker)
            m_pColorPicker->FocusNextChannel();
        break;
    case Qt::Key_9:
        focusType(16);
        break;
    case Qt::Key_0:
        focusType(14);
        break;
    default:
        break;
    }
    // The digits only move the focus; the key goes on to the main window.
    return false;
}

// Adds a plain picker, neither subtractive nor with white, independently of the selection. It is
// not marked in m_added, so fixture levels and channel modes are not written to it, though its
// colours still go to the show.
void CDmxPresetsWnd::AddColorPicker()
{
    if (!m_pColorPicker)
        m_pColorPicker = NewPicker(false, false, false);
}

// Deletes the beam colour picker whichever way it was made; harmless when there is none.
void CDmxPresetsWnd::RemoveColorPicker()
{
    DeleteControl(m_pColorPicker);
}

// Takes the beam pan/tilt control out of the row without deleting it, so it keeps its state until
// ShowPanTilt or RemoveControls.
void CDmxPresetsWnd::HidePanTilt()
{
    if (!m_pPanTilt)
        return;
    m_pLayout->removeWidget(m_pPanTilt);
    m_pPanTilt->hide();
}

void CDmxPresetsWnd::ShowPanTilt()
{
    if (!m_pPanTilt)
        return;
    // Removed first so that showing a control that is already in the row moves it instead of
    // adding it a second time.
    m_pLayout->removeWidget(m_pPanTilt);
    // Index 1 leaves the first place to the colour picker; without one the control goes to the far
    // left.
    m_pLayout->insertWidget(m_pColorPicker ? 1 : 0, m_pPanTilt);
    m_pPanTilt->show();
}

void CDmxPresetsWnd::Retranslate()
{
    for (CColorPicker *pPicker : {m_pColorPicker, m_pMasterColorPicker})
        if (pPicker)
            pPicker->RetranslateUi();
}

// The last argument tells the show which channels to write: false for the beam colour here, true
// in the master slot. The pan/tilt and mode slots below follow the same scheme.
void CDmxPresetsWnd::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    GetShow()->ApplyColor(ucR, ucG, ucB, ucW, false);
}

void CDmxPresetsWnd::OnMasterColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    GetShow()->ApplyColor(ucR, ucG, ucB, ucW, true);
}

void CDmxPresetsWnd::OnPanTiltChanged(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan,
                                      unsigned char ucMTilt)
{
    GetShow()->ApplyPanTilt(ucPan, ucTilt, ucMPan, ucMTilt, false);
}

void CDmxPresetsWnd::OnMasterPanTiltChanged(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan,
                                            unsigned char ucMTilt)
{
    GetShow()->ApplyPanTilt(ucPan, ucTilt, ucMPan, ucMTilt, true);
}

void CDmxPresetsWnd::OnColorModeChanged(int iChan, bool bActiv)
{
    GetShow()->SetColorChannelsActive(iChan, bActiv, false);
}

void CDmxPresetsWnd::OnMasterColorModeChanged(int iChan, bool bActiv)
{
    GetShow()->SetColorChannelsActive(iChan, bActiv, true);
}

// The channel number becomes a flag: 0 gives false, any other number true.
void CDmxPresetsWnd::OnPanTiltModeChanged(int iChan, bool bActiv)
{
    GetShow()->SetPanTiltChannelsActive(iChan != 0, bActiv, false);
}

void CDmxPresetsWnd::OnMasterPanTiltModeChanged(int iChan, bool bActiv)
{
    GetShow()->SetPanTiltChannelsActive(iChan != 0, bActiv, true);
}

CPresetsWnd::CPresetsWnd(QWidget *pParent)
    : QWidget(pParent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CPresetsWndClass"));
    resize(400, 300);
    setBaseSize(400, 300);
    setWindowTitle(tr("CPresetsWnd"));
    setMinimumHeight(318);
    setAutoFillBackground(true);
    m_pBody = new CDmxPresetsWnd;
    m_pScrollArea = new CGDScrollArea(this);
    // The scroll area becomes the body's parent here, so the body is created without one and needs
    // no delete.
    m_pScrollArea->setWidget(m_pBody);
    m_pScrollArea->setAlignment(Qt::AlignLeft);
    // Lets the body grow to the width of the view, where its stretch takes up the room to the
    // right of the controls.
    m_pScrollArea->setWidgetResizable(true);
    // A bar that is always there keeps the usable height the same however many controls are in the
    // row.
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pScrollArea);
}

// Tells whether the controls have to be rebuilt. The first fixture and the channel states are not
// compared: another fixture with an equal profile needs new levels, not new controls.
bool CPresetsWnd::SummaryDiffers(const CSelectionKinds &a, const CSelectionKinds &b)
{
    if (a.bHasBeamColor != b.bHasBeamColor || a.bHasMasterColor != b.bHasMasterColor ||
        a.bHasBeamPanTilt != b.bHasBeamPanTilt || a.bHasMasterPanTilt != b.bHasMasterPanTilt ||
        a.bUniform != b.bUniform || a.bSubtractive != b.bSubtractive || a.bHasWhite != b.bHasWhite ||
        a.bHasFine != b.bHasFine || a.bHasBeamDimmers != b.bHasBeamDimmers ||
        a.bHasMasterDimmers != b.bHasMasterDimmers)
        return true;
    // A null profile in a counts as different even when b has none either, so such a cache leads
    // to a rebuild on each update.
    return !a.pFirstProfile || !a.pFirstProfile->IsSameAs(b.pFirstProfile);
}

// Brings the panel in line with the show's selection. Rebuilding is kept for a changed summary, so
// moving between like fixtures leaves the controls, and the focus in them, in place.
void CPresetsWnd::UpdateFromSelection()
{
    const CSelectionKinds &current = GetShow()->selectionKinds;
    if (SummaryDiffers(m_cached, current)) {
        m_cached.ClearSummary();
        // The summary is copied field by field, without the channel states, which ShowChannelModes
        // reads from the show.
        m_cached.bHasBeamColor = current.bHasBeamColor;
        m_cached.bHasMasterColor = current.bHasMasterColor;
        m_cached.bHasBeamPanTilt = current.bHasBeamPanTilt;
        m_cached.bHasMasterPanTilt = current.bHasMasterPanTilt;
        m_cached.bUniform = current.bUniform;
        m_cached.bSubtractive = current.bSubtractive;
        m_cached.bHasWhite = current.bHasWhite;
        m_cached.bHasFine = current.bHasFine;
        m_cached.bHasBeamDimmers = current.bHasBeamDimmers;
        m_cached.bHasMasterDimmers = current.bHasMasterDimmers;
        m_cached.pFirstFixture = current.pFirstFixture;
        m_cached.pFirstProfile = current.pFirstProfile;
        // Runs even when the new selection brings no controls, so that those of the former one
        // disappear.
        m_pBody->RemoveControls();
        if (HasControls(m_cached))
            m_pBody->BuildControls(m_cached);
    } else if (!HasControls(m_cached)) {
        return;
    }
    // Reached after a rebuild and also with unchanged controls, since levels and modes may differ
    // under the same summary.
    m_pBody->ShowFixtureLevels();
    m_pBody->ShowChannelModes();
}

// Empties the panel completely: besides the controls it deletes the kept preset panels, which
// UpdateFromSelection would leave hidden for reuse.
void CPresetsWnd::ClearPanel()
{
    m_cached.ClearSummary();
    m_pBody->RemoveControls();
    m_pBody->DeletePresetPanels();
}

void CPresetsWnd::Retranslate()
{
    m_pBody->Retranslate();
}

// Horizontal position of the row; together with SetScrollPos it lets a caller keep the place
// across a rebuild.
int CPresetsWnd::ScrollPos()
{
    return m_pScrollArea->horizontalScrollBar()->value();
}

void CPresetsWnd::SetScrollPos(int nPos)
{
    // The scroll bar limits the value to its current range, so a position is best set once the
    // controls are in place.
    m_pScrollArea->horizontalScrollBar()->setValue(nPos);
}

/*
 * Builds 512 strips once and reuses them for whichever universe is shown. SetUniverse points the
 * strips at the new universe, then UpdateFixtures rebuilds names, tints and links from the show,
 * and UpdateLevels brings in the levels. The work buffer also decides whether the universe counts
 * as shown: while it is null, no fixture is assigned, the levels read 0 and no channel is marked.
 */
#include "views/dmxchannelswnd.h"

#include <QHBoxLayout>

#include "widgets/imainwindow.h"
#include "widgets/slidermodectrl.h"
#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "views/dmxpresetctrl.h"
#include "views/dmxsliderctrl.h"
#include "views/shownuniverse.h"

const QColor CDmxChannelsWnd::kPairAStart(246, 226, 255);
const QColor CDmxChannelsWnd::kPairAEnd(186, 166, 225);
const QColor CDmxChannelsWnd::kPairBStart(204, 231, 240);
const QColor CDmxChannelsWnd::kPairBEnd(154, 191, 180);

CDmxChannelsWnd::CDmxChannelsWnd(int nUniverse, QWidget *pParent)
    : QWidget(pParent)
    , m_nUniverse(nUniverse)
{
    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(1);
    for (int i = 0; i < m_nCount; ++i) {
        m_strips[size_t(i)] = new CDmxSliderCtrl(nUniverse, i, this);
        pLayout->addWidget(m_strips[size_t(i)]);
    }
    // Takes up the spare width, so the strips stay packed at the left.
    pLayout->addStretch();
}

CDmxSliderCtrl *CDmxChannelsWnd::Strip(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_strips[size_t(nIndex)] : nullptr;
}

void CDmxChannelsWnd::SetUniverse(int nUniverse)
{
    // Stored before the updates below, because both read m_nUniverse to find their fixtures and
    // work buffer.
    m_nUniverse = nUniverse;
    for (CDmxSliderCtrl *pStrip : m_strips)
        pStrip->SetUniverse(nUniverse);
    UpdateFixtures();
    UpdateLevels();
}

void CDmxChannelsWnd::UpdateFixtures()
{
    // The loop below reaches only strips covered by a fixture, so a strip whose fixture has moved
    // or gone would otherwise keep its old assignment.
    for (CDmxSliderCtrl *pStrip : m_strips)
        pStrip->Unassign();

    CShow *pShow = GetShow();
    if (pShow && ShownWorkBuffer(m_nUniverse)) {
        int nShown = 0;
        for (CFixture *pFixture : std::as_const(pShow->fixtures)) {
            if (!pFixture || !pFixture->pProfile || pFixture->nUniverse != m_nUniverse)
                continue;
            const int nCount = pFixture->pProfile->GetNbChannel();
            // A fixture that would run past the last strip is left out whole: with 10 channels,
            // address 502 still fits (502 + 10 = 512) and 503 does not. The sum is 64-bit so a
            // very large address cannot overflow. AssignFixture depends on this check, as it uses
            // the strip of each channel without testing for null.
            if (pFixture->nAddress < 0 || qint64(pFixture->nAddress) + nCount > m_nCount)
                continue;
            // Counts fixtures shown, not fixtures visited, so a skipped one does not upset the
            // alternation of tints.
            const bool bPairA = nShown % 2 == 0;
            AssignFixture(pFixture, bPairA ? kPairAStart : kPairBStart, bPairA ? kPairAEnd : kPairBEnd);
            ++nShown;
        }
    }
    UpdateActivModes();
    update();
}

void CDmxChannelsWnd::AssignFixture(CFixture *pFixture, const QColor &start, const QColor &end)
{
    CProfile *pProfile = pFixture->pProfile;
    const int nFirst = pFixture->nAddress;
    const int nCount = pProfile->GetNbChannel();
    // The strip of a profile channel, by the number the profile gives it.
    // A profile read from a file may number channels outside the mode; such
    // an index has no strip here, so it links nothing.
    auto stripOf = [&](const CProfileChannel *pChannel) -> CDmxSliderCtrl * {
        if (!pChannel || pChannel->nNumber < 0 || pChannel->nNumber >= nCount)
            return nullptr;
        return Strip(nFirst + pChannel->nNumber);
    };

    for (int k = 0; k < nCount; ++k) {
        CProfileChannel *pChannel = pProfile->GetModeChannel(k);
        CDmxSliderCtrl *pStrip = Strip(nFirst + k);
        pStrip->Assign(pFixture, pChannel, pProfile, start, end);
        // The link is made from the bMsb half and set in both directions. With the fixture at
        // address 10, channel 2 and its partner numbered 3, strips 12 and 13 end up pointing at
        // each other.
        if (pChannel && pChannel->bMsb && pChannel->pPartner) {
            if (CDmxSliderCtrl *pFine = stripOf(pChannel->pPartner)) {
                pStrip->SetPartner(pFine);
                pFine->SetPartner(pStrip);
            }
        }
    }

    // An entry missing from one of the colour lists comes back as null, gets no strip, and so the
    // whole group is skipped.
    for (int g = 0; g < pProfile->nBeamColorGroups; ++g) {
        CDmxSliderCtrl *pRed = stripOf(pProfile->beamRed.value(g));
        CDmxSliderCtrl *pGreen = stripOf(pProfile->beamGreen.value(g));
        CDmxSliderCtrl *pBlue = stripOf(pProfile->beamBlue.value(g));
        if (!pRed || !pGreen || !pBlue)
            continue;
        const CProfileChannel *pWhiteChannel = pProfile->bWhites ? pProfile->beamWhite.value(g) : nullptr;
        CDmxSliderCtrl *pWhite = stripOf(pWhiteChannel);
        // A white the profile lists but that has no strip leaves the group
        // unlinked rather than half linked.
        if (pWhiteChannel && !pWhite)
            continue;
        SPresetStripIndexes indexes;
        // These are the strips' own channels, not the numbers inside the profile, so the fixture's
        // address is already included. A white of -1 means the group has none.
        indexes.nRed = pRed->Channel();
        indexes.nGreen = pGreen->Channel();
        indexes.nBlue = pBlue->Channel();
        indexes.nWhite = pWhite ? pWhite->Channel() : -1;
        indexes.bInvert = pProfile->bCmy;
        if (pWhite) {
            pRed->SetColorPartners(pGreen, pBlue, pWhite);
            pGreen->SetColorPartners(pRed, pBlue, pWhite);
            pBlue->SetColorPartners(pRed, pGreen, pWhite);
            pWhite->SetColorPartners(pRed, pGreen, pBlue);
        } else {
            pRed->SetColorPartners(pGreen, pBlue, nullptr);
            pGreen->SetColorPartners(pRed, pBlue, nullptr);
            pBlue->SetColorPartners(pRed, pGreen, nullptr);
        }
        for (CDmxSliderCtrl *pMember : {pRed, pGreen, pBlue, pWhite}) {
            if (!pMember)
                continue;
            // Drops the partner set in the channel loop, so the colour groups must be handled
            // after it.
            pMember->SetPartner(nullptr);
            pMember->PresetStrip()->SetIndexes(indexes);
        }
    }

    // A colour dimmer stands alone: its own channel goes into nRed and the other indexes keep
    // their defaults.
    for (const CProfileChannel *pDimmer : std::as_const(pProfile->colorDimmers)) {
        if (CDmxSliderCtrl *pStrip = stripOf(pDimmer)) {
            SPresetStripIndexes indexes;
            indexes.nRed = pStrip->Channel();
            pStrip->PresetStrip()->SetIndexes(indexes);
        }
    }
}

void CDmxChannelsWnd::UpdateLevels()
{
    const unsigned char *pWork = ShownWorkBuffer(m_nUniverse);
    for (int i = 0; i < m_nCount; ++i) {
        const int nLevel = pWork ? pWork[i] : 0;
        CDmxSliderCtrl *pStrip = m_strips[size_t(i)];
        // ShowLevel runs only where the level differs, so a refresh with nothing changed leaves
        // every strip alone.
        if (pStrip->Value() != nLevel)
            pStrip->ShowLevel(nLevel);
    }
}

void CDmxChannelsWnd::UpdateActivModes()
{
    IMainWindow *pMain = GetMainWindow();
    // Away from the programs tab the marks stay as they were rather than being cleared, so they
    // need another call once that tab is current.
    if (!pMain || !pMain->IsProgramsTabCurrent())
        return;
    const CShow *pShow = GetShow();
    const CScene *pRecord = pShow ? pShow->pCurrentScene : nullptr;
    const bool bShown = ShownWorkBuffer(m_nUniverse) != nullptr;
    // Every strip is set either way, so having no current scene or no work buffer clears all the
    // marks.
    for (int i = 0; i < m_nCount; ++i)
        m_strips[size_t(i)]->SetActivMark(pRecord && bShown && pRecord->IsChannelUsed(m_nUniverse, i));
}

void CDmxChannelsWnd::ShowActivModes()
{
    // Changes visibility only; the marks themselves come from UpdateActivModes.
    for (CDmxSliderCtrl *pStrip : m_strips)
        pStrip->ActivToggle()->show();
}

void CDmxChannelsWnd::HideActivModes()
{
    for (CDmxSliderCtrl *pStrip : m_strips)
        pStrip->ActivToggle()->hide();
}

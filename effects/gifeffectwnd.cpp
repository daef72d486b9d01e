/*
 * Builds the GIF editor: the tabbed thumbnail library on the left, the preview above the sliders
 * on the right. The constructor makes one CGifEffectsTab for each row of kLibrary and connects its
 * selection signal to OnSelChanged. From there a picked path goes into the effect, and the preview
 * is regenerated from it. PreviewTick drives both halves on the same tick.
 */
#include "effects/gifeffectwnd.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "widgets/sliderctrl.h"
#include "widgets/tradtexts.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixgifeffect.h"
#include "effects/gifeffectswnd.h"
#include "effects/matrixpreviewwnd.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/programfolder.h"
#include "model/show/show.h"
#include "model/tradtable.h"

namespace {

constexpr int kPeriod = 120;

struct SLibraryTab
{
    const char *pszFolder;
    int nTitle;
};

// The folder names are literal: only the titles are translated, so no
// translation can point the scan elsewhere.
constexpr std::array<SLibraryTab, 5> kLibrary{{
    {"Particles", 228},
    {"Spirals", 229},
    {"Anim", 344},
    {"Neon", 345},
    {"Others", 231},
}};

} // namespace

// Tab 0 gives System/Effects/Particles below the program folder. An index outside the table gives
// an empty string instead of reading past the array.
QString CGifEffectWnd::LibraryFolder(int nTab)
{
    if (nTab < 0 || nTab >= int(kLibrary.size()))
        return QString();
    return CProgramFolder::Path() + QStringLiteral("/System/Effects/") + QLatin1String(kLibrary[nTab].pszFolder);
}

// The effect is made while delegating, because the base class takes it by reference and so needs
// it before this class's own members exist.
CGifEffectWnd::CGifEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, bool bGrey, QWidget *pParent)
    : CGifEffectWnd(pGenerator, NewMatrixEffect<CMatrixGifEffect>(pGenerator, pMatrix, kPeriod, bGrey), bGrey, pParent)
{}

CGifEffectWnd::CGifEffectWnd(CEffectGenerator *pGenerator, SAdoptedEffect<CMatrixGifEffect> adopted, bool bGrey,
                             QWidget *pParent)
    : CPictureEffectWnd(pGenerator, adopted.effect, pParent)
    , m_pEffect(&adopted.effect)
    , m_pRefused(std::move(adopted.pRefused))
{
    auto *pTexts = new CTradTexts(this);

    // Preview
    auto *pPreviewGroup = BuildPreview(pTexts, bGrey);

    // Library
    m_pTabs = new QTabWidget(this);
    m_pTabs->setFixedWidth(382);
    for (int i = 0; i < int(kLibrary.size()); ++i) {
        auto *pTab = new CGifEffectsTab(LibraryFolder(i), m_pTabs);
        // Each tab clears only its own previous selection, so thumbnails in two tabs can be framed
        // at once. The effect follows the last one picked in any tab.
        connect(pTab->EffectsWnd(), &CGifEffectsWnd::selChanged, this, &CGifEffectWnd::OnSelChanged);
        pTexts->AddTab(m_pTabs, pTab, kLibrary[i].nTitle);
        m_tabs.append(pTab);
    }

    // Speed, intensity, saturation
    auto *pSliderGroup = BuildSliders(pTexts);

    auto *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(4, 4, 4, 4);
    pMain->setSpacing(6);
    pMain->addWidget(m_pTabs, 0);
    auto *pRight = new QVBoxLayout;
    pRight->addWidget(pPreviewGroup, 1);
    pRight->addWidget(pSliderGroup, 0);
    pMain->addLayout(pRight, 1);

    LockFixturesWindow();
}

CGifEffectWnd::~CGifEffectWnd() = default;

void CGifEffectWnd::PreviewTick(int nElapsedMs)
{
    m_pTabs->update();
    m_pPreview->PreviewTick(nElapsedMs);
}

void CGifEffectWnd::OnSelChanged(const QString &strPath)
{
    m_pEffect->filePath = strPath;
    m_pPreview->Regenerate(false);
}

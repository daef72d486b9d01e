#include "effectsrig.h"

#include "effects/core/curveeffect.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/gradienteffect.h"
#include "effects/core/matrixanimeffect.h"
#include "effects/core/pantilteffect.h"
#include "effects/core/trichroeffect.h"
#include "effects/effecteditorfactory.h"
#include "model/tradtable.h"

CEffectsRig::CEffectsRig()
    : settings(QStringLiteral("unused-effects.ini"), QLocale(QLocale::English))
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
    SetSettingsInstance(&settings);
    main.AttachTo(rig.show);
    main.CreateStandInPanes(&panes);
}

// Editors must be gone before the rig: a CTestEffectWnd that dies later writes
// s_nRegisteredAtDeath again after this reset.
CEffectsRig::~CEffectsRig()
{
    CEffectEditorFactory::Reset();
    CTestEffectWnd::s_bNeedsGeneration = false;
    CTestEffectWnd::s_nFlagWhenAsked = -1;
    CTestEffectWnd::s_nRegisteredAtDeath = -1;
    SetSettingsInstance(nullptr);
}

CPaneCallLog &CEffectsRig::Log()
{
    return main.PaneFactory().CallLog();
}

void CEffectsRig::Select(const QList<CFixture *> &fixtures, CFixtureMatrix *pMatrix)
{
    // A patch change forgets the summary: the patch is finished first.
    rig.builder.Finish();
    for (CFixture *pFixture : fixtures)
        pFixture->beamMask.fill(true);
    rig.builder.Select(fixtures);
    rig.show.selectedMatrices.clear();
    if (pMatrix)
        rig.show.selectedMatrices.append(pMatrix);
    // Comes last, once the fixtures, their beam masks and the matrix are all set.
    rig.show.AnalyseSelection();
}

void CEffectsRig::AddTestEditors(const QList<int> &codes)
{
    // The code is captured by value, because the creator runs long after the loop variable is
    // gone.
    for (int nCode : codes)
        CEffectEditorFactory::SetCreator(nCode,
                                         [nCode](CEffectGenerator *pGenerator, CFixtureMatrix *, CColorPicker *,
                                                 bool bGrey, QWidget *pParent) -> CEffectWnd * {
                                             return new CTestEffectWnd(nCode, pGenerator, bGrey, pParent);
                                         });
}

bool CTestEffectWnd::s_bNeedsGeneration = false;
// -1 means not asked yet; afterwards 1 or 0 tells whether the show had an effect editor open at
// that moment.
int CTestEffectWnd::s_nFlagWhenAsked = -1;
int CTestEffectWnd::s_nRegisteredAtDeath = -1;

// Gradient, curve and pan/tilt get an effect of their own sized to the target count. Other kinds
// set none, yet Generate() still runs for them.
CTestEffectWnd::CTestEffectWnd(int nCodeOfKind, CEffectGenerator *pGenerator, bool bGrey, QWidget *pParent)
    : CEffectWnd(pGenerator, pParent)
    , nCode(nCodeOfKind)
{
    const int n = pGenerator->targetCount;
    switch (nCode) {
    case kEffectGradient:
        pGenerator->SetEffect(new CGradientEffect(n, false, false, bGrey, 10000), CEffectGenerator::kTargetColor);
        break;
    case kEffectCurve:
        pGenerator->SetEffect(new CCurveEffect(n, false, 1, 10000), CEffectGenerator::kTargetCurve);
        break;
    case kEffectPanTilt:
        pGenerator->SetEffect(new CPanTiltEffect(n, false), CEffectGenerator::kTargetPanTilt);
        break;
    default:
        break;
    }
    pGenerator->Generate();
    if (nCode != kEffectPanTilt)
        LockFixturesWindow();
}

CTestEffectWnd::~CTestEffectWnd()
{
    IMainWindow *pMain = GetMainWindow();
    // 1 if the main window still names this editor while it is being destroyed, 0 if not or if
    // there is no main window.
    s_nRegisteredAtDeath = pMain && pMain->EffectEditor() == static_cast<IEffectWnd *>(this) ? 1 : 0;
}

bool CTestEffectWnd::NeedsGeneration() const
{
    s_nFlagWhenAsked = GetShow()->IsEffectEditorOpen() ? 1 : 0;
    return s_bNeedsGeneration;
}

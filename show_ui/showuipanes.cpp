/*
 * Gives the pane factory one creator per pane, each returning a new widget through its pane
 * interface, so callers need not know the concrete classes.
 */
#include "show_ui/showuipanes.h"

#include "widgets/panes/panefactory.h"
#include "show_ui/livewnd.h"
#include "show_ui/presetspanel.h"
#include "show_ui/programswnd.h"
#include "show_ui/sceneswnd.h"
#include "show_ui/stepswnd.h"

void RegisterShowUiPanes(CPaneFactory &factory)
{
    factory.SetScenesCreator([](QWidget *pParent) -> IScenesWnd * { return new CScenesWnd(pParent); });
    factory.SetProgramsCreator([](QWidget *pParent) -> IProgramsWnd * { return new CProgramsWnd(pParent); });
    factory.SetPresetsCreator([](QWidget *pParent) -> IPresetsWnd * { return new CPresetsWnd(pParent); });
    // One class serves both steps windows: nKind 0 means scenes, any other value programs.
    factory.SetStepsCreator([](int nKind, QWidget *pParent) -> IStepsWnd * { return new CStepsWnd(nKind, pParent); });
    factory.SetLiveCreator([](QWidget *pParent) -> ILiveWnd * { return new CLiveWnd(pParent); });
}

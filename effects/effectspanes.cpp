/*
 * Plugs a creator for the effects pane into the pane factory it is given.
 */
#include "effects/effectspanes.h"

#include "widgets/panes/panefactory.h"
#include "effects/effectswnd.h"

void RegisterEffectsPanes(CPaneFactory &factory)
{
    factory.SetEffectsCreator([](QWidget *pParent) -> IEffectsWnd * { return new CEffectsWnd(pParent); });
}

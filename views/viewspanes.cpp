/*
 * Hands the factory three creators that capture nothing; registering builds no pane, and each call
 * of a creator makes a new one under the parent it is given.
 */
#include "views/viewspanes.h"

#include "widgets/panes/panefactory.h"
#include "views/channelswnd.h"
#include "views/dmxlevelsdlg.h"
#include "views/fixtureswnd.h"

void RegisterViewsPanes(CPaneFactory &factory)
{
    factory.SetChannelsCreator([](QWidget *pParent) -> IChannelsWnd * { return new CChannelsWnd(pParent); });
    factory.SetFixturesCreator([](QWidget *pParent) -> IFixturesWnd * { return new CFixturesWnd(pParent); });
    factory.SetDmxLevelsCreator([](QWidget *pParent) -> IDMXLevelsDlg * { return new CDMXLevelsDlg(pParent); });
}

#include "views/viewspanes.h"

#include "app/widgets/panes/panefactory.h"
#include "views/channelswnd.h"
#include "views/dmxlevelsdlg.h"

void RegisterViewsPanes(CPaneFactory &factory)
{
    factory.SetChannelsCreator([](QWidget *pParent) -> IChannelsWnd * { return new CChannelsWnd(pParent); });
    factory.SetDmxLevelsCreator([](QWidget *pParent) -> IDMXLevelsDlg * { return new CDMXLevelsDlg(pParent); });
}

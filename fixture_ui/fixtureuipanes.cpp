#include "fixture_ui/fixtureuipanes.h"

#include "app/widgets/panes/panefactory.h"
#include "fixture_ui/addfixturesdlg.h"

void RegisterFixtureUiPanes(CPaneFactory &factory)
{
    factory.SetAddFixturesDlgCreator([](int nUniverseSize, QWidget *pParent) -> IAddFixturesDlg * {
        return new CAddFixturesDlg(nUniverseSize, pParent);
    });
}

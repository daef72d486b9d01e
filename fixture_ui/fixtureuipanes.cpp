/*
 * Stores a creator in the pane factory; each call of it makes a new CAddFixturesDlg.
 */
#include "fixture_ui/fixtureuipanes.h"

#include "widgets/panes/panefactory.h"
#include "fixture_ui/addfixturesdlg.h"

void RegisterFixtureUiPanes(CPaneFactory &factory)
{
    factory.SetAddFixturesDlgCreator([](int nUniverseSize, QWidget *pParent) -> IAddFixturesDlg * {
        return new CAddFixturesDlg(nUniverseSize, pParent);
    });
}

/*
 * Shows the levels of one universe in a tool window beside a universe selector. The selector's
 * signal switches the universe, while fresh levels are copied in when UpdateLevels is called.
 * Escape takes the same route as any other close, ending in closeEvent, which notifies the main
 * window.
 */
#include "views/dmxlevelsdlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>

#include "widgets/imainwindow.h"
#include "widgets/selunivscrollarea.h"
#include "widgets/seluniversectrl.h"
#include "widgets/themepalette.h"
#include "widgets/tradtexts.h"
#include "model/tradtable.h"
#include "views/dmxlevelswnd.h"
#include "views/shownuniverse.h"

CDMXLevelsDlg::CDMXLevelsDlg(QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
    , m_pLevels(new CDMXLevelsWnd(0, this))
    , m_pSelector(new CSelUnivScrollArea(ShownUniverseCount(), this))
{
    (new CTradTexts(this))->Bind(this, [this] { setWindowTitle(GetTradString(81)); });
    setMinimumSize(450, 300);
    setPalette(CurrentThemePalette());
    setAutoFillBackground(true);
    connect(m_pSelector->GetSelector(), &CSelUniverseCtrl::universeChanged, this, &CDMXLevelsDlg::OnUniverseChanged);

    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pLevels, 1);
    pLayout->addWidget(m_pSelector, 0);

    // The minimum size shows bars only; the window opens large enough for
    // the channel numbers and levels of a whole universe, within the screen.
    constexpr int kOpenCellWidth = 24;
    constexpr int kOpenCellHeight = 30;
    // Room for 32 x 16 = 512 cells and 2 extra pixels each way: 24 * 32 + 2 = 770 wide before the
    // selector is added, and 30 * 16 + 2 = 482 high.
    QSize opening(kOpenCellWidth * 32 + 2 + m_pSelector->sizeHint().width(), kOpenCellHeight * 16 + 2);
    QRect area;
    if (IMainWindow *pMain = GetMainWindow())
        area = pMain->DialogArea();
    else if (const QScreen *pScreen = screen())
        area = pScreen->availableGeometry();
    // Limits each side to nine tenths of the area: in one 500 high, the height drops from 482 to
    // 450.
    if (area.isValid())
        opening = opening.boundedTo(area.size() * 9 / 10);
    // The minimum size is applied last, so it wins over the screen limit.
    resize(opening.expandedTo(minimumSize()));
}

void CDMXLevelsDlg::UpdateLevels()
{
    m_pLevels->CopyLevels();
}

void CDMXLevelsDlg::OnUniverseChanged(int nIndex)
{
    m_pLevels->SetUniverse(nIndex);
}

void CDMXLevelsDlg::closeEvent(QCloseEvent *pEvent)
{
    // The base handler runs first because it may leave the event ignored, and then the window is
    // still open and nothing is reported.
    QDialog::closeEvent(pEvent);
    if (!pEvent->isAccepted())
        return;
    if (IMainWindow *pMain = GetMainWindow())
        pMain->OnDmxLevelsClosed();
}

void CDMXLevelsDlg::keyPressEvent(QKeyEvent *pEvent)
{
    if (pEvent->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Other keys do not reach QDialog's handler, so its default-button handling of Enter never
    // runs here.
    pEvent->ignore();
}

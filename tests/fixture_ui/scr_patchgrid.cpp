/*
 * Draws a patch grid and a profile's channel strip in one window, takes a picture of it and checks
 * pixels by colour. The fake tabs stand in for the owners of both widgets and supply the items,
 * the selection and the edited profile. Items and flags are set before the picture is taken, and
 * cell positions are then turned into window coordinates to find where to look.
 */
#include <QTest>

#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "fakepatchtab.h"
#include "fakeprofiletab.h"
#include "fixture_ui/patchwnd.h"
#include "fixture_ui/profilechannelctrl.h"
#include "fixture_ui/profilechannelswnd.h"
#include "profilebuilder.h"
#include "screenshot.h"

// The patch grid of one universe with a plain fixture (pan inverted), a
// matrix member, a selected fixture (tilt inverted) and one moved onto
// another, above a five-card channel strip, on a real screen.

class ScrPatchGrid : public QObject
{
    Q_OBJECT

private slots:
    void gridAndStrip();
};

namespace {

// The colour is found somewhere inside the rectangle.
bool Shows(const QImage &image, const QRect &rect, const QColor &colour)
{
    // QRect's right() and bottom() are the last pixels inside, hence <=. The match is exact, so
    // one pixel of the pure colour is enough but a blended shade doesn't count.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

void ScrPatchGrid::gridAndStrip()
{
    // The tab receives plain pointers to these profiles. Declared before it, they are destroyed
    // after it.
    std::unique_ptr<CProfile> pSpot = CProfileBuilder::FromLayout(QStringLiteral("1+ 2+ 25 26 27 8 7{4:0-255}"), false);
    std::unique_ptr<CProfile> pPar = CProfileBuilder::FromLayout(QStringLiteral("25 26 27 31"), false);
    CFakePatchTab tab;
    CPatchItem *pPlain = tab.AddItem(pSpot.get(), 0, 0, -1, QStringLiteral("Spot.1"));
    pPlain->bInvPan = true;
    tab.AddItem(pPar.get(), 0, 40, 0, QStringLiteral("Par.2"));
    CPatchItem *pSelected = tab.AddItem(pSpot.get(), 0, 100, -1, QStringLiteral("Spot.3"));
    pSelected->bInvTilt = true;
    tab.AddItem(pPar.get(), 0, 200, -1, QStringLiteral("Par.4"));
    CPatchItem *pMoved = tab.AddItem(pPar.get(), 0, 300, -1, QStringLiteral("Par.5"));
    tab.selection.Select(pSelected);
    tab.selection.Select(pMoved);
    // The moved fixture lies over Par.4: conflicting.
    pMoved->SetAddress(202);
    // Set by hand, so this test covers how a conflict is drawn and not how one is detected.
    pMoved->bConflict = true;

    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    QVBoxLayout *pLayout = new QVBoxLayout(&window);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(4);
    CPatchWnd *pGrid = new CPatchWnd(0, 512, &tab, &window);
    pGrid->setFixedSize(640, 340);
    pLayout->addWidget(pGrid);

    CFakeProfileTab profileTab;
    std::unique_ptr<CProfile> pEdited =
        CProfileBuilder::FromLayout(QStringLiteral("beams=2 7{4:0-255} 8+ 25@0 32"), false);
    // Must be set before LoadChannels() below, which builds the cards from the edited profile.
    profileTab.pEdited = pEdited.get();
    QScrollArea *pScroll = new QScrollArea(&window);
    pScroll->setWidgetResizable(true);
    CProfileChannelsWnd *pStrip = new CProfileChannelsWnd(&profileTab);
    // The scroll area takes ownership of the strip, which was created without a parent.
    pScroll->setWidget(pStrip);
    // With the grid's 340 pixels and the spacing of 4, the window's content comes to 640 x 594.
    pScroll->setFixedSize(640, 250);
    pLayout->addWidget(pScroll);
    pStrip->LoadChannels();
    // A wrong count ends the test here, before the first card is indexed further down.
    QCOMPARE(pStrip->Cards().size(), 5);

    const QImage image = GdScreenShot(&window, QStringLiteral("scr_patchgrid"));
    QVERIFY(!image.isNull());
    const QPoint gridAt = pGrid->pos();
    // A band 3 pixels high, set 2 pixels in from the cell's edges to keep clear of its border. A
    // cell at (100, 50) that is 20 wide gives x 102 to 117 and y 52 to 54.
    const auto cellTop = [&](int nAddress) {
        const QRect cell = pGrid->CellRect(nAddress).translated(gridAt);
        return QRect(cell.left() + 2, cell.top() + 2, cell.width() - 4, 3);
    };
    // The cells checked lie a little past each item's start: 3 for the item at 0, 42 for 40, 103
    // for 100 and 203 for the one moved to 202.
    QVERIFY(Shows(image, cellTop(3), QColor(138, 168, 228)));
    QVERIFY(Shows(image, cellTop(42), QColor(154, 191, 180)));
    QVERIFY(Shows(image, cellTop(103), QColor(247, 182, 131)));
    QVERIFY(Shows(image, pGrid->CellRect(203).translated(gridAt), QColor(240, 158, 159)));
    // The numbered background: a cell without an item is not all white.
    bool bNumber = false;
    // Address 500 is far from the items placed above. One pixel is trimmed from each side so that
    // a grid line isn't taken for the number.
    const QRect empty = pGrid->CellRect(500).translated(gridAt).adjusted(1, 1, -1, -1);
    for (int y = empty.top(); y <= empty.bottom() && !bNumber; ++y)
        for (int x = empty.left(); x <= empty.right() && !bNumber; ++x)
            bNumber = image.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(bNumber);
    // The cards' type pictures are drawn.
    const CProfileChannelCtrl *pCard = pStrip->Cards()[0];
    // The icon's centre is in its own control's coordinates; mapTo carries it up through the card,
    // strip and scroll area to the window.
    const QPoint iconCentre = pCard->IconCtrl()->mapTo(&window, pCard->IconCtrl()->IconRect().center());
    QVERIFY(image.pixelColor(iconCentre) != QColor(Qt::white));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(ScrPatchGrid)
#include "scr_patchgrid.moc"

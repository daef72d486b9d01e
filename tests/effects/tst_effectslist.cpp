/*
 * Checks which effect kinds the pane offers for a given selection, and how the pane makes room for
 * an editor and gives it back. The kind items exist from construction but stay hidden until
 * UpdateEffectsList looks at the scene and the selected fixtures, so the tests set those up first.
 * Expected results are the item codes in pane order, which ties the tests to the order of
 * kAllCodes. The layout test puts the pane in a real splitter on screen, as sizes only settle once
 * it is shown.
 */
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QtTest>

#include "effects/core/effect.h"
#include "effects/effecteditorfactory.h"
#include "effects/effectslist.h"
#include "effects/effectswnd.h"
#include "effectsrig.h"

namespace {

// One value for each selection that shownKinds can build. They travel through the int column of
// the test data, hence the casts in its rows.
enum eSelection
{
    kDimmers,
    kRgb,
    kMovingHeads,
    kWholeMatrix,
    kTwoMatrices,
    kMatrixAndLoose,
    kNoScene,
};

// The order matters: items() compares entry i with the pane's item i.
const QList<int> kAllCodes = {kEffectGradient,   kEffectTrichro,   kEffectCurve,       kEffectPanTilt,
                              kEffectMatrixAnim, kEffectMatrixGif, kEffectMatrixMedia, kEffectMatrixText};

// Lists the codes in pane order whatever order the selection has, for example "3,4" when just
// those two items are shown.
QString ShownCodes(const CEffectsWnd &wnd)
{
    QStringList codes;
    for (int i = 0; i < CEffectsWnd::kKindCount; ++i)
        if (!wnd.KindItem(i)->isHidden())
            codes << QString::number(wnd.KindItem(i)->data(Qt::UserRole).toInt());
    return codes.join(QLatin1Char(','));
}

} // namespace

class TestEffectsList : public QObject
{
    Q_OBJECT

private slots:
    void items();
    void shownKinds_data();
    void shownKinds();
    void editorGetsItsRoom_data();
    void editorGetsItsRoom();
};

void TestEffectsList::items()
{
    CEffectsRig rig;
    CEffectsWnd wnd;
    // The same width that editorGetsItsRoom expects again after an editor is closed.
    QCOMPARE(wnd.width(), 570);
    QCOMPARE(wnd.objectName(), QStringLiteral("CEffectsWndClass"));
    const QStringList texts = {"Gradient", "Sequencer", "Curve", "Pan / Tilt", "Matrix", "Animated", "Media", "Text"};
    for (int i = 0; i < CEffectsWnd::kKindCount; ++i) {
        QListWidgetItem *pItem = wnd.KindItem(i);
        QCOMPARE(pItem->text(), texts.at(i));
        QCOMPARE(pItem->data(Qt::UserRole).toInt(), kAllCodes.at(i));
        // Enabled and nothing else: an item can't be selected, edited or dragged.
        QCOMPARE(pItem->flags(), Qt::ItemIsEnabled);
        // No UpdateEffectsList has run yet, so not one kind is offered.
        QVERIFY(pItem->isHidden());
        // A missing image would give a null pixmap; the message names the item concerned.
        QVERIFY2(!pItem->icon().pixmap(49, 49).isNull(), qPrintable(texts.at(i)));
    }
    QCOMPARE(wnd.KindsList()->viewMode(), QListView::IconMode);
    QCOMPARE(wnd.KindsList()->iconSize(), QSize(49, 49));
    QVERIFY(wnd.GenerateButton()->isHidden());
}

void TestEffectsList::shownKinds_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("testRows");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<bool>("matrix");

    QTest::newRow("dimmer-only fixtures") << int(kDimmers) << true << "1,2,3" << true << false;
    QTest::newRow("rgb fixtures") << int(kRgb) << true << "1,2,3" << false << false;
    // Heads with no colour channels lose the gradient and the sequencer but keep the curve and
    // gain pan / tilt.
    QTest::newRow("moving heads") << int(kMovingHeads) << true << "3,4" << false << false;
    QTest::newRow("one whole colour matrix") << int(kWholeMatrix) << true << "1,2,3,10,11,12,13" << false << true;
    // The matrix kinds need exactly one matrix and nothing beside it, so this row and the next
    // fall back to the list for plain RGB fixtures.
    QTest::newRow("two matrices") << int(kTwoMatrices) << true << "1,2,3" << false << false;
    QTest::newRow("matrix plus a loose fixture") << int(kMatrixAndLoose) << true << "1,2,3" << false << false;
    QTest::newRow("no current scene") << int(kNoScene) << true << "" << false << false;
    // The same selection as the whole matrix row but without test editors, so the built-in editors
    // must yield the same list.
    QTest::newRow("built-in rows only") << int(kWholeMatrix) << false << "1,2,3,10,11,12,13" << false << true;
}

void TestEffectsList::shownKinds()
{
    QFETCH(int, selection);
    QFETCH(bool, testRows);
    QFETCH(QString, shown);
    QFETCH(bool, grey);
    QFETCH(bool, matrix);

    CEffectsRig rig;
    if (testRows)
        CEffectsRig::AddTestEditors(kAllCodes);
    CShowBuilder &b = rig.Builder();
    if (selection != kNoScene)
        rig.rig.Scene(QStringLiteral("S"));
    CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
    switch (selection) {
    case kDimmers: {
        CProfile *pDimmers = b.Profile(QStringLiteral("beams=2 7@0{4:0-255} 7@1{4:0-255}"));
        rig.Select({b.Patch(pDimmers, 0, 0), b.Patch(pDimmers, 0, 2)});
        break;
    }
    case kRgb:
    // Shares the RGB selection, so an empty list can only come from the missing scene.
    case kNoScene:
        rig.Select({b.Patch(pRgb, 0, 0), b.Patch(pRgb, 0, 3)});
        break;
    case kMovingHeads: {
        CProfile *pHead = b.Profile(QStringLiteral("1 2"));
        rig.Select({b.Patch(pHead, 0, 0), b.Patch(pHead, 0, 2)});
        break;
    }
    case kWholeMatrix: {
        CFixtureMatrix *pMatrix = b.Matrix(pRgb, 2, 2, 0, 0);
        rig.Select(pMatrix->fixtures, pMatrix);
        break;
    }
    case kTwoMatrices: {
        CFixtureMatrix *pFirst = b.Matrix(pRgb, 2, 1, 0, 0);
        // Two cells of three channels take 6 channels, so 30 keeps the second matrix clear of the
        // first.
        CFixtureMatrix *pSecond = b.Matrix(pRgb, 2, 1, 0, 30);
        rig.Select(pFirst->fixtures + pSecond->fixtures, pFirst);
        // Select takes a single matrix, so the second is added to the show's list by hand.
        rig.Show().selectedMatrices.append(pSecond);
        break;
    }
    case kMatrixAndLoose: {
        CFixtureMatrix *pMatrix = b.Matrix(pRgb, 2, 1, 0, 0);
        rig.Select(pMatrix->fixtures + QList<CFixture *>{b.Patch(pRgb, 0, 60)}, pMatrix);
        break;
    }
    }

    CEffectsWnd wnd;
    wnd.UpdateEffectsList();
    QCOMPARE(ShownCodes(wnd), shown);
    QCOMPARE(wnd.IsGrey(), grey);
    QCOMPARE(wnd.SelectedMatrix() != nullptr, matrix);
}

void TestEffectsList::editorGetsItsRoom_data()
{
    QTest::addColumn<QSize>("editor");
    QTest::addColumn<bool>("whole");

    // The window is 600 high and the upper widget keeps 100, which leaves less than 500 for the
    // pane. An editor 400 high fits whole; one 580 high needs a vertical scroll bar.
    QTest::newRow("wider and taller than the pane") << QSize(700, 400) << true;
    QTest::newRow("narrow, taller than the window") << QSize(300, 580) << false;
}

// The pane, under a list pane in a vertical splitter as in the main
// window, widens to the editor and takes the height the list can spare;
// closing the editor gives both back.
void TestEffectsList::editorGetsItsRoom()
{
    QFETCH(QSize, editor);
    QFETCH(bool, whole);

    CEffectsRig rig;
    // The size is captured by value, because the creator stays registered after this test's locals
    // are gone.
    CEffectEditorFactory::SetCreator(kEffectTrichro, [editor](CEffectGenerator *pGenerator, CFixtureMatrix *,
                                                              CColorPicker *, bool bGrey, QWidget *pParent) {
        auto *pEditor = new CTestEffectWnd(kEffectTrichro, pGenerator, bGrey, pParent);
        pEditor->setMinimumSize(editor);
        return static_cast<CEffectWnd *>(pEditor);
    });
    rig.rig.Scene(QStringLiteral("S"));
    CProfile *pRgb = rig.Builder().Profile(QStringLiteral("25 26 27"));
    rig.Select({rig.Builder().Patch(pRgb, 0, 0)});

    QSplitter splitter(Qt::Vertical);
    // Both panes are created with new and no parent: addWidget makes them children of the
    // splitter, which deletes them.
    auto *pAbove = new QWidget;
    pAbove->setMinimumHeight(100);
    splitter.addWidget(pAbove);
    auto *pWnd = new CEffectsWnd;
    splitter.addWidget(pWnd);
    splitter.resize(1000, 600);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    const int nTotal = splitter.sizes().at(0) + splitter.sizes().at(1);
    // The pane starts at 150, too low for either editor, so it has to grow.
    splitter.setSizes({nTotal - 150, 150});
    // Read back after setSizes, as the splitter may adjust the sizes it was given.
    const QList<int> before = splitter.sizes();

    pWnd->UpdateEffectsList();
    pWnd->OnSelChanged(pWnd->ItemOfCode(kEffectTrichro));
    QVERIFY(pWnd->Editor());
    // Runs the event loop so that pending layout work is done before sizes are compared.
    QTest::qWait(20);
    auto *pArea = pWnd->findChild<QScrollArea *>();
    // The 700 wide editor widens the pane to 700 plus both frame edges; the 300 wide one leaves it
    // at 570.
    QCOMPARE(pWnd->width(), std::max(570, editor.width() + 2 * pArea->frameWidth()));
    QVERIFY(!pArea->horizontalScrollBar()->isVisible());
    QCOMPARE(!pArea->verticalScrollBar()->isVisible(), whole);
    // The list above keeps at least its own minimum.
    QVERIFY(splitter.sizes().at(0) >= 100);
    QVERIFY(splitter.sizes().at(1) > before.at(1));
    QVERIFY(pWnd->GenerateButton()->isVisible());

    pWnd->OnClose();
    QCOMPARE(pWnd->width(), 570);
    QCOMPARE(splitter.sizes(), before);
}

QTEST_MAIN(TestEffectsList)
#include "tst_effectslist.moc"

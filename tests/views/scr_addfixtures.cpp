/*
 * Runs the add-fixtures command with a scripted answer in place of a user, then checks the show,
 * the layout and the pixels of a screenshot. The answer fills the dialog's patch lists by hand and
 * accepts; AddFixtures() turns them into fixtures and a matrix, which the window lays out once
 * shown. The answer must be in place before the command runs, since the dialog opens inside it.
 */
#include <QTemporaryDir>
#include <QTest>

#include "enginerig.h"
#include "fixture_ui/addfixturesdlg.h"
#include "fixture_ui/fixtureuipanes.h"
#include "fixture_ui/patchtab.h"
#include "model/fixture/fixturematrix.h"
#include "model/patch/patchrecords.h"
#include "recordingmainwindow.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "settings/settings.h"
#include "views/fixtureitem.h"
#include "views/fixtureswnd.h"
#include "views/fixturesview.h"
#include "views/matrixitem.h"

// The fixtures window after the add-fixtures dialog patched four RGB
// fixtures and a 3 x 2 matrix into an empty show: the fixtures in rows from
// the top-left corner, the matrix beside them.

class ScrAddFixtures : public QObject
{
    Q_OBJECT

private slots:
    void afterAdd();
};

void ScrAddFixtures::afterAdd()
{
    QTemporaryDir dir;
    CSettings settings(dir.filePath(QStringLiteral("ZIR.ini")));
    // The shared settings point to a file in a temporary folder, so the user's own settings can't
    // affect the picture. The pointer is to a local object and is cleared at the end of the test.
    SetSettingsInstance(&settings);
    CRecordingMainWindow main;
    CEngineRig rig;
    main.AttachTo(rig.show);
    RegisterFixtureUiPanes(main.PaneFactory());
    CScriptedPrompts prompts;
    CProfile *pRgb = rig.builder.Profile(QStringLiteral("25 26 27"));

    CFixturesWnd wnd;
    wnd.setWindowFlag(Qt::FramelessWindowHint);
    wnd.resize(700, 460);
    wnd.LoadShow();
    prompts.AnswerExec(QString(), [&](QDialog &dialog) {
        auto *pDlg = qobject_cast<CAddFixturesDlg *>(&dialog);
        if (!pDlg)
            return int(QDialog::Rejected);
        QList<CPatchItem *> &items = pDlg->PatchTab()->Items();
        for (int i = 0; i < 4; ++i) {
            // Three channels each, so the fixtures start at 0, 3, 6 and 9, and the matrix members
            // follow from 12 without overlap.
            auto *pItem = new CPatchItem(pRgb, 0, 3 * i, -1);
            pItem->nId = i + 1;
            items.append(pItem);
        }
        // Without its matrix editor the tab offers no way to add an entry;
        // the entry joins its list and is owned by the tab from then on.
        const_cast<QList<CPatchMatrix *> &>(pDlg->PatchTab()->PatchMatrices()).append([&] {
            auto *pEntry = new CPatchMatrix(pRgb, 3, 2);
            pEntry->nIndex = 1;
            for (int k = 0; k < 6; ++k) {
                auto *pMember = new CPatchItem(pRgb, 0, 12 + 3 * k, 1);
                pMember->nId = 10 + k;
                // Members go into the tab's list as well as the matrix entry, which is why 4 + 6 =
                // 10 fixtures are expected.
                items.append(pMember);
                pEntry->items.append(pMember);
                // Cells are filled row by row in the same order as the items: k = 4 is column 1,
                // row 1, at (20, 20).
                pEntry->cells.append(QRect(20 * (k % 3), 20 * (k / 3), 20, 20));
            }
            return pEntry;
        }());
        return int(QDialog::Accepted);
    });
    wnd.AddFixtures();
    QCOMPARE(rig.show.fixtures.size(), 10);
    QCOMPARE(rig.show.matrices.size(), 1);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wnd));

    // Item positions are relative to the view, but the screenshot covers the whole window.
    auto at = [&](const QPoint &pt) { return wnd.View()->mapTo(&wnd, pt); };
    const QRect first = wnd.View()->Items().at(0)->rect;
    QCOMPARE(first.topLeft(), QPoint(20, 20));
    const QRect matrix = wnd.View()->MatrixItems().at(0)->rect;
    QCOMPARE(matrix.top(), 20);
    QVERIFY(matrix.left() > wnd.View()->Items().at(1)->rect.right());

    const QImage image = GdScreenShot(&wnd, QStringLiteral("after-add"));
    QCOMPARE(image.pixelColor(at(first.topLeft() + QPoint(3, 3))), QColor(138, 168, 228));
    QCOMPARE(image.pixelColor(at(matrix.topLeft() + QPoint(3, 3))), QColor(138, 168, 228));
    SetSettingsInstance(nullptr);
}

QTEST_MAIN(ScrAddFixtures)
#include "scr_addfixtures.moc"

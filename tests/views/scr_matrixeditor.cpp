#include <QTest>

#include <memory>

#include "model/show/show.h"
#include "model/tradtable.h"
#include "profilebuilder.h"
#include "recordingmainwindow.h"
#include "screenshot.h"
#include "views/fixtureshape.h"
#include "views/matrixdlg.h"
#include "views/matrixwnd.h"

// The matrix editor on a real screen: twelve fixtures of a four-beam bar in
// the fixture style, one cell selected in select mode, the order tool bars
// and the one-fixture preview.

class ScrMatrixEditor : public QObject
{
    Q_OBJECT

private slots:
    void editor();
};

void ScrMatrixEditor::editor()
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
    CShow show;
    CRecordingMainWindow main;
    main.rcDialogArea = QRect(0, 0, 1280, 1024);
    std::unique_ptr<CProfile> pProfile = CProfileBuilder::FromLayout(
        QStringLiteral("beams=4 25@0 26@0 27@0 25@1 26@1 27@1 25@2 26@2 27@2 25@3 26@3 27@3"));
    CMatrixDlg dlg(pProfile.get(), 0, 0, 3, 3, 12);
    dlg.Zoom();
    dlg.SelectMode();
    CMatrixWnd *pGrid = dlg.Grid();
    pGrid->SetSelection({4});
    dlg.OnMatrixSelChanged();
    QCOMPARE(pGrid->ZoomStyle(), 1);

    const QImage image = GdScreenShot(&dlg, QStringLiteral("matrix-editor"));
    QVERIFY(!image.isNull());
    // A point inside the third beam, clear of the outlines and the label.
    CFixtureShape shape;
    shape.Init(pProfile->nShapeType, 0, pProfile.get(), 20, 20);
    const QPoint inBeam = shape.beamRects.at(2).center() - pProfile->GetBeamsRect(20, 20).topLeft();
    const QPoint selected = pGrid->mapTo(&dlg, pGrid->Position(4).topLeft() + inBeam);
    const QPoint plain = pGrid->mapTo(&dlg, pGrid->Position(0).topLeft() + inBeam);
    QCOMPARE(image.pixelColor(selected), QColor(247, 182, 131));
    QCOMPARE(image.pixelColor(plain), QColor(138, 168, 228));
    QVERIFY(dlg.RemoveAction()->isEnabled());
}

QTEST_MAIN(ScrMatrixEditor)
#include "scr_matrixeditor.moc"

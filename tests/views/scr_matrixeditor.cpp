#include <QLabel>
#include <QSpinBox>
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
    void pastTheUniverse();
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

// A 50 x 10 matrix of four-channel fixtures from channel 1: the editor says
// before Ok that 372 of them go on in the next universes, in full, above
// the grid.
void ScrMatrixEditor::pastTheUniverse()
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
    CShow show;
    CRecordingMainWindow main;
    main.rcDialogArea = QRect(0, 0, 1280, 1024);
    std::unique_ptr<CProfile> pProfile = CProfileBuilder::FromLayout(QStringLiteral("7 25 26 27"));
    CMatrixDlg dlg(pProfile.get(), 0, 0, 1, 1, 600);
    dlg.WidthBox()->setValue(50);
    dlg.HeightBox()->setValue(10);
    QLabel *pNotice = dlg.UniverseNotice();
    QCOMPARE(pNotice->text(), GetTradString(kTextMatrixPastUniverse).arg(1).arg(372));

    const QImage image = GdScreenShot(&dlg, QStringLiteral("matrix-editor-past-universe"));
    QVERIFY(!image.isNull());
    QVERIFY(pNotice->isVisible());
    const QRect area(pNotice->mapTo(&dlg, QPoint(0, 0)), pNotice->size());
    QVERIFY(dlg.rect().contains(area));
    // The whole text fits the label, and the label shows it: red text on the
    // dialog's background.
    QVERIFY(pNotice->width() >= pNotice->sizeHint().width());
    bool bRed = false;
    for (int y = area.top(); y <= area.bottom() && !bRed; ++y) {
        for (int x = area.left(); x <= area.right() && !bRed; ++x) {
            const QColor colour = image.pixelColor(x, y);
            bRed = colour.red() > 150 && colour.green() < 120 && colour.blue() < 120;
        }
    }
    QVERIFY(bRed);
}

QTEST_MAIN(ScrMatrixEditor)
#include "scr_matrixeditor.moc"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstring>
#include <memory>

#include "widgets/panes/standinwnd.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/show.h"
#include "recordingmainwindow.h"
#include "sampleplan.h"
#include "settings/settings.h"
#include "views/fixturesview.h"
#include "showtestpeer.h"

// From work bytes to pixels: a plan of every colour kind is painted with
// levels into an image and each beam's centre pixel read back, once as the
// fixtures window shows the live output and once while a colour effect of
// 50 % intensity is edited (fixtures that draw full colours double).

namespace {

// Where each fixture stands; a beam's centre is 10 units into its cell.
const QPoint kRgb(0, 0), kCmy(100, 0), kRgbw(200, 0), kDimmer(300, 0), kColourDimmer(400, 0), kEdge(500, 0);
const QPoint kBar(0, 100), kMatrix(200, 100);

QPoint BeamCentre(const QPoint &item, int nBeam)
{
    return item + QPoint(10 + 20 * nBeam, 10);
}

} // namespace

class TestLiveColours : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void beamColours_data();
    void beamColours();

private:
    std::unique_ptr<CShow> m_pShow;
};

void TestLiveColours::initTestCase()
{
    m_pShow = std::make_unique<CShow>();
}

void TestLiveColours::beamColours_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("live");
    QTest::addColumn<QColor>("effect"); // while a 50 % colour effect is edited

    QTest::newRow("RGB") << BeamCentre(kRgb, 0) << QColor(255, 128, 0) << QColor(255, 255, 0);
    QTest::newRow("CMY") << BeamCentre(kCmy, 0) << QColor(255, 0, 127) << QColor(255, 0, 254);
    QTest::newRow("RGBW with its white") << BeamCentre(kRgbw, 0) << QColor(135, 67, 67) << QColor(255, 134, 134);
    QTest::newRow("dimmer preset") << BeamCentre(kDimmer, 0) << QColor(200, 200, 200) << QColor(255, 255, 255);
    QTest::newRow("colour dimmer") << BeamCentre(kColourDimmer, 0) << QColor(128, 128, 126) << QColor(255, 255, 252);
    QTest::newRow("per-beam bar, beam 0") << BeamCentre(kBar, 0) << QColor(255, 0, 0) << QColor(255, 0, 0);
    QTest::newRow("per-beam bar, beam 1") << BeamCentre(kBar, 1) << QColor(0, 100, 0) << QColor(0, 200, 0);
    QTest::newRow("per-beam bar, beam 2") << BeamCentre(kBar, 2) << QColor(0, 0, 255) << QColor(0, 0, 255);
    QTest::newRow("per-beam bar, beam 3 at level 0") << BeamCentre(kBar, 3) << QColor(0, 0, 0) << QColor(0, 0, 0);
    QTest::newRow("patched at 510: missing channels read 0")
        << BeamCentre(kEdge, 0) << QColor(225, 112, 0) << QColor(255, 224, 0);
    QTest::newRow("matrix without full colours keeps its levels")
        << BeamCentre(kMatrix, 1) << QColor(60, 0, 90) << QColor(60, 0, 90);
}

void TestLiveColours::beamColours()
{
    QFETCH(QPoint, pixel);
    QFETCH(QColor, live);
    QFETCH(QColor, effect);

    m_pShow->Clear();
    CShowTestPeer::SetFixturesWindowLocked(*m_pShow, false);
    CFixturesView view(false, 1.0f);
    CSamplePlan plan(*m_pShow, view);
    CShowBuilder &b = plan.builder;
    plan.Place(b.Patch(QStringLiteral("25 26 27"), 0, 0), kRgb);
    plan.Place(b.Patch(QStringLiteral("28 29 30"), 0, 10), kCmy);
    plan.Place(b.Patch(QStringLiteral("25 26 27 31"), 0, 20), kRgbw);
    plan.Place(b.Patch(QStringLiteral("7{4:0-255}"), 0, 30), kDimmer);
    CFixture *pColourDimmer = b.Patch(QStringLiteral("32"), 0, 40);
    pColourDimmer->pProfile->GetModeChannel(0)->colorMin = QColor(0, 0, 255);
    pColourDimmer->pProfile->GetModeChannel(0)->colorMax = QColor(255, 255, 0);
    plan.Place(pColourDimmer, kColourDimmer);
    plan.Place(b.Patch(QStringLiteral("beams=4 25@0 26@0 27@0 25@1 26@1 27@1 25@2 26@2 27@2 25@3 26@3 27@3"), 0, 50),
               kBar);
    plan.Place(b.Patch(QStringLiteral("25 26 27 31"), 0, 510), kEdge);
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), 2, 1, 2, 0);
    plan.Place(pMatrix, kMatrix);
    for (CFixture *pFixture : std::as_const(m_pShow->fixtures))
        pFixture->bDrawFull = pFixture->nMatrixId < 0;

    for (int u = 0; u < 3; ++u)
        std::memset(m_pShow->WorkBuffer(u), 0, CShow::kUniverseSize);
    const QList<QPair<int, int>> levels{
        {0, 255},   {1, 128},   {2, 0},              // RGB
        {10, 0},    {11, 255},  {12, 128},           // CMY
        {20, 100},  {21, 0},    {22, 0},   {23, 60}, // RGBW
        {30, 200},                                   // dimmer
        {40, 128},                                   // colour dimmer
        {50, 255},  {54, 100},  {58, 255},           // the bar's beams 0-2
        {510, 200}, {511, 100},                      // the fixture at the universe's end
    };
    unsigned char *pWork = m_pShow->WorkBuffer(0);
    for (const auto &level : levels)
        pWork[level.first] = static_cast<unsigned char>(level.second);
    // What a fixture reaching past channel 512 must not read as its own.
    std::memset(m_pShow->WorkBuffer(1), 255, CShow::kUniverseSize);
    unsigned char *pPixels = m_pShow->WorkBuffer(2);
    pPixels[3] = 60;
    pPixels[5] = 90;

    // The live output, as the fixtures window shows it while a scene plays.
    view.SetLive(true);
    QImage image(view.size(), QImage::Format_RGB32);
    view.render(&image);
    QCOMPARE(image.pixelColor(pixel), live);

    // A colour effect of 50 % is edited: the fixtures window is locked, the
    // draw-colours setting is on and the effects pane tells the intensity.
    CSettings settings(QStringLiteral("unused.ini"));
    settings.bDrawColors2D = true;
    SetSettingsInstance(&settings);
    QWidget panes;
    CRecordingMainWindow mainWindow;
    mainWindow.CreateStandInPanes(&panes);
    auto *pEffects = dynamic_cast<CStandInWnd *>(mainWindow.pEffectsWnd);
    QVERIFY(pEffects);
    pEffects->SetColorEffectIntensity(50);
    CShowTestPeer::SetFixturesWindowLocked(*m_pShow, true);
    view.SetLive(false);
    view.render(&image);
    SetSettingsInstance(nullptr);
    CShowTestPeer::SetFixturesWindowLocked(*m_pShow, false);
    QCOMPARE(image.pixelColor(pixel), effect);
}

QTEST_MAIN(TestLiveColours)
#include "tst_livecolours.moc"

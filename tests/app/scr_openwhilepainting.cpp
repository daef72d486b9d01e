#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/gdproject.h"
#include "mainwindowrig.h"
#include "model/file/projectopen.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "model/xml/xmlfile.h"
#include "projectfiles.h"
#include "screenshot.h"
#include "showsource.h"
#include "views/fixturesview.h"
#include "widgets/gdsplashscreen.h"
#include "widgets/panes/ifixtureswnd.h"

// Opening a project that cannot be used while the main window shows four
// patched pars: the window repaints, and the fixtures view is hovered, while
// the message waits and while the universe question is asked. Every paint
// and every hover tip then must find a show that exists (the sanitizer
// build fails on a freed fixture).

namespace {

// Four three-channel pars, the last one on nLastUniverse at nLastAddress,
// spread over the view so that the hovers meet them.
QByteArray FourPars(int nLastUniverse, int nLastAddress = 9)
{
    QString strFixtures;
    for (int i = 0; i < 4; ++i) {
        strFixtures += QStringLiteral("<GDFixture GDName=\"Par %1\" GDId=\"%1\" GDUniverse=\"%2\" GDAddress=\"%3\" "
                                      "GDPosX=\"%4\" GDPosY=\"%5\"/>")
                           .arg(i + 1)
                           .arg(i == 3 ? nLastUniverse : 0)
                           .arg(i == 3 ? nLastAddress : i * 3)
                           .arg(40 + i * 90)
                           .arg(40 + (i % 2) * 60);
    }
    const QString strDoc = QStringLiteral("<GDFile Version=\"1.0\"><GDPatch><GDFixtures>"
                                          "<GDLibrary GDName=\"LED/Par.vxp\" GDMatrixId=\"-1\"><GDProfile>"
                                          "<GDProperties GDFixtPath=\"LED/Par.vxp\"/><GDModes GDNbMode=\"1\"><GDMode>"
                                          "<GDChannel GDChannelType=\"25\" GDChannelName=\"Red\"/>"
                                          "<GDChannel GDChannelType=\"26\" GDChannelName=\"Green\"/>"
                                          "<GDChannel GDChannelType=\"27\" GDChannelName=\"Blue\"/>"
                                          "</GDMode></GDModes></GDProfile></GDLibrary>") +
                           strFixtures + QStringLiteral("</GDFixtures></GDPatch></GDFile>");
    return EncodeProject(strDoc, CXmlFile::ModeCompressed);
}

} // namespace

class ScrOpenWhilePainting : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;
    int m_nPokes = 0;
    QList<int> m_fixturesSeen; // the show's fixtures at each poke
    QList<bool> m_drawnSeen;   // whether the fixtures view drew anything then

    GDProject &StartWithFourPars()
    {
        const QString strClub = m_pRig->env.FilePath(QStringLiteral("club.vx2"));
        if (!WriteBytes(strClub, FourPars(0)))
            qFatal("cannot write the project");
        GDProject &wnd = m_pRig->Start(strClub);
        wnd.resize(1100, 760);
        wnd.show();
        if (!QTest::qWaitForWindowExposed(&wnd))
            qFatal("the window was never shown");
        return wnd;
    }

    static QString ShotName(const QString &strMoment)
    {
        QString strTag = QString::fromLatin1(QTest::currentDataTag());
        strTag.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('\''));
        return QStringLiteral("openwhilepainting/%1_%2").arg(strMoment, strTag);
    }

    CFixturesView *View(GDProject &wnd)
    {
        IFixturesWnd *pPane = wnd.FixturesWnd();
        return pPane ? pPane->Widget()->findChild<CFixturesView *>() : nullptr;
    }

    // What a user does to the window while a message or a question shows:
    // it is uncovered (painted at once), and the mouse runs over the
    // fixtures with their tips.
    void Poke(GDProject &wnd, const QString &strShot)
    {
        ++m_nPokes;
        m_fixturesSeen.append(GetShow()->fixtures.size());
        wnd.repaint();
        if (CFixturesView *pView = View(wnd)) {
            pView->repaint();
            for (int y = 10; y < pView->height(); y += 30) {
                for (int x = 10; x < pView->width(); x += 30) {
                    const QPoint pt(x, y);
                    QTest::mouseMove(pView, pt);
                    QHelpEvent tip(QEvent::ToolTip, pt, pView->mapToGlobal(pt));
                    QApplication::sendEvent(pView, &tip);
                }
            }
        }
        CFixturesView *pView = View(wnd);
        m_drawnSeen.append(pView && ShowsFixtures(pView->grab().toImage()));
        if (m_nPokes == 1 && !strShot.isEmpty()) {
            GdScreenShot(&wnd, strShot);
            if (wnd.Splash())
                GdScreenShot(wnd.Splash(), strShot + QStringLiteral("_splash"));
        }
    }

    // The fixture boxes are the only bluish pixels of an empty view.
    static bool ShowsFixtures(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.blue() - colour.red() > 60)
                    return true;
            }
        }
        return false;
    }

private slots:
    void init()
    {
        m_pRig = std::make_unique<CMainWindowRig>();
        m_pRig->UseProgramPanes();
        m_nPokes = 0;
        m_fixturesSeen.clear();
        m_drawnSeen.clear();
    }
    void cleanup() { m_pRig.reset(); }

    void unreadableFileWhileTheViewsPaint_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("nSeen"); // the fixtures the windows show while the message waits
        QByteArray random(2000, 0);
        for (int i = 0; i < random.size(); ++i)
            random[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("random bytes") << random << 4;
        QTest::newRow("empty") << QByteArray() << 4;
        const QByteArray good = FourPars(0);
        QTest::newRow("cut-off project") << good.left(good.size() / 2) << 4;
        // Found only while loading: the windows were rebuilt on the emptied
        // show before the message.
        QTest::newRow("par past the universe's end") << FourPars(0, 511) << 0;
    }

    void unreadableFileWhileTheViewsPaint()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, nSeen);
        GDProject &wnd = StartWithFourPars();
        QCOMPARE(GetShow()->fixtures.size(), 4);
        CFixturesView *pView = View(wnd);
        QVERIFY(pView);
        const QString strOther = m_pRig->env.FilePath(QStringLiteral("other.vx2"));
        QVERIFY(WriteBytes(strOther, bytes));

        // A few rounds of the message's wait, each a full repaint and hover.
        const QString strOpening = QStringLiteral("Opening project");
        QTimer poke;
        poke.setInterval(0);
        connect(&poke, &QTimer::timeout, this, [&] {
            const CGDSplashScreen *pSplash = wnd.Splash();
            if (!pSplash || pSplash->Message().isEmpty() || pSplash->Message().startsWith(strOpening))
                return;
            Poke(wnd, ShotName(QStringLiteral("message")));
            if (m_nPokes >= 3)
                poke.stop();
        });
        poke.start();
        QVERIFY(!wnd.OpenProject(strOther));
        poke.stop();

        QVERIFY(m_nPokes > 0);
        for (int nAtPoke : std::as_const(m_fixturesSeen))
            QCOMPARE(nAtPoke, nSeen);
        // What the user saw under the message: the pars that still exist, or
        // the emptied view.
        for (bool bDrawn : std::as_const(m_drawnSeen))
            QCOMPARE(bDrawn, nSeen > 0);
        QVERIFY(wnd.IsUntitled());
        QCOMPARE(GetShow()->fixtures.size(), 0);
        wnd.repaint();
        const QImage after = GdScreenShot(&wnd, ShotName(QStringLiteral("after")));
        QVERIFY(!after.isNull());
        QVERIFY(!ShowsFixtures(pView->grab().toImage()));
    }

    void moreUniversesWhileTheViewsPaint_data()
    {
        QTest::addColumn<int>("eAnswer");
        QTest::newRow("no") << int(QMessageBox::No);
        QTest::newRow("yes") << int(QMessageBox::Yes);
    }

    void moreUniversesWhileTheViewsPaint()
    {
        QFETCH(int, eAnswer);
        GDProject &wnd = StartWithFourPars();
        QVERIFY(View(wnd));
        const QString strBig = m_pRig->env.FilePath(QStringLiteral("big.vx2"));
        QVERIFY(WriteBytes(strBig, FourPars(7)));
        m_pRig->prompts.AnswerMessage(GetTradString(kTextWarning), QMessageBox::StandardButton(eAnswer), [&] {
            Poke(wnd, ShotName(QStringLiteral("question")));
            Poke(wnd, QString());
        });

        QVERIFY(!wnd.OpenProject(strBig));
        QCOMPARE(m_nPokes, 2);
        QCOMPARE(m_fixturesSeen, (QList<int>{4, 4}));
        QCOMPARE(m_drawnSeen, (QList<bool>{true, true}));
        QCOMPARE(m_pRig->prompts.Questions().size(), 1);
        QVERIFY(m_pRig->prompts.Questions().constFirst().strText.startsWith(GetTradString(kTextTooManyUniverses)));
        // Untitled and empty afterwards, whatever the answer: the project
        // opens after the restart the answer asks for.
        QVERIFY(wnd.IsUntitled());
        QCOMPARE(GetShow()->fixtures.size(), 0);
        wnd.repaint();
    }
};

QTEST_MAIN(ScrOpenWhilePainting)
#include "scr_openwhilepainting.moc"

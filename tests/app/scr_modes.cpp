#include <QApplication>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "app/scenestabwidget.h"
#include "mainwindowrig.h"
#include "screenshot.h"

// Leaving stand-alone mode and Live mode gives back the window the user
// left: the same tabs, panes and toolbar, pixel for pixel.
class ScrModes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

    // Old working areas gone, a rebuilt area's panes shown (a layout shows
    // its new children from the event loop), no focus frame anywhere, then
    // the X screen.
    static QImage Shot(GDProject &wnd, const QString &strName)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (QWidget *pFocus = QApplication::focusWidget())
            pFocus->clearFocus();
        return GdScreenShot(&wnd, strName);
    }

private slots:
    void init() { m_pRig = std::make_unique<CMainWindowRig>(); }
    void cleanup() { m_pRig.reset(); }

    void standAloneRoundTrip()
    {
        GDProject &wnd = m_pRig->Start();
        wnd.resize(1024, 700);
        wnd.ScenesTabWidget()->setCurrentIndex(1);
        wnd.PresetsWnd()->SetScrollPos(40);
        wnd.ChannelsWnd()->SetScrollPos(300);
        const QImage before = Shot(wnd, QStringLiteral("modes-before-standalone"));
        QVERIFY(!before.isNull());

        wnd.StandAlone();
        QVERIFY(wnd.IsStandAloneMode());
        const QImage standAlone = Shot(wnd, QStringLiteral("modes-standalone"));
        QVERIFY(!standAlone.isNull());
        QVERIFY(standAlone != before);

        wnd.StandAlone();
        QVERIFY(!wnd.IsStandAloneMode());
        const QImage after = Shot(wnd, QStringLiteral("modes-after-standalone"));
        QCOMPARE(after.size(), before.size());
        QVERIFY(after == before);
        QCOMPARE(wnd.ScenesTabWidget()->currentIndex(), 1);
    }

    void liveRoundTrip()
    {
        GDProject &wnd = m_pRig->Start();
        wnd.resize(1024, 700);
        const QImage before = Shot(wnd, QStringLiteral("modes-before-live"));
        QVERIFY(!before.isNull());

        wnd.Live();
        QVERIFY(wnd.isHidden());
        wnd.EndLive();
        const QImage after = Shot(wnd, QStringLiteral("modes-after-live"));
        QCOMPARE(after.size(), before.size());
        QVERIFY(after == before);
    }
};

QTEST_MAIN(ScrModes)
#include "scr_modes.moc"

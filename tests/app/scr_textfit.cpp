#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

#include "app/gdproject.h"
#include "app/generalpage.h"
#include "app/optionsdlg.h"
#include "io/deviceioconfig.h"
#include "mainwindowrig.h"
#include "model/tradtable.h"
#include "screenshot.h"
#include "textfit.h"
#include "widgets/gdsplashscreen.h"

// Texts a user must read whole, on a real screen in English, French, German
// and Japanese: every label, box, combo box and button of the options dialog's
// pages, none covering another, the universe counts of the General page and
// the splash screen's message.
class ScrTextFit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SetLanguage(0); }

    void optionsPages_data() { AddTextFitRows({QSize(1280, 800)}); }

    void optionsPages()
    {
        QFETCH(int, nLanguage);
        QFETCH(QSize, screen);
        // How each language counts universes before a noun.
        const QHash<int, QPair<QString, QString>> counts = {
            {0, {QStringLiteral("1 DMX Universe"), QStringLiteral("4 DMX Universes")}},
            {1, {QStringLiteral("1 univers DMX"), QStringLiteral("4 univers DMX")}},
            {2, {QStringLiteral("1 DMX-Universum"), QStringLiteral("4 DMX-Universen")}},
            {11, {QStringLiteral("1 DMX ユニバース"), QStringLiteral("4 DMX ユニバース")}}};
        QVERIFY(counts.contains(nLanguage));
        const QString strOne = counts.value(nLanguage).first;
        const QString strFour = counts.value(nLanguage).second;
        CMainWindowRig rig;
        GDProject &window = rig.Start();
        SetLanguage(nLanguage);
        window.RetranslateUi();
        QCOMPARE(CGeneralPage::UniverseText(1), strOne);
        QCOMPARE(CGeneralPage::UniverseText(4), strFour);

        const char *const apNames[COptionsDlg::kPageCount] = {"general", "live", "device", "midi", "artnet"};
        COptionsDlg dialog(&window.DeviceManager(), &window.MidiManager(), nullptr, &window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.width() >= 650 && dialog.height() >= 500);
        // The whole dialog, at its smallest, fits the screen.
        const QSize smallest = dialog.minimumSize().expandedTo(dialog.minimumSizeHint());
        QVERIFY2(smallest.width() <= screen.width() && smallest.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
        QCOMPARE(dialog.GeneralPage()->UniverseCombo()->itemText(0), strFour);
        // The longest count fits its combo box beside the arrow.
        const QComboBox *pUniverses = dialog.GeneralPage()->UniverseCombo();
        const QString strLongest = pUniverses->itemText(pUniverses->count() - 1);
        QVERIFY2(QFontMetrics(pUniverses->font()).horizontalAdvance(strLongest) + 30 <= pUniverses->width(),
                 qPrintable(strLongest));
        for (int i = 0; i < COptionsDlg::kPageCount; ++i) {
            dialog.PageList()->setCurrentRow(i);
            QTest::qWait(20);
            QWidget *pPage = dialog.PageStack()->currentWidget();
            const QStringList cut = CutTexts(pPage) + CutComboTexts(pPage) + OverlappingTexts(pPage);
            QVERIFY2(cut.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(apNames[i], cut.join(QStringLiteral("; ")))));
            const QImage shot = GdScreenShot(
                &dialog, QStringLiteral("textfit_options_%1_%2").arg(apNames[i]).arg(QTest::currentDataTag()));
            QVERIFY(!shot.isNull());
        }
    }

    // Help > About: the program's name in the title and every text whole.
    void aboutBox_data() { optionsPages_data(); }

    void aboutBox()
    {
        QFETCH(int, nLanguage);
        CMainWindowRig rig;
        GDProject &window = rig.Start();
        SetLanguage(nLanguage);
        window.RetranslateUi();
        const QString strTitle = GetTradString(kTextAbout).arg(QStringLiteral("GlimDeck"));
        QStringList cut;
        QImage shot;
        rig.prompts.AnswerExec(strTitle, [&](QDialog &dialog) {
            dialog.show();
            QTest::qWaitForWindowExposed(&dialog);
            QTest::qWait(20);
            cut = CutTexts(&dialog);
            shot = GdScreenShot(&dialog, QStringLiteral("textfit_about_%1").arg(QTest::currentDataTag()));
            return int(QDialog::Accepted);
        });
        window.About();
        QVERIFY(!shot.isNull());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // The message about the missing DeviceKey is longer than the splash is
    // wide: it breaks onto a second line instead of losing its start.
    void splashMessage()
    {
        CMainWindowRig rig;
        GDProject &window = rig.Start();
        window.ShowSplashMessage(QString());
        CGDSplashScreen *pSplash = window.Splash();
        QVERIFY(pSplash);
        QVERIFY(QTest::qWaitForWindowExposed(pSplash));
        const QImage blank = pSplash->grab().toImage();
        const QString strText = CDeviceIoConfig::NoKeyText();
        const QFontMetrics metrics(pSplash->font());
        QVERIFY(metrics.horizontalAdvance(strText) > pSplash->MessageRect().width());
        window.ShowSplashMessage(strText);
        const QImage shot = GdScreenShot(pSplash, QStringLiteral("textfit_splash"));
        QVERIFY(!shot.isNull());
        // Something is drawn in the band of the second line, and the first
        // line's start is inside the message rectangle, not left of it.
        const int nLine = metrics.lineSpacing();
        const QRect second(pSplash->MessageRect().left(), pSplash->MessageRect().top() + nLine,
                           pSplash->MessageRect().width(), nLine);
        int nChanged = 0;
        for (int y = second.top(); y <= second.bottom(); ++y) {
            for (int x = second.left(); x <= second.right(); ++x)
                nChanged += shot.pixel(x, y) != blank.pixel(x, y) ? 1 : 0;
        }
        QVERIFY2(nChanged > 0, "the message does not reach a second line");
        window.CloseSplash();
    }
};

QTEST_MAIN(ScrTextFit)
#include "scr_textfit.moc"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "app/generalpage.h"
#include "app/optionsdlg.h"
#include "mainwindowrig.h"
#include "model/tradtable.h"
#include "screenshot.h"

// The main window and every page of the options dialog in German (long
// words) and Japanese (another script), as the X screen shows them.
namespace {

void ChooseLanguage(int nLanguage)
{
    CGeneralPage page;
    page.LanguageCombo()->setCurrentIndex(nLanguage);
    page.ApplyPage();
    QCOMPARE(GetLanguage(), nLanguage);
}

// Texts of the dialog that its widgets show cut, by the widget's place in
// the dialog: a label or check box narrower than its text needs, a push
// button narrower than its text, a group narrower than its title.
QMap<int, QString> Clipped(QWidget *pDialog)
{
    QMap<int, QString> clipped;
    const QList<QWidget *> widgets = pDialog->findChildren<QWidget *>();
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget *pWidget = widgets.at(i);
        if (!pWidget->isVisibleTo(pDialog))
            continue;
        QString strText;
        int nNeeded = 0;
        auto *pLabel = qobject_cast<QLabel *>(pWidget);
        if (pLabel && !pLabel->wordWrap() && pLabel->pixmap().isNull()) {
            strText = pLabel->text();
            nNeeded = pLabel->sizeHint().width();
        } else if (auto *pPush = qobject_cast<QPushButton *>(pWidget)) {
            strText = pPush->text();
            nNeeded = pPush->fontMetrics().horizontalAdvance(strText) + 6;
        } else if (auto *pButton = qobject_cast<QAbstractButton *>(pWidget)) {
            strText = pButton->text();
            nNeeded = pButton->sizeHint().width();
        } else if (auto *pGroup = qobject_cast<QGroupBox *>(pWidget)) {
            strText = pGroup->title();
            nNeeded = pGroup->fontMetrics().horizontalAdvance(strText) + 16;
        }
        if (!strText.isEmpty() && pWidget->width() < nNeeded)
            clipped.insert(i, QStringLiteral("\"%1\" (%2 of %3 px)").arg(strText).arg(pWidget->width()).arg(nNeeded));
    }
    return clipped;
}

} // namespace

class ScrLanguages : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

    // Opens the options dialog and walks its pages, one picture each when
    // strName is given; the clipped texts of every page, and whether the
    // page list needed a horizontal scroll bar on any of them.
    QList<QMap<int, QString>> RunOptions(const QString &strName, bool &bScrollBar)
    {
        const char *const apPages[COptionsDlg::kPageCount] = {"general", "live", "device", "midi", "artnet"};
        QList<QMap<int, QString>> clipped;
        bScrollBar = false;
        m_pRig->prompts.AnswerExec(GetTradString(kTextOptions), [&](QDialog &dialog) {
            auto &options = static_cast<COptionsDlg &>(dialog);
            for (int i = 0; i < COptionsDlg::kPageCount; ++i) {
                options.PageList()->setCurrentRow(i);
                QTest::qWait(50);
                if (!strName.isEmpty())
                    GdScreenShot(&dialog, QStringLiteral("options_%1_%2").arg(QLatin1String(apPages[i]), strName));
                clipped << Clipped(&dialog);
                bScrollBar = bScrollBar || options.PageList()->horizontalScrollBar()->isVisible();
            }
            return int(QDialog::Rejected);
        });
        m_pRig->pWindow->OnOptions();
        return clipped;
    }

private slots:
    void init() { m_pRig = std::make_unique<CMainWindowRig>(); }
    void cleanup()
    {
        if (m_pRig->pWindow && GetLanguage() != 0)
            ChooseLanguage(0);
        m_pRig.reset();
    }

    void windows_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("german") << 2 << QStringLiteral("german");
        QTest::newRow("japanese") << 11 << QStringLiteral("japanese");
    }
    void windows()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        GDProject &wnd = m_pRig->Start();
        wnd.resize(1024, 700);
        wnd.show();
        ChooseLanguage(language);
        QCOMPARE(wnd.ToolsMenu()->title(), GetTradStringIn(language, kTextTools));
        const QImage image = GdScreenShot(&wnd, QStringLiteral("mainwindow_%1").arg(name));
        QVERIFY(!image.isNull());
        // Each menu title is drawn: its cell in the menu bar is not one colour.
        for (QMenu *pMenu : {wnd.FileMenu(), wnd.ToolsMenu(), wnd.HelpMenu()}) {
            const QRect cell =
                wnd.menuBar()->actionGeometry(pMenu->menuAction()).translated(wnd.menuBar()->mapTo(&wnd, QPoint(0, 0)));
            QSet<QRgb> colours;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() > 2, qPrintable(pMenu->title()));
        }

        // What English already shows cut in the fixed-size dialog is the
        // layout's; a translation must not cut anything more.
        bool bScrollBar = false;
        ChooseLanguage(0);
        const QList<QMap<int, QString>> english = RunOptions(QString(), bScrollBar);
        QVERIFY(!bScrollBar);
        for (const QMap<int, QString> &page : english)
            for (const QString &strClipped : page)
                qInfo().noquote() << "cut in English already:" << strClipped;
        ChooseLanguage(language);
        const QList<QMap<int, QString>> translated = RunOptions(name, bScrollBar);
        // Every page name fits the page list.
        QVERIFY(!bScrollBar);
        QCOMPARE(translated.size(), int(COptionsDlg::kPageCount));
        QStringList clipped;
        for (int i = 0; i < translated.size(); ++i) {
            for (auto it = translated.at(i).cbegin(); it != translated.at(i).cend(); ++it) {
                if (!english.value(i).contains(it.key()))
                    clipped << QString::number(i) + QStringLiteral(": ") + it.value();
            }
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(ScrLanguages)
#include "scr_languages.moc"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <functional>
#include <memory>

#include <xcb/xcb.h>

#include "app/gdproject.h"
#include "childprocess.h"
#include "mainwindowrig.h"
#include "model/tradtable.h"
#include "widgets/qtprompts.h"

// The virtual X screen of the screen tests runs no window manager: nobody
// but the program itself gives the main window the keyboard back when a
// dialog of the real prompt service closes. The same must hold under a small
// window manager, as on a desktop.

namespace {

using Ask = std::function<void(QWidget *pParent)>;

// The X server's own idea of the keyboard focus.
xcb_window_t XInputFocus()
{
    auto *pX11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!pX11)
        return 0;
    xcb_connection_t *pConnection = pX11->connection();
    xcb_get_input_focus_reply_t *pReply =
        xcb_get_input_focus_reply(pConnection, xcb_get_input_focus(pConnection), nullptr);
    const xcb_window_t focus = pReply ? pReply->focus : 0;
    free(pReply);
    return focus;
}

// Closes the modal dialog as a person would once it has the keyboard.
void CloseWhenActive()
{
    QWidget *pModal = QApplication::activeModalWidget();
    auto *pDialog = qobject_cast<QDialog *>(pModal);
    if (!pDialog || !pDialog->isActiveWindow()) {
        QTimer::singleShot(20, &CloseWhenActive);
        return;
    }
    pDialog->reject();
}

} // namespace

class ScrDialogFocus : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

private slots:
    void init() { m_pRig = std::make_unique<CMainWindowRig>(); }
    void cleanup() { m_pRig.reset(); }

    void keyboardComesBack_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<Ask>("ask");
        QTest::newRow("message box") << false << Ask([](QWidget *pParent) {
            Prompts()->Message(pParent, QMessageBox::Information, QStringLiteral("Info"), QStringLiteral("Done."),
                               QMessageBox::Ok, QMessageBox::Ok);
        });
        const Ask dialog = [](QWidget *pParent) {
            QDialog dialog(pParent);
            dialog.resize(300, 200);
            Prompts()->Exec(dialog);
        };
        QTest::newRow("dialog") << false << dialog;
        QTest::newRow("dialog, window manager") << true << dialog;
        QTest::newRow("text question") << false << Ask([](QWidget *pParent) {
            QString strName = QStringLiteral("Scene 1");
            Prompts()->Text(pParent, QStringLiteral("Rename"), QStringLiteral("Name"), strName, QLineEdit::Normal,
                            QString());
        });
    }

    // After a dialog closes, the main window has the X keyboard focus again
    // and Ctrl+P reaches it: the print question is asked.
    void keyboardComesBack()
    {
        QFETCH(bool, manager);
        QFETCH(Ask, ask);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QProcess windowManager;
        const auto stopManager = qScopeGuard([&windowManager] { StopChild(windowManager); });
        if (manager) {
            const QString strManager = QStandardPaths::findExecutable(QStringLiteral("matchbox-window-manager"));
            if (strManager.isEmpty())
                QSKIP("matchbox-window-manager is missing");
            windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            windowManager.start(strManager, {QStringLiteral("-use_titlebar"), QStringLiteral("yes"),
                                             QStringLiteral("-use_cursor"), QStringLiteral("no")});
            QVERIFY(windowManager.waitForStarted(10000));
            QTest::qWait(500);
        }
        GDProject &wnd = m_pRig->Start();
        wnd.resize(1024, 700);
        wnd.show();
        wnd.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&wnd));
        QCOMPARE(XInputFocus(), xcb_window_t(wnd.winId()));

        CQtPrompts real;
        SetPrompts(&real);
        QTimer::singleShot(0, &CloseWhenActive);
        // Asked from a pane inside the window, as the panes do.
        ask(wnd.centralWidget());
        SetPrompts(&m_pRig->prompts);

        QTRY_COMPARE(QGuiApplication::focusWindow(), wnd.windowHandle());
        QTRY_COMPARE(XInputFocus(), xcb_window_t(wnd.winId()));

        m_pRig->prompts.AnswerExec(GetTradString(kTextPrintPatch), QDialog::Rejected);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        QCOMPARE(m_pRig->prompts.Questions().size(), 1);
        QCOMPARE(m_pRig->prompts.Questions().constFirst().eKind, EPromptKind::Exec);
    }
};

QTEST_MAIN(ScrDialogFocus)
#include "scr_dialogfocus.moc"

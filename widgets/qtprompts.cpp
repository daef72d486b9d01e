#include "widgets/qtprompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDrag>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QPointer>

#include "widgets/internalmimedata.h"

namespace {

// Hands the keyboard back to the window a question belonged to once the
// question is gone. A window manager usually does this; without one, X gives
// the focus to the root window when the dialog goes, and the main window
// answers no shortcut and shows no tool tip until it is clicked.
class CFocusReturn
{
public:
    explicit CFocusReturn(QWidget *pParent)
        : m_pWindow(pParent ? pParent->window() : QApplication::activeWindow())
    {}
    ~CFocusReturn()
    {
        if (m_pWindow && m_pWindow->isVisible() && !m_pWindow->isMinimized())
            m_pWindow->activateWindow();
    }
    CFocusReturn(const CFocusReturn &) = delete;
    CFocusReturn &operator=(const CFocusReturn &) = delete;

private:
    // The window may go while the question runs (a close from a timer).
    QPointer<QWidget> m_pWindow;
};

} // namespace

QMessageBox::StandardButton CQtPrompts::Message(QWidget *pParent, QMessageBox::Icon eIcon, const QString &strTitle,
                                                const QString &strText, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton eDefault)
{
    const CFocusReturn focus(pParent);
    switch (eIcon) {
    case QMessageBox::Information:
        return QMessageBox::information(pParent, strTitle, strText, buttons, eDefault);
    case QMessageBox::Question:
        return QMessageBox::question(pParent, strTitle, strText, buttons, eDefault);
    case QMessageBox::Warning:
        return QMessageBox::warning(pParent, strTitle, strText, buttons, eDefault);
    case QMessageBox::Critical:
        return QMessageBox::critical(pParent, strTitle, strText, buttons, eDefault);
    case QMessageBox::NoIcon:
        break;
    }
    // Qt has no static box without an icon; this is what the statics do.
    QMessageBox box(QMessageBox::NoIcon, strTitle, strText, buttons, pParent);
    box.setDefaultButton(eDefault);
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

QString CQtPrompts::OpenFileName(QWidget *pParent, const QString &strCaption, const QString &strFolder,
                                 const QString &strFilter)
{
    const CFocusReturn focus(pParent);
    return QFileDialog::getOpenFileName(pParent, strCaption, strFolder, strFilter);
}

QString CQtPrompts::AskSaveFileName(QWidget *pParent, const QString &strCaption, const QString &strFolder,
                                    const QString &strFilter, const QString &strDefaultSuffix)
{
    const CFocusReturn focus(pParent);
    // The dialog adds the suffix itself, so its question about replacing a
    // file is about the name that will be written.
    QFileDialog dialog(pParent, strCaption, strFolder, strFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(strDefaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QColor CQtPrompts::Color(QWidget *pParent, const QColor &initial, const QString &strTitle)
{
    const CFocusReturn focus(pParent);
    return QColorDialog::getColor(initial, pParent, strTitle);
}

bool CQtPrompts::Int(QWidget *pParent, const QString &strTitle, const QString &strLabel, int &nValue, int nMinimum,
                     int nMaximum, int nStep)
{
    const CFocusReturn focus(pParent);
    bool bOk = false;
    const int nAnswer = QInputDialog::getInt(pParent, strTitle, strLabel, nValue, nMinimum, nMaximum, nStep, &bOk);
    if (bOk)
        nValue = nAnswer;
    return bOk;
}

bool CQtPrompts::Text(QWidget *pParent, const QString &strTitle, const QString &strLabel, QString &strValue,
                      QLineEdit::EchoMode eEcho, const QString &strPlaceholder)
{
    const CFocusReturn focus(pParent);
    // A dialog object rather than the static: the static has no placeholder.
    QInputDialog dialog(pParent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(strTitle);
    dialog.setLabelText(strLabel);
    dialog.setTextValue(strValue);
    dialog.setTextEchoMode(eEcho);
    if (QLineEdit *pEdit = dialog.findChild<QLineEdit *>())
        pEdit->setPlaceholderText(strPlaceholder);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    strValue = dialog.textValue();
    return true;
}

bool CQtPrompts::Font(QWidget *pParent, QFont &font, const QString &strTitle)
{
    const CFocusReturn focus(pParent);
    bool bOk = false;
    const QFont answer = QFontDialog::getFont(&bOk, font, pParent, strTitle);
    if (bOk)
        font = answer;
    return bOk;
}

int CQtPrompts::Exec(QDialog &dialog)
{
    const CFocusReturn focus(dialog.parentWidget());
    return dialog.exec();
}

QAction *CQtPrompts::PopupMenu(QMenu &menu, const QPoint &ptGlobal)
{
    return menu.exec(ptGlobal);
}

Qt::DropAction CQtPrompts::Drag(QDrag &drag, Qt::DropActions supported, Qt::DropAction eDefault)
{
    CInternalMimeData::BeginDrag(drag.mimeData());
    // Qt deletes the drag object itself once the drag is over.
    const Qt::DropAction eAction = drag.exec(supported, eDefault);
    CInternalMimeData::EndDrag();
    return eAction;
}

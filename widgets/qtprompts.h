/*
 * Runs each question as a modal Qt dialog and returns once it is closed. Except for PopupMenu and
 * Drag, the methods then reactivate the parent's window, or the previously active one without a
 * parent, if it is still visible and not minimized. Values passed by reference are both the
 * initial and the resulting value, and keep their old content when the user cancels.
 */
#pragma once

#include "widgets/iprompts.h"

// The real prompt service: Qt's own dialogs and modal loops. The only place
// in the program that runs them.
class CQtPrompts : public IPrompts
{
public:
    QMessageBox::StandardButton Message(QWidget *pParent, QMessageBox::Icon eIcon, const QString &strTitle,
                                        const QString &strText, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton eDefault) override;
    // Empty when cancelled.
    QString OpenFileName(QWidget *pParent, const QString &strCaption, const QString &strFolder,
                         const QString &strFilter) override;
    QColor Color(QWidget *pParent, const QColor &initial, const QString &strTitle) override;
    bool Int(QWidget *pParent, const QString &strTitle, const QString &strLabel, int &nValue, int nMinimum,
             int nMaximum, int nStep) override;
    bool Text(QWidget *pParent, const QString &strTitle, const QString &strLabel, QString &strValue,
              QLineEdit::EchoMode eEcho, const QString &strPlaceholder) override;
    bool Font(QWidget *pParent, QFont &font, const QString &strTitle) override;
    int Exec(QDialog &dialog) override;
    // Null when the menu closes without a choice.
    QAction *PopupMenu(QMenu &menu, const QPoint &ptGlobal) override;
    // The drag must be created with new, as Qt deletes it.
    Qt::DropAction Drag(QDrag &drag, Qt::DropActions supported, Qt::DropAction eDefault) override;
    QString AskSaveFileName(QWidget *pParent, const QString &strCaption, const QString &strFolder,
                            const QString &strFilter, const QString &strDefaultSuffix) override;
};

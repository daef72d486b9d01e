#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QMessageBox>
#include <QPoint>
#include <QString>

class QAction;
class QDialog;
class QDrag;
class QMenu;
class QWidget;

// Every question the program puts to the user, and every modal loop it runs,
// goes through this one service. The program installs the real one; a test
// installs a scripted one that answers from a list, so no dialog, menu or
// drag ever waits for a person there.
class IPrompts
{
public:
    virtual ~IPrompts() = default;

    // A message box; returns the button pressed.
    virtual QMessageBox::StandardButton Message(QWidget *pParent, QMessageBox::Icon eIcon, const QString &strTitle,
                                                const QString &strText, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton eDefault) = 0;
    // File names; empty when cancelled.
    virtual QString OpenFileName(QWidget *pParent, const QString &strCaption, const QString &strFolder,
                                 const QString &strFilter) = 0;
    // The name a save will write. A name that no pattern of the filter
    // lists gets the default suffix (given without its dot), so the file
    // always shows in the Open dialog of its kind; when that suffixed name
    // is already taken, the user is asked before it is replaced.
    QString SaveFileName(QWidget *pParent, const QString &strCaption, const QString &strFolder,
                         const QString &strFilter, const QString &strDefaultSuffix);
    // A colour; invalid when cancelled.
    virtual QColor Color(QWidget *pParent, const QColor &initial, const QString &strTitle) = 0;
    // A number; nValue holds the initial value and receives the answer.
    // Returns false (nValue unchanged) when cancelled.
    virtual bool Int(QWidget *pParent, const QString &strTitle, const QString &strLabel, int &nValue, int nMinimum,
                     int nMaximum, int nStep) = 0;
    // A line of text; strValue holds the initial text and receives the answer.
    virtual bool Text(QWidget *pParent, const QString &strTitle, const QString &strLabel, QString &strValue,
                      QLineEdit::EchoMode eEcho, const QString &strPlaceholder) = 0;
    // A font; font holds the initial font and receives the answer.
    virtual bool Font(QWidget *pParent, QFont &font, const QString &strTitle) = 0;
    // Runs a modal dialog; returns its result code.
    virtual int Exec(QDialog &dialog) = 0;
    // Pops a context menu up at a global position; returns the chosen action
    // (already triggered, as a click in the menu does) or null.
    virtual QAction *PopupMenu(QMenu &menu, const QPoint &ptGlobal) = 0;
    // Runs a drag and returns the drop action. As with Qt's own drags the
    // service deletes the drag object later: create it with new and never
    // delete it yourself. While the drag runs, its CInternalMimeData (if it
    // carries one) is the running drag.
    virtual Qt::DropAction Drag(QDrag &drag, Qt::DropActions supported, Qt::DropAction eDefault) = 0;

    // The name the user typed, as typed; empty when cancelled. A dialog
    // that can add the suffix itself does so.
    virtual QString AskSaveFileName(QWidget *pParent, const QString &strCaption, const QString &strFolder,
                                    const QString &strFilter, const QString &strDefaultSuffix) = 0;

    // The path with the default suffix added unless a pattern of the filter
    // ("Kind (*.a *.b);;Other (*.c)") already matches its file name.
    static QString WithListedSuffix(const QString &strPath, const QString &strFilter, const QString &strDefaultSuffix);
};

// The installed service; never null.
IPrompts *Prompts();
// Installs a service; null puts the real one back.
void SetPrompts(IPrompts *pPrompts);

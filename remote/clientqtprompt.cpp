/*
 * Answers each prompt with a modal Qt dialog or menu, which returns only once the user has closed
 * it.
 */
#include "remote/clientqtprompt.h"

#include <QColorDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

void CClientQtPrompt::Warning(const QString &strTitle, const QString &strText)
{
    QMessageBox::warning(m_pParent, strTitle, strText, QMessageBox::Ok);
}

bool CClientQtPrompt::Text(const QString &strTitle, const QString &strLabel, QString &strValue)
{
    bool bOk = false;
    const QString strAnswer = QInputDialog::getText(m_pParent, strTitle, strLabel, QLineEdit::Normal, strValue, &bOk);
    // A cancelled dialog returns a null string, so the answer is copied only after OK.
    if (bOk)
        strValue = strAnswer;
    return bOk;
}

QColor CClientQtPrompt::Color(const QColor &initial)
{
    return QColorDialog::getColor(initial, m_pParent);
}

QAction *CClientQtPrompt::PopupMenu(QMenu &menu, const QPoint &globalPos)
{
    return menu.exec(globalPos);
}

/*
 * Hands out the installed prompt service or, while none is set, a CQtPrompts built on first use.
 * It also completes the path from a save dialog: SaveFileName asks for a name, WithListedSuffix
 * adds the default suffix where needed, and a second question follows if that leads to an existing
 * file. An empty result means there is no file to save to.
 */
#include "widgets/iprompts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "model/tradtable.h"
#include "widgets/qtprompts.h"

namespace {

IPrompts *g_pInstalled = nullptr;

IPrompts *RealPrompts()
{
    static CQtPrompts prompts;
    return &prompts;
}

} // namespace

IPrompts *Prompts()
{
    return g_pInstalled ? g_pInstalled : RealPrompts();
}

// Only the pointer is kept and nothing is deleted here, so the object must outlive its use; null
// brings back the real prompts.
void SetPrompts(IPrompts *pPrompts)
{
    g_pInstalled = pPrompts;
}

QString IPrompts::WithListedSuffix(const QString &strPath, const QString &strFilter, const QString &strDefaultSuffix)
{
    // An empty path must stay empty, because a suffix would turn it into a file name.
    if (strPath.isEmpty() || strDefaultSuffix.isEmpty())
        return strPath;
    const QString strName = QFileInfo(strPath).fileName();
    // Every "(...)" of the filter holds patterns separated by spaces; the
    // file dialogs match them without regard to case.
    static const QRegularExpression patterns(QStringLiteral("\\(([^)]*)\\)"));
    QRegularExpressionMatchIterator it = patterns.globalMatch(strFilter);
    while (it.hasNext()) {
        const QStringList list = it.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &strPattern : list) {
            // The pattern has to match the whole name. With the filter "Shows (*.abc *.xyz)" and
            // the default "abc", "a.XYZ" is kept and "a.txt" becomes "a.txt.abc".
            const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(strPattern),
                                              QRegularExpression::CaseInsensitiveOption);
            if (wildcard.match(strName).hasMatch())
                return strPath;
        }
    }
    // A dot already typed at the end serves as the separator: "a." becomes "a.abc", not "a..abc".
    if (strName.endsWith(QLatin1Char('.')))
        return strPath + strDefaultSuffix;
    return strPath + QLatin1Char('.') + strDefaultSuffix;
}

QString IPrompts::SaveFileName(QWidget *pParent, const QString &strCaption, const QString &strFolder,
                               const QString &strFilter, const QString &strDefaultSuffix)
{
    const QString strTyped = AskSaveFileName(pParent, strCaption, strFolder, strFilter, strDefaultSuffix);
    const QString strPath = WithListedSuffix(strTyped, strFilter, strDefaultSuffix);
    // The dialog asked about replacing the name it returned, not about the
    // one made here.
    if (strPath != strTyped && QFileInfo::exists(strPath)) {
        const QMessageBox::StandardButton eAnswer =
            Message(pParent, QMessageBox::Warning, strCaption,
                    GetTradString(kTextReplaceFile).arg(QDir::toNativeSeparators(strPath)),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Any answer but Yes gives an empty path, so the caller is never handed the existing
        // file's name without consent.
        if (eAnswer != QMessageBox::Yes)
            return QString();
    }
    return strPath;
}

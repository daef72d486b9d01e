/*
 * Finds texts that do not fit or are covered in a tree of widgets, and supplies the test rows that
 * vary language and screen size. Each check walks the tree under a root, compares the pixels a
 * text needs with the pixels its widget has, and returns one readable line per problem, so an
 * empty list means nothing was found. Hidden widgets are skipped, so the root has to be shown and
 * laid out before a check is called. A null root gives an empty list.
 */
#include "textfit.h"

#include <QAbstractButton>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>

namespace {

QString Describe(const QWidget *pWidget, const QString &strText, int nNeeded, int nRoom)
{
    return QStringLiteral("%1 \"%2\": needs %3, has %4")
        .arg(QString::fromLatin1(pWidget->metaObject()->className()), strText)
        .arg(nNeeded)
        .arg(nRoom);
}

// The widest line of a text, in a font.
int TextWidth(const QFontMetrics &metrics, const QString &strText)
{
    int nWidth = 0;
    // Lines are measured one by one because a line break does not add to the width. An empty text
    // splits into one empty line and gives 0.
    for (const QString &strLine : strText.split(QLatin1Char('\n')))
        nWidth = std::max(nWidth, metrics.horizontalAdvance(strLine));
    return nWidth;
}

} // namespace

QStringList CutTexts(QWidget *pRoot)
{
    QStringList cut;
    if (!pRoot)
        return cut;
    QList<QWidget *> widgets = pRoot->findChildren<QWidget *>();
    // findChildren returns descendants only, so the root is added by hand to be checked too.
    widgets.prepend(pRoot);
    for (QWidget *pWidget : std::as_const(widgets)) {
        if (!pWidget->isVisible() || pWidget->width() <= 0)
            continue;
        const QFontMetrics metrics(pWidget->font());
        if (auto *pLabel = qobject_cast<QLabel *>(pWidget)) {
            QString strText = pLabel->text();
            if (strText.isEmpty() || !pLabel->pixmap().isNull())
                continue;
            // Markup would be measured as if its tags were shown, so the text is reduced to what
            // the reader sees. The tool tip test and the report below use this plain text as well.
            if (Qt::mightBeRichText(strText)) {
                QTextDocument document;
                document.setHtml(strText);
                strText = document.toPlainText();
            }
            // A wrapping label has the room of its height instead.
            if (pLabel->wordWrap()) {
                // Here both numbers are heights: the height the wrapped text takes at the label's
                // present width against the height it has.
                const int nNeeded = pLabel->heightForWidth(pLabel->contentsRect().width());
                if (nNeeded > pLabel->height())
                    cut.append(Describe(pWidget, strText, nNeeded, pLabel->height()));
                continue;
            }
            const int nNeeded = TextWidth(metrics, strText);
            // The margin lies inside the contents rectangle on both sides: 100 pixels with a
            // margin of 3 leave 94 for the text.
            const int nRoom = pLabel->contentsRect().width() - 2 * pLabel->margin();
            if (nNeeded > nRoom && !pLabel->toolTip().contains(strText))
                cut.append(Describe(pWidget, strText, nNeeded, nRoom));
        } else if (qobject_cast<QCheckBox *>(pWidget) || qobject_cast<QRadioButton *>(pWidget)) {
            // Both classes derive from QAbstractButton, which carries all that is used here, so
            // one branch serves the two.
            auto *pButton = static_cast<QAbstractButton *>(pWidget);
            const QString strText = pButton->text();
            if (strText.isEmpty())
                continue;
            // The style's own size for the indicator, the spacing and the
            // text is what the box needs to show the whole text.
            const int nNeeded = pButton->sizeHint().width();
            if (nNeeded > pButton->width() && !pButton->toolTip().contains(strText))
                cut.append(Describe(pWidget, strText, nNeeded, pButton->width()));
        } else if (auto *pButton = qobject_cast<QPushButton *>(pWidget)) {
            const QString strText = pButton->text();
            if (strText.isEmpty())
                continue;
            // A push button's size hint has a minimum width of its own, so
            // the text and the icon are measured against the room inside
            // the frame instead.
            int nNeeded = TextWidth(metrics, QString(strText).remove(QLatin1Char('&')));
            // An icon takes its own width and a gap of 4. A 60 pixel text with a 16 pixel icon
            // needs 80, so a button 83 wide, with room for 79, is reported.
            if (!pButton->icon().isNull())
                nNeeded += pButton->iconSize().width() + 4;
            const int nRoom = pButton->width() - 4;
            if (nNeeded > nRoom && !pButton->toolTip().contains(strText))
                cut.append(Describe(pWidget, strText, nNeeded, nRoom));
        } else if (auto *pGroup = qobject_cast<QGroupBox *>(pWidget)) {
            const QString strText = pGroup->title();
            if (strText.isEmpty())
                continue;
            const int nNeeded = TextWidth(metrics, strText);
            if (nNeeded > pGroup->width())
                cut.append(Describe(pWidget, strText, nNeeded, pGroup->width()));
        }
    }
    return cut;
}

namespace {

// The text a widget shows of its own, or an empty text.
QString OwnText(const QWidget *pWidget)
{
    // A label showing a pixmap counts as having no text, as in CutTexts.
    if (const auto *pLabel = qobject_cast<const QLabel *>(pWidget))
        return pLabel->pixmap().isNull() ? pLabel->text() : QString();
    if (const auto *pButton = qobject_cast<const QAbstractButton *>(pWidget))
        return pButton->text();
    return QString();
}

QString Name(const QWidget *pWidget)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(pWidget->metaObject()->className()), OwnText(pWidget));
}

} // namespace

QStringList OverlappingTexts(QWidget *pRoot)
{
    QStringList covered;
    if (!pRoot)
        return covered;
    QList<QWidget *> parents = pRoot->findChildren<QWidget *>();
    parents.prepend(pRoot);
    // Every widget takes one turn as the parent and only its direct children are compared.
    // Siblings share one coordinate system, so their geometries can be intersected without
    // mapping.
    for (QWidget *pParent : std::as_const(parents)) {
        if (!pParent->isVisible())
            continue;
        QList<QWidget *> children;
        for (QObject *pChild : pParent->children()) {
            auto *pWidget = qobject_cast<QWidget *>(pChild);
            // A child that is a window of its own has its geometry in screen coordinates and may
            // lie over its parent, so it is left out.
            if (pWidget && pWidget->isVisible() && !pWidget->isWindow() && !pWidget->geometry().isEmpty())
                children.append(pWidget);
        }
        for (int i = 0; i < children.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a widget with itself.
            for (int j = i + 1; j < children.size(); ++j) {
                QWidget *pFirst = children.at(i);
                QWidget *pSecond = children.at(j);
                if (OwnText(pFirst).isEmpty() && OwnText(pSecond).isEmpty())
                    continue;
                const QRect common = pFirst->geometry().intersected(pSecond->geometry());
                // An overlap of one pixel is let through. With a first widget at x 0 and 100 wide,
                // a neighbour at x 99 shares one column and passes, while one at x 98 shares two
                // and is reported if the heights overlap as much.
                if (common.width() > 1 && common.height() > 1)
                    covered.append(Name(pFirst) + QStringLiteral(" and ") + Name(pSecond));
            }
        }
    }
    return covered;
}

QStringList CutComboTexts(QWidget *pRoot)
{
    QStringList cut;
    if (!pRoot)
        return cut;
    // Only descendants are looked at, so a combo box passed as the root itself is not checked.
    for (QComboBox *pCombo : pRoot->findChildren<QComboBox *>()) {
        const QString strText = pCombo->currentText();
        if (!pCombo->isVisible() || strText.isEmpty())
            continue;
        // The style works out the text field from this option, so it has to carry the box's
        // rectangle and state, and whether the box is editable, before the field is asked for.
        QStyleOptionComboBox option;
        option.initFrom(pCombo);
        option.editable = pCombo->isEditable();
        option.currentText = strText;
        const QRect field =
            pCombo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, pCombo);
        const int nNeeded = QFontMetrics(pCombo->font()).horizontalAdvance(strText);
        if (nNeeded > field.width())
            cut.append(Describe(pCombo, strText, nNeeded, field.width()));
    }
    return cut;
}

QStringList CutEditTexts(QWidget *pRoot)
{
    QStringList cut;
    if (!pRoot)
        return cut;
    for (QLineEdit *pEdit : pRoot->findChildren<QLineEdit *>()) {
        const QString strText = pEdit->text();
        if (!pEdit->isVisible() || strText.isEmpty())
            continue;
        // What the edit itself asks for around a line of text: its frame,
        // its text margins and the two pixels of room it keeps each side.
        const QFontMetrics metrics(pEdit->font());
        const int nFrame =
            pEdit->hasFrame() ? pEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pEdit) : 0;
        const QMargins margins = pEdit->textMargins();
        // A 50 pixel text with a frame of 1 and no text margins needs 50 + 2 + 4 = 56, so an edit
        // 55 wide is reported.
        const int nNeeded = metrics.horizontalAdvance(strText) + 2 * nFrame + 2 * 2 + margins.left() + margins.right();
        if (nNeeded > pEdit->width())
            cut.append(Describe(pEdit, strText, nNeeded, pEdit->width()));
        // Height is judged apart from width, so one edit can add two entries; the suffix tells
        // them apart.
        const int nHeight = pEdit->minimumSizeHint().height();
        if (nHeight > pEdit->height())
            cut.append(Describe(pEdit, strText, nHeight, pEdit->height()) + QStringLiteral(" (height)"));
    }
    return cut;
}

// Call this from a test's data function, as it adds to the current test table. Values are streamed
// in the order the columns are added, and two screens give eight rows, named like "German
// 800x600".
void AddTextFitRows(const QList<QSize> &screens)
{
    QTest::addColumn<int>("nLanguage");
    QTest::addColumn<QSize>("screen");
    const struct
    {
        const char *pName;
        int nLanguage;
    } languages[] = {{"English", 0}, {"French", 1}, {"German", 2}, {"Japanese", 11}};
    for (const auto &language : languages) {
        for (const QSize &size : screens)
            QTest::addRow("%s %dx%d", language.pName, size.width(), size.height()) << language.nLanguage << size;
    }
}

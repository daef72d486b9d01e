/*
 * Paints a strip in two layers, the gradient first and the text over it.
 */
#include "widgets/modestrip.h"

#include <QLinearGradient>
#include <QPainter>

const QFont &ModeStripFont()
{
    // Built on the first call instead of during static initialisation, when no QGuiApplication
    // exists for a font to use.
    static const QFont font(QStringLiteral("Arial"), 8, QFont::Bold);
    return font;
}

void PaintModeStrip(QPainter &painter, const QRect &rect, const QColor &light, const QColor &dark,
                    const QString &strText, const QColor &textColour)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    painter.fillRect(rect, gradient);
    // The font and pen stay set on the caller's painter afterwards.
    painter.setFont(ModeStripFont());
    painter.setPen(textColour);
    painter.drawText(rect, Qt::AlignCenter, strText);
}

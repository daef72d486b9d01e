#pragma once

#include <QColor>
#include <QFont>

class QPainter;
class QRect;

// What the two mode strips share: their height, font and gradient, and the
// colours of their texts.
inline constexpr int kModeStripHeight = 15;

const QFont &ModeStripFont();
// Fills the strip with a vertical gradient, light at the top, dark at the
// bottom, and writes the text centred in its colour.
void PaintModeStrip(QPainter &painter, const QRect &rect, const QColor &light, const QColor &dark,
                    const QString &strText, const QColor &textColour);

inline const QColor kModeStripLight(240, 240, 255);
inline const QColor kModeStripDark(200, 200, 215);
inline const QColor kModeOnText(0, 255, 0);
inline const QColor kModeOffText(50, 50, 50);
inline const QColor kModeMixedText(247, 182, 131);

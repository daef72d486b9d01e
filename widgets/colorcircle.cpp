/*
 * Keeps one colour as both RGB and HSV and shows it as a wheel, a value bar and a swatch. Loads
 * set RGB and derive HSV from it, while pointer drags set HSV and derive RGB. Both paths end in
 * Refresh, which sets the columns, notifies the picker unless m_bSilent is on, then places the
 * cursors and repaints. Setting a column can lead back into SetRgb, so m_bSilent must have its
 * value before Refresh runs.
 */
#include "widgets/colorcircle.h"

#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"

CColorCircle::CColorCircle(bool bCmy, bool bWide, CSliderCtrl *pRColumn, CSliderCtrl *pGColumn, CSliderCtrl *pBColumn,
                           CSliderCtrl *pWColumn, CColorPicker *pPicker)
    : QWidget(pPicker)
    , m_nRadius(bWide ? 120 : 80)
    , m_bCmy(bCmy)
    , m_bHasWhite(pWColumn != nullptr)
    , m_bWide(bWide)
    , m_pRColumn(pRColumn)
    , m_pGColumn(pGColumn)
    , m_pBColumn(pBColumn)
    , m_pWColumn(pWColumn)
    , m_pPicker(pPicker)
{
    if (bWide)
        setMinimumSize(260, 260);
    else
        setMinimumSize(180, 180);
    UpdateLayout();
}

// Both pictures load on the first call, whichever one is asked for.
const QImage &CColorCircle::DiscPicture(bool bWide)
{
    static const QImage narrow(QStringLiteral(":/GDProject/Images/ColorPicker/ColorPicker.png"));
    static const QImage wide(QStringLiteral(":/GDProject/Images/ColorPicker/ColorPickerWide.png"));
    return bWide ? wide : narrow;
}

void CColorCircle::SetColor(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW, bool bSilent)
{
    // The old flag is put back rather than cleared, so a call nested in a silent load does not end
    // that load's silence early.
    const bool bWasSilent = m_bSilent;
    m_bSilent = bSilent;
    m_ucWhite = ucW;
    TakeRgb(ucR, ucG, ucB);
    Refresh();
    m_bSilent = bWasSilent;
}

void CColorCircle::SetRgb(const QColor &colour, bool bSilent)
{
    // The columns echo every load back through the picker's slots; inside a
    // silent load that echo must stay silent too.
    if (m_bSilent)
        return;
    m_bSilent = bSilent;
    TakeRgb(colour.red(), colour.green(), colour.blue());
    Refresh();
    // Plain false is enough here: the early return above means the flag was false on entry.
    m_bSilent = false;
}

void CColorCircle::TakeRgb(int nRed, int nGreen, int nBlue)
{
    m_nRed = nRed;
    m_nGreen = nGreen;
    m_nBlue = nBlue;
    const HsvTriple hsv = RgbToHsv(m_nRed, m_nGreen, m_nBlue);
    m_nHue = hsv.nHue;
    m_nSaturation = hsv.nSaturation;
    m_nValue = hsv.nValue;
}

RgbwColor CColorCircle::GetColor() const
{
    return {static_cast<unsigned char>(m_nRed), static_cast<unsigned char>(m_nGreen),
            static_cast<unsigned char>(m_nBlue), m_ucWhite};
}

void CColorCircle::Refresh()
{
    SyncControls();
    UpdateCursors();
    update();
}

void CColorCircle::UpdateLayout()
{
    const int r = m_nRadius;
    // The centre sits 15 pixels left of the middle to make room for the 30-pixel strip with swatch
    // and bar on the right.
    m_centre = QPoint(width() / 2 - 15, height() / 2);
    const int cx = m_centre.x();
    const int cy = m_centre.y();
    // Both corners belong to a QRect, so for radius 80 the picture is 190 by 160, the swatch 30 by
    // 30 and the bar 20 by 120.
    m_pictureRect = QRect(QPoint(cx - r, cy - r), QPoint(cx + r + 29, cy + r - 1));
    m_swatchRect = QRect(QPoint(cx + r + 4, cy - r), QPoint(cx + r + 33, cy - r + 29));
    m_valueBarRect = QRect(QPoint(cx + r + 9, cy - r + 39), QPoint(cx + r + 28, cy + r - 2));
    UpdateCursors();
}

void CColorCircle::UpdateCursors()
{
    m_cursor = PolarOffset(m_nHue, m_nSaturation, m_nRadius, m_centre);
    const int nBarHeight = m_valueBarRect.bottom() - m_valueBarRect.top() + 1;
    // k is the value's height above the bar's bottom: in a 120-pixel bar, value 128 gives 60. The
    // cursor is an 8-pixel-high box around that height.
    const int k = static_cast<int>(nBarHeight * (m_nValue / 255.0));
    m_valueCursorRect = QRect(QPoint(m_valueBarRect.left(), m_valueBarRect.bottom() - k - 3),
                              QPoint(m_valueBarRect.right(), m_valueBarRect.bottom() - k + 4));
}

void CColorCircle::TrackPointer(const QPoint &pt)
{
    // The target chosen at the press decides, not where the pointer is now, so a drag that leaves
    // the wheel or bar goes on steering it.
    if (m_nTarget == TargetWheel) {
        const HsvTriple picked = WheelColorAt(pt, m_centre, m_nRadius);
        m_nHue = picked.nHue;
        m_nSaturation = picked.nSaturation;
    } else if (m_nTarget == TargetBar) {
        const int nBarHeight = m_valueBarRect.bottom() - m_valueBarRect.top() + 1;
        // A bar squeezed to nothing has no scale to read a value from.
        if (nBarHeight < 1)
            return;
        // With a 120-pixel bar, a pointer 60 pixels above the bottom gives 60 * 255 / 120 = 127.
        // The 64-bit product cannot overflow for far-off positions, and the clamp holds a drag
        // past either end at 0 or 255.
        const qint64 nValue = (static_cast<qint64>(m_valueBarRect.bottom()) - pt.y()) * 255 / nBarHeight;
        m_nValue = static_cast<int>(std::clamp<qint64>(nValue, 0, 255));
    } else {
        return;
    }
    // Hue and saturation stay as the pointer set them (not as the RGB bytes
    // would give them back), so a trip of the value to black and back keeps
    // the hue.
    const RgbTriple rgb = HsvToRgb(m_nHue, m_nSaturation, m_nValue);
    m_nRed = rgb.nRed;
    m_nGreen = rgb.nGreen;
    m_nBlue = rgb.nBlue;
    Refresh();
}

void CColorCircle::SyncControls()
{
    // On a CMY picker the columns hold the complement: red 200 sets the first column to 55. The
    // stored colour stays RGB.
    if (m_pRColumn)
        m_pRColumn->SetValue(m_bCmy ? 255 - m_nRed : m_nRed);
    if (m_pGColumn)
        m_pGColumn->SetValue(m_bCmy ? 255 - m_nGreen : m_nGreen);
    if (m_pBColumn)
        m_pBColumn->SetValue(m_bCmy ? 255 - m_nBlue : m_nBlue);
    if (m_pWColumn) {
        // With a curve on, the derived white replaces the stored one before the column and the
        // picker get it, so both receive the same level. Without a W column the stored white is
        // left alone.
        if (m_nWhiteCurve != 0)
            m_ucWhite = WhiteFromRgb(static_cast<unsigned char>(m_nRed), static_cast<unsigned char>(m_nGreen),
                                     static_cast<unsigned char>(m_nBlue), m_nWhiteCurve);
        m_pWColumn->SetValue(m_ucWhite);
    }
    if (!m_bSilent && m_pPicker) {
        const RgbwColor colour = GetColor();
        m_pPicker->NotifyColor(colour.ucR, colour.ucG, colour.ucB, colour.ucW);
    }
}

QColor CColorCircle::SwatchColor() const
{
    const QColor colour(m_nRed, m_nGreen, m_nBlue);
    if (!m_bHasWhite)
        return colour;
    // The white level goes in as a grey, so level 100 is mixed as (100, 100, 100).
    return MixColors(colour, QColor(m_ucWhite, m_ucWhite, m_ucWhite), true);
}

void CColorCircle::mousePressEvent(QMouseEvent *pEvent)
{
    m_bButtonDown = true;
    const QPoint pt = pEvent->position().toPoint();
    // The picture's rectangle also covers the swatch and the bar, so the distance test is what
    // limits the wheel to its disc and lets a press on the bar reach the next test.
    if (m_pictureRect.contains(pt) && PointDistance(pt, m_centre) <= m_nRadius)
        m_nTarget = TargetWheel;
    else if (m_valueBarRect.contains(pt))
        m_nTarget = TargetBar;
    else
        m_nTarget = TargetNone;
    // The press itself counts as the first drag step, so a click without movement already picks a
    // colour.
    TrackPointer(pt);
}

void CColorCircle::mouseReleaseEvent(QMouseEvent *)
{
    // Only the flag is cleared; m_nTarget keeps the last target until the next press.
    m_bButtonDown = false;
}

void CColorCircle::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (m_bButtonDown)
        TrackPointer(pEvent->position().toPoint());
}

void CColorCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture goes first because the swatch and the bar lie inside its rectangle and would be
    // covered by it.
    painter.drawImage(m_pictureRect.topLeft(), DiscPicture(m_bWide));

    painter.setPen(QPen());
    painter.setBrush(SwatchColor());
    painter.drawRect(m_swatchRect);

    // Value 255 gives the current hue and saturation at full brightness for the bar's bright end;
    // the gradient then falls to black at the bottom.
    const RgbTriple full = HsvToRgb(m_nHue, m_nSaturation, 255);
    QLinearGradient gradient(m_valueBarRect.topLeft(), m_valueBarRect.bottomRight());
    gradient.setColorAt(0, QColor(full.nRed, full.nGreen, full.nBlue));
    gradient.setColorAt(1, Qt::black);
    painter.setBrush(gradient);
    painter.drawRect(m_valueBarRect);

    // Without a brush the two cursors are outlines, leaving the colours beneath them visible.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_valueCursorRect);
    painter.drawEllipse(m_cursor, 4, 4);
}

void CColorCircle::resizeEvent(QResizeEvent *)
{
    UpdateLayout();
}

/*
 * Turns presses and drags on a colour wheel into a colour and shows colours set from elsewhere.
 * The colour is held twice, as hue, saturation and value and as red, green and blue: a pick
 * computes the second from the first, a colour from outside the first from the second. Both ways
 * end in SyncSliders, which moves the three controls and, unless the quiet flag is set, sends the
 * colour through the picker. Painting uses only the stored state and rectangles.
 */
#include "remote/tabrinocolorcircle.h"

#include "colormath/colormath.h"
#include "remote/tabrinocolorpicker.h"
#include "remote/tabrinosliderctrl.h"
#include "remote/tabrinolook.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tabrino {

namespace {

const QPen &OutlinePen()
{
    static const QPen pen(QColor(50, 50, 50));
    return pen;
}

} // namespace

CColorCircle::CColorCircle(CSliderCtrl *pRed, CSliderCtrl *pGreen, CSliderCtrl *pBlue, CColorPicker *pPicker)
    : QWidget(pPicker)
    , m_pPicker(pPicker)
    , m_pRed(pRed)
    , m_pGreen(pGreen)
    , m_pBlue(pBlue)
{
    setFixedSize(420, 420);
    // Called directly because Qt may hold back the resize event until the widget is shown, and the
    // rectangles are needed before that.
    UpdateGeometry();
}

void CColorCircle::UpdateGeometry()
{
    const int nWidth = width();
    const int nHeight = height();
    // With 420 by 420 pixels the centre is 210,210 and the wheel's square runs from 20 to 400,
    // both included.
    m_centre = QPoint(nWidth / 2, nHeight / 2);
    // The circle reaches kRadius pixels to every side of the centre, the
    // right and bottom rim included, so the hit area does too; the wheel
    // picture is drawn from its top-left corner.
    m_wheelRect = QRect(m_centre - QPoint(kRadius, kRadius), m_centre + QPoint(kRadius, kRadius));
    m_switchRect = QRect(QPoint(10, 10), QPoint(79, 35));
    m_previewRect = QRect(QPoint(nWidth - 71, 10), QPoint(nWidth - 12, 69));
    m_colorViewRect = QRect(QPoint(10, nHeight - 46), QPoint(69, nHeight - 12));
    m_commandsViewRect = QRect(QPoint(nWidth - 71, nHeight - 46), QPoint(nWidth - 12, nHeight - 12));
    // The marker depends on the centre, so it is worked out again from the unchanged hue and
    // saturation.
    m_marker = PolarOffset(m_nHue, m_nSaturation, kRadius, m_centre);
}

bool CColorCircle::IsInWheel(const QPoint &p) const
{
    return PointDistance(p, m_centre) <= kRadius;
}

void CColorCircle::SetColorOn(bool bOn)
{
    if (m_bColorOn == bOn)
        return;
    m_bColorOn = bOn;
    update();
}

void CColorCircle::PickAt(const QPoint &p)
{
    // The angle is in radians and can be negative: -90 degrees becomes hue 270.
    int nHue = static_cast<int>(PointAngle(p, m_centre) * 180 / 3.141592653589793);
    if (nHue < 0)
        nHue += 360;
    // Beyond the rim the saturation stays at its full value, so a drag that
    // leaves the wheel keeps turning the hue.
    const int nSaturation = std::min(255, static_cast<int>(PointDistance(p, m_centre) * 255.0 / kRadius));
    m_nHue = nHue;
    m_nSaturation = nSaturation;
    // The value comes from the brightness setting and not from the last colour shown, which may
    // have had another one.
    m_nValue = m_ucBrightness;
    ApplyHsv();
    SyncSliders();
    m_marker = PolarOffset(m_nHue, m_nSaturation, kRadius, m_centre);
    update();
}

void CColorCircle::ApplyHsv()
{
    const RgbTriple rgb = HsvToRgb(m_nHue, m_nSaturation, m_nValue);
    m_nRed = rgb.nRed;
    m_nGreen = rgb.nGreen;
    m_nBlue = rgb.nBlue;
}

// Expects red, green and blue to be up to date, so ApplyHsv has to run before it after a change of
// hue, saturation or value.
void CColorCircle::SyncSliders()
{
    if (m_pRed)
        m_pRed->SetLevel(m_nRed);
    if (m_pGreen)
        m_pGreen->SetLevel(m_nGreen);
    if (m_pBlue)
        m_pBlue->SetLevel(m_nBlue);
    if (m_bQuiet)
        return;
    // Picking a colour turns the remote colour on; the switch follows
    // without a signal of its own, the colour message says it.
    m_bColorOn = true;
    if (m_pPicker)
        m_pPicker->EmitColor(m_nRed, m_nGreen, m_nBlue);
}

// Keeps hue and saturation and recomputes the colour: 300 is taken as 255 and -5 as 0. Through
// SyncSliders it also turns the switch on and sends the colour, unless a quiet update is running.
void CColorCircle::SetBrightness(int nValue)
{
    m_ucBrightness = static_cast<unsigned char>(std::clamp(nValue, 0, 255));
    m_nValue = m_ucBrightness;
    ApplyHsv();
    SyncSliders();
    update();
}

void CColorCircle::SetCurrentColor(const QColor &color, bool bQuiet)
{
    // A colour applied while another is being applied quietly would be sent
    // back to the desktop: it is dropped.
    if (m_bQuiet)
        return;
    // Held until the last line, so that SyncSliders only moves the controls. A return added in
    // between would leave the flag set and block later colours.
    m_bQuiet = bQuiet;
    m_nRed = color.red();
    m_nGreen = color.green();
    m_nBlue = color.blue();
    const HsvTriple hsv = RgbToHsv(m_nRed, m_nGreen, m_nBlue);
    m_nHue = hsv.nHue;
    m_nSaturation = hsv.nSaturation;
    // Only m_nValue follows the colour; m_ucBrightness stays, and the next pick uses that again.
    m_nValue = hsv.nValue;
    SyncSliders();
    m_marker = PolarOffset(m_nHue, m_nSaturation, kRadius, m_centre);
    update();
    m_bQuiet = false;
}

void CColorCircle::mousePressEvent(QMouseEvent *pEvent)
{
    emit mousePressed();
    m_bPressed = true;
    const QPoint pos = pEvent->position().toPoint();
    // The corner areas are tested before the wheel because they overlap its square. They do not
    // reach the circle: the switch area's corner 79,44 is about 211 pixels from the centre, and
    // the radius is 190.
    if (SwitchHitRect().contains(pos)) {
        m_bColorOn = !m_bColorOn;
        // Switching on sends the current colour, which itself means on; only switching off has its
        // own signal.
        if (m_bColorOn) {
            if (m_pPicker)
                m_pPicker->EmitColor(m_nRed, m_nGreen, m_nBlue);
        } else {
            emit colorStateChanged(false);
        }
        update();
    } else if (ColorViewHitRect().contains(pos) || CommandsViewHitRect().contains(pos)) {
        // A press on either icon flips the view, whichever of the two is selected.
        m_bColorView = !m_bColorView;
        if (m_pPicker)
            m_pPicker->SwitchView();
        update();
    } else if (m_wheelRect.contains(pos)) {
        // Only the press is tested against the circle. The moves after it also pick outside, where
        // PickAt holds the saturation at 255; a distance of 95 gives 127.
        m_nInWheel = IsInWheel(pos) ? 1 : 0;
        if (m_nInWheel == 1)
            PickAt(pos);
    }
}

void CColorCircle::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (m_bPressed && m_nInWheel == 1)
        PickAt(pEvent->position().toPoint());
}

void CColorCircle::mouseReleaseEvent(QMouseEvent *)
{
    m_bPressed = false;
}

void CColorCircle::resizeEvent(QResizeEvent *)
{
    UpdateGeometry();
}

void CColorCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(m_wheelRect.topLeft(), CTabrinoLook::Picture(QStringLiteral("ColorPicker")));
    painter.drawPixmap(m_switchRect.topLeft(),
                       CTabrinoLook::Picture(m_bColorOn ? QStringLiteral("SwitchOn") : QStringLiteral("SwitchOff")));
    painter.setPen(OutlinePen());
    painter.setBrush(Color());
    painter.drawEllipse(m_previewRect);
    painter.drawPixmap(m_colorViewRect.topLeft(), CTabrinoLook::Picture(m_bColorView ? QStringLiteral("RGBSlidersSel")
                                                                                     : QStringLiteral("RGBSliders")));
    painter.drawPixmap(
        m_commandsViewRect.topLeft(),
        CTabrinoLook::Picture(m_bColorView ? QStringLiteral("Commands") : QStringLiteral("CommandsSel")));
    // The brush is still the one set for the preview disc, so the marker is filled with the
    // current colour.
    painter.drawEllipse(QPointF(m_marker), 4, 4);
}

} // namespace tabrino

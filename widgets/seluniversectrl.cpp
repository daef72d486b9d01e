/*
 * Lays out one fixed rectangle per universe at construction, and both hit testing and painting
 * then work from that list. Indices start at 0 while the labels start at 1, so index 2 is drawn as
 * "#3". The first universe is selected from the start, without a signal.
 */
#include "widgets/seluniversectrl.h"

#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/themepalette.h"

namespace {

constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 22;

const QImage &XlrPicture()
{
    // Loaded at the first paint and then shared by all selectors.
    static const QImage picture(QStringLiteral(":/GDProject/Images/Icons/XLR.png"));
    return picture;
}

} // namespace

CSelUniverseCtrl::CSelUniverseCtrl(int nCount, QWidget *pParent)
    : QWidget(pParent)
{
    const int nButtons = qMax(1, nCount);
    for (int i = 0; i < nButtons; ++i)
        m_buttons.append(QRect(0, kButtonHeight * i, kButtonWidth, kButtonHeight));
    setFixedSize(kButtonWidth, kButtonHeight * nButtons);
}

void CSelUniverseCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (!m_buttons[i].contains(pt))
            continue;
        // A click on the selected button emits nothing.
        if (i == m_nSelected)
            return;
        // Stored before the signal, so a slot that calls GetUniverse gets the new index. A click
        // at y = 50 falls in rows 44 to 65 and selects index 2.
        m_nSelected = i;
        emit universeChanged(i);
        update();
        return;
    }
}

void CSelUniverseCtrl::paintEvent(QPaintEvent *)
{
    const QColor grey(160, 160, 160);
    const QColor orange(229, 121, 72);
    QPainter painter(this);
    painter.fillRect(rect(), CurrentThemeColor());
    painter.setPen(grey);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int i = 0; i < m_buttons.size(); ++i) {
        const QRect &b = m_buttons[i];
        const bool bSelected = i == m_nSelected;
        QLinearGradient gradient(b.topLeft(), b.bottomRight());
        gradient.setColorAt(0, QColor(243, 243, 243));
        gradient.setColorAt(1, QColor(188, 189, 192));
        painter.setPen(bSelected ? orange : grey);
        painter.setBrush(gradient);
        painter.drawRect(b.adjusted(0, 0, -1, -1));
        // Corners given as two points are inclusive: offsets 2 to 19 make a picture of 18 x 18
        // pixels, and the text starts clear of it at 24.
        painter.drawImage(QRect(QPoint(b.left() + 2, b.top() + 2), QPoint(b.left() + 19, b.top() + 19)), XlrPicture());
        painter.setPen(bSelected ? orange : QColor(Qt::black));
        painter.drawText(QRect(QPoint(b.left() + 24, b.top()), b.bottomRight()), Qt::AlignLeft | Qt::AlignVCenter,
                         tr("#%1").arg(i + 1));
    }
}

/*
 * Draws a start address as ten lever positions over a picture of the switch bank. The address and
 * the numbering mode are the only state; each paint derives the levers from them afresh, so a
 * change needs nothing but an update().
 */
#include "widgets/dipswitchctrl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/dipswitchlayout.h"

namespace {

struct SDipPictures
{
    QImage bank{QStringLiteral(":/GDProject/Images/DipSwitch/DipSwitch.png")};
    QImage nineBit{QStringLiteral(":/GDProject/Images/DipSwitch/9Bit.png")};
    QImage tenBit{QStringLiteral(":/GDProject/Images/DipSwitch/10Bit.png")};
};

const SDipPictures &Pictures()
{
    // The pictures are loaded at the first paint and then shared by all controls.
    static const SDipPictures pictures;
    return pictures;
}

} // namespace

std::array<bool, 10> DipLevers(int nAddress, bool bNineBit)
{
    // In 9-bit numbering address 512 becomes 511 and raises switches 1 to 9; in 10-bit numbering
    // it raises switch 10 alone.
    const int nShown = bNineBit && nAddress > 0 ? nAddress - 1 : nAddress;
    std::array<bool, 10> levers{};
    for (int i = 0; i < kDipSwitchCount; ++i)
        levers[i] = (nShown >> i) & 1;
    return levers;
}

CDipSwitchCtrl::CDipSwitchCtrl(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedSize(kDipBankWidth + kDipSelectorWidth, kDipBankHeight);
}

void CDipSwitchCtrl::SetAddress(quint16 nAddress)
{
    if (nAddress > 512)
        return;
    m_nAddress = nAddress;
    update();
}

void CDipSwitchCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    if (!QRect(QPoint(88, 0), QPoint(117, 29)).contains(pt))
        return;
    // Rows 0 to 15 choose 10-bit and rows 16 to 29 choose 9-bit.
    m_bNineBit = pt.y() > 15;
    update();
}

void CDipSwitchCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Pictures().bank);
    painter.drawImage(QPoint(kDipBankWidth, 0), m_bNineBit ? Pictures().nineBit : Pictures().tenBit);
    const std::array<bool, 10> levers = DipLevers(m_nAddress, m_bNineBit);
    for (int i = 0; i < kDipSwitchCount; ++i) {
        const int x = DipLeverX(i);
        const int nTop = levers[i] ? kDipLeverOnTop : kDipLeverOffTop;
        const int nBottom = levers[i] ? kDipLeverOnBottom : kDipLeverOffBottom;
        // A QRect made from two points includes both, hence the -1: lever 0 covers columns 16 to
        // 21.
        painter.fillRect(QRect(QPoint(x, nTop), QPoint(x + kDipLeverWidth - 1, nBottom)), Qt::black);
    }
}

/*
 * Shows one channel record as a card and turns the user's input into changes of it. The card and
 * its four painted parts each hold a pointer to the same record, so SetChannel has to update them
 * together whenever the strip swaps or drops the record. Names and the two colours of a colour
 * dimmer are written straight into the record. Editing, removing and switching to 16 bits go to
 * the parent strip, since they change the channel list or replace the record.
 */
#include "fixture_ui/profilechannelctrl.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/colordimmerdlg.h"
#include "widgets/iprompts.h"
#include "fixture_ui/profilechannelswnd.h"
#include "io/ioclock.h"
#include "model/profile/profilechannel.h"
#include "model/profile/channeltype.h"

namespace {

const QColor kBorder(200, 200, 200);

void DrawBorder(QPainter &painter, const QWidget &widget)
{
    painter.setPen(kBorder);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it is
    // made one pixel smaller to keep them inside the widget.
    painter.drawRect(widget.rect().adjusted(0, 0, -1, -1));
}

// Fine channels take the beams, and the beam text, of their coarse half.
const CProfileChannel *BeamSource(const CProfileChannel *pChannel)
{
    if (pChannel && pChannel->bLsb)
        return pChannel->pPartner;
    return pChannel;
}

} // namespace

CProfileChannelIndexCtrl::CProfileChannelIndexCtrl(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedSize(24, 20);
}

QString CProfileChannelIndexCtrl::Text() const
{
    // Numbers are stored from 0 and shown from 1: nNumber 0 gives "#1".
    return pChannel ? QStringLiteral("#%1").arg(pChannel->nNumber + 1) : QString();
}

void CProfileChannelIndexCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(rect(), Qt::AlignCenter, Text());
    DrawBorder(painter, *this);
}

// Keeps only the pointer to the card's pixmap. The pixmap must outlive this control, and a new
// icon assigned to it shows at the next repaint without being handed over.
CProfileChannelIconCtrl::CProfileChannelIconCtrl(const QPixmap *pIcon, QWidget *pParent)
    : QWidget(pParent)
    , m_pIcon(pIcon)
{
    setMinimumSize(kIconSide, kIconSide);
}

QRect CProfileChannelIconCtrl::IconRect() const
{
    QRect square(0, 0, kIconSide, kIconSide);
    square.moveCenter(rect().center());
    return square;
}

void CProfileChannelIconCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect square = IconRect();
    if (m_pIcon && !m_pIcon->isNull())
        painter.drawPixmap(square, *m_pIcon);
    if (pChannel && pChannel->bLsb) {
        // Loaded at the first paint of a fine channel and then shared by the cards; a QPixmap
        // cannot be made before the application object exists, so it is no global.
        static const QPixmap micro(QStringLiteral(":/GDProject/Images/Channels/Micro.png"));
        painter.drawPixmap(square, micro);
    }
}

CProfileChannelBeamCtrl::CProfileChannelBeamCtrl(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedHeight(24);
}

QString CProfileChannelBeamCtrl::Text() const
{
    const CProfileChannel *pSource = BeamSource(pChannel);
    if (!pSource)
        return QString();
    if (pSource->baBeams.isEmpty())
        return QStringLiteral(" All");
    QString str = QStringLiteral(" ");
    for (qsizetype i = 0; i < pSource->baBeams.size(); ++i) {
        // Read as an unsigned byte, so that indexes from 128 up do not turn negative. The bytes 0
        // and 2 give " 1,3".
        const int nBeam = static_cast<unsigned char>(pSource->baBeams.at(i)) + 1;
        str += i == 0 ? QStringLiteral("%1").arg(nBeam) : QStringLiteral(",%1").arg(nBeam);
    }
    return str;
}

void CProfileChannelBeamCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (BeamSource(pChannel)) {
        static const QPixmap beams(QStringLiteral(":/GDProject/Images/Icons/Beams.png"));
        QRect column(0, 0, 24, height());
        // The picture is cut down to the 24-pixel column if it is larger, never enlarged.
        QRect mark(QPoint(0, 0), beams.size().boundedTo(column.size()));
        mark.moveCenter(column.center());
        painter.drawPixmap(mark, beams);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(rect().adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Text());
    }
    DrawBorder(painter, *this);
}

CProfileChannelPresetsCtrl::CProfileChannelPresetsCtrl(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedHeight(24);
}

QString CProfileChannelPresetsCtrl::Text() const
{
    return pChannel ? QStringLiteral("%1 Pr.").arg(pChannel->presets.size()) : QString();
}

void CProfileChannelPresetsCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(rect(), Qt::AlignCenter, Text());
    DrawBorder(painter, *this);
}

CProfileChannelCtrl::CProfileChannelCtrl(CProfileChannel *pChannel, const QPixmap &icon, QWidget *pParent)
    : QWidget(pParent)
    , m_icon(icon)
    , m_pChannel(pChannel)
{
    setFixedWidth(kWidth);

    m_pIndex = new CProfileChannelIndexCtrl(this);
    m_pName = new QLineEdit(this);
    m_p16Bits = new QCheckBox(this);
    m_pParams = new QPushButton(this);
    m_pRemove = new QPushButton(this);
    for (QPushButton *pButton : {m_pParams, m_pRemove}) {
        pButton->setFixedSize(32, 32);
        pButton->setIconSize(QSize(24, 24));
    }
    m_pParams->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Params.png")));
    m_pRemove->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Remove.png")));
    // The icon control gets the address of m_icon, the card's own member, so Refresh needs only to
    // assign the new picture and repaint.
    m_pIconCtrl = new CProfileChannelIconCtrl(&m_icon, this);
    m_pBeam = new CProfileChannelBeamCtrl(this);
    m_pPresets = new CProfileChannelPresetsCtrl(this);

    QVBoxLayout *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(6, 6, 6, 6);
    pLayout->setSpacing(2);
    QHBoxLayout *pTop = new QHBoxLayout;
    pTop->setContentsMargins(0, 0, 0, 0);
    pTop->setSpacing(0);
    pTop->addWidget(m_pIndex);
    pTop->addWidget(m_pName);
    pLayout->addLayout(pTop);
    pLayout->addWidget(m_p16Bits);
    pLayout->addSpacing(2);
    QHBoxLayout *pButtons = new QHBoxLayout;
    pButtons->setContentsMargins(0, 0, 0, 0);
    pButtons->addWidget(m_pParams);
    pButtons->addWidget(m_pRemove);
    pLayout->addLayout(pButtons);
    pLayout->addWidget(m_pIconCtrl);
    QHBoxLayout *pBottom = new QHBoxLayout;
    pBottom->setContentsMargins(0, 0, 0, 0);
    pBottom->setSpacing(0);
    pBottom->addWidget(m_pBeam);
    pBottom->addWidget(m_pPresets);
    pLayout->addLayout(pBottom);

    connect(m_pName, &QLineEdit::editingFinished, this, &CProfileChannelCtrl::OnNameChanged);
    connect(m_pParams, &QPushButton::clicked, this, &CProfileChannelCtrl::OnChannelEdit);
    connect(m_pRemove, &QPushButton::clicked, this, &CProfileChannelCtrl::OnChannelDelete);
    connect(m_p16Bits, &QCheckBox::stateChanged, this, &CProfileChannelCtrl::OnCheck16Bits);

    // Comes after the parts are made, as it fills them. It does not set off the slots connected
    // above: setText does not emit editingFinished, and ShowState blocks the box.
    SetChannel(pChannel);
    // Starts the guard time that IsFresh measures.
    m_nCreatedMs = ProcessIoClock().ElapsedMs();
}

// Takes null as well: the card then shows no name or number, and its 16-bit box and Params button
// are disabled. The strip relies on this when it removes a card that lives on until the event loop
// deletes it.
void CProfileChannelCtrl::SetChannel(CProfileChannel *pChannel)
{
    m_pChannel = pChannel;
    m_pIndex->pChannel = pChannel;
    m_pIconCtrl->pChannel = pChannel;
    m_pBeam->pChannel = pChannel;
    m_pPresets->pChannel = pChannel;
    m_pName->setText(pChannel ? pChannel->strName : QString());
    ShowState();
    m_pIndex->update();
    m_pIconCtrl->update();
    m_pBeam->update();
    m_pPresets->update();
}

void CProfileChannelCtrl::Refresh(const QPixmap &icon)
{
    m_icon = icon;
    m_pName->setText(m_pChannel ? m_pChannel->strName : QString());
    ShowState();
    m_pIconCtrl->update();
    m_pBeam->update();
    m_pIndex->update();
}

void CProfileChannelCtrl::ShowState()
{
    // Set from the record, not from a click: the box says nothing back.
    const QSignalBlocker blocker(m_p16Bits);
    const bool bFine = m_pChannel && m_pChannel->bLsb;
    // A fine channel's box is a locked mark. Its pair is switched back to 8 bits from the coarse
    // card's box, or by removing the fine card.
    if (bFine) {
        m_p16Bits->setText(QStringLiteral(u"\u00B5 Channel"));
        m_p16Bits->setChecked(true);
        m_p16Bits->setEnabled(false);
        m_pParams->setEnabled(false);
        return;
    }
    m_p16Bits->setText(tr("16 Bits"));
    m_p16Bits->setChecked(m_pChannel && m_pChannel->Is16Bit());
    m_p16Bits->setEnabled(m_pChannel != nullptr);
    const int nType = m_pChannel ? m_pChannel->nType : 0;
    m_pParams->setEnabled(m_pChannel && !CProfileChannel::IsPanTiltRoller(nType) &&
                          !CProfileChannel::IsColorComponent(nType));
}

void CProfileChannelCtrl::SetSelected(bool bSelected)
{
    if (m_bSelected == bSelected)
        return;
    m_bSelected = bSelected;
    update();
}

void CProfileChannelCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The fill leaves out the last column, where the dividing line to the next card is drawn.
    if (m_bSelected)
        painter.fillRect(rect().adjusted(0, 0, -1, -1), QColor(176, 176, 196));
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

bool CProfileChannelCtrl::IsFresh() const
{
    // With a guard of 500 ms, a press after 499 ms is still ignored and one after 500 ms counts.
    return ProcessIoClock().ElapsedMs() - m_nCreatedMs < kGuardMs;
}

void CProfileChannelCtrl::OnNameChanged()
{
    if (m_pChannel)
        m_pChannel->strName = m_pName->text();
}

void CProfileChannelCtrl::OnChannelEdit()
{
    if (IsFresh() || !m_pChannel)
        return;
    // A colour dimmer has no preset editor here: its two end colours are changed in place, and
    // only when the dialog is accepted. Other types go through the strip, which puts an edited
    // copy in the record's place.
    if (m_pChannel->nType == ChannelTypeColorDimmer) {
        CColorDimmerDlg dialog(m_pChannel->colorMin, m_pChannel->colorMax, this);
        if (Prompts()->Exec(dialog) == QDialog::Accepted) {
            m_pChannel->colorMin = dialog.GetColor(0);
            m_pChannel->colorMax = dialog.GetColor(1);
        }
        return;
    }
    if (CProfileChannelsWnd *pStrip = qobject_cast<CProfileChannelsWnd *>(parentWidget()))
        pStrip->EditChannel(this);
}

void CProfileChannelCtrl::OnChannelDelete()
{
    if (IsFresh())
        return;
    // The strip deletes the record during this call but the card only later, so returning into
    // this slot is still valid.
    if (CProfileChannelsWnd *pStrip = qobject_cast<CProfileChannelsWnd *>(parentWidget()))
        pStrip->RemoveChannel(this);
}

void CProfileChannelCtrl::OnCheck16Bits(int nState)
{
    // The strip may fork the profile and give this card another record before it returns, so the
    // record passed here must not be used afterwards.
    if (CProfileChannelsWnd *pStrip = qobject_cast<CProfileChannelsWnd *>(parentWidget()))
        pStrip->Set16Bits(this, m_pChannel, nState == Qt::Checked);
}

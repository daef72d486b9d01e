/*
 * Paints a channel's colour or preset picture and turns a menu choice into a level.
 * mousePressEvent stores each preset's list position in its action, and OnContextMenu gets it back
 * through sender(), so the slot does nothing when called directly. The channel and profile are
 * borrowed, so Forget has to run before either is destroyed.
 */
#include "views/dmxpresetctrl.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/iprompts.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "views/shownuniverse.h"

namespace {

const QColor kBackground(200, 200, 215);
const QColor kOutline(160, 160, 160);
const QRect kPictureRect(4, 4, 24, 24);

} // namespace

CDmxPresetCtrl::CDmxPresetCtrl(int nUniverse, QWidget *pParent)
    : QWidget(pParent)
    , m_nUniverse(nUniverse)
{
    setFixedSize(kSize, kSize);
}

void CDmxPresetCtrl::SetChannel(CProfileChannel *pChannel, CProfile *pProfile)
{
    m_pChannel = pChannel;
    m_pProfile = pProfile;
}

void CDmxPresetCtrl::Forget()
{
    m_pChannel = nullptr;
    m_pProfile = nullptr;
    m_indexes = SPresetStripIndexes();
}

void CDmxPresetCtrl::OnContextMenu()
{
    const auto *pAction = qobject_cast<const QAction *>(sender());
    if (!pAction || !m_pChannel)
        return;
    bool bOk = false;
    const int nIndex = pAction->data().toInt(&bOk);
    // value() gives null for an index outside the list, so a bad index ends at the check below.
    const CPreset *pPreset = bOk ? m_pChannel->presets.value(nIndex) : nullptr;
    if (!pPreset)
        return;
    // The level is stored before the signal, so a receiver that asks for Level() sees the new
    // value.
    m_ucLevel = pPreset->ucDmxDefault;
    update();
    emit presetChanged(m_ucLevel);
}

void CDmxPresetCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    if (pEvent->button() != Qt::RightButton || !m_pChannel || !m_pProfile || m_pChannel->presets.isEmpty())
        return;
    QMenu menu(this);
    for (int i = int(m_pChannel->presets.size()) - 1; i >= 0; --i) {
        const CPreset *pPreset = m_pChannel->presets.at(i);
        if (!pPreset)
            continue;
        QAction *pAction = menu.addAction(QIcon(m_pProfile->GetPresetPixmap(m_pChannel, pPreset)), pPreset->strName);
        // The list position is stored even when null presets were skipped, so it still fits
        // presets.value().
        pAction->setData(i);
        connect(pAction, &QAction::triggered, this, &CDmxPresetCtrl::OnContextMenu);
    }
    // The menu and its actions die when this method returns, so the choice must be triggered
    // during this call.
    Prompts()->PopupMenu(menu, pEvent->globalPosition().toPoint());
}

void CDmxPresetCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(kOutline);
    if (m_pChannel && m_pProfile) {
        const SPresetStripLook look = PresetStripLook(m_pChannel, ShownWorkBuffer(m_nUniverse), m_ucLevel, m_indexes);
        // A valid fill wins over the picture; with neither, the plain background stays.
        if (look.fill.isValid())
            painter.fillRect(rect(), look.fill);
        else if (look.pPreset)
            painter.drawPixmap(kPictureRect, m_pProfile->GetPresetPixmap(m_pChannel, look.pPreset));
    }
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

/*
 * Builds the settings page and turns its switches into signals, while a lock state decides what
 * the page shows and what the lock switch means. The constructor fills the widgets from the
 * settings, connects them and, if the settings say so, locks the page as its last step. Unlocked,
 * the lock switch reports its new state through pwdStateChanged; locked, it tests the typed text
 * against the stored digest and either reveals the hidden rows or shows the wrong-password label.
 * That label lies outside the layout, so resizeEvent and eventFilter place it again whenever the
 * page or the lock switch moves.
 */
#include "remote/paramsctrl.h"

#include "protocol/passworddigest.h"
#include "remote/switchctrl.h"
#include "remote/switchiconctrl.h"
#include "remote/tabrinolook.h"
#include "remote/tabrinotexts.h"
#include "remote/tabrinotouch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Made without a parent, like the fields and switches: the page becomes the parent once the rows
// are part of its layout.
QLabel *PictureLabel(const QString &strName)
{
    auto *pLabel = new QLabel();
    pLabel->setPixmap(CTabrinoLook::Picture(strName));
    return pLabel;
}

QLineEdit *CentredField()
{
    auto *pField = new QLineEdit();
    pField->setAlignment(Qt::AlignCenter);
    // A finger high: a tap on the field opens the keyboard.
    pField->setFixedSize(130, CTabrinoTouch::kMinTarget);
    return pField;
}

QHBoxLayout *Row(QWidget *pFirst, QWidget *pSecond, QWidget *pThird)
{
    auto *pRow = new QHBoxLayout();
    pRow->setSpacing(10);
    pRow->addWidget(pFirst);
    pRow->addWidget(pSecond);
    pRow->addWidget(pThird);
    return pRow;
}

} // namespace

CParamsCtrl::CParamsCtrl(const CClientSettings &settings, const QString &strIp, QWidget *pParent)
    : QWidget(pParent)
    , m_pIpLabel(PictureLabel(QStringLiteral("IP")))
    , m_pIpField(CentredField())
    , m_pRefresh(new QPushButton())
    , m_pLockLabel(PictureLabel(QStringLiteral("Lock")))
    , m_pPasswordField(CentredField())
    , m_pLockSwitch(new CSwitchCtrl())
    , m_pWrongLabel(new QLabel(this))
    , m_bLocked(settings.m_bPwdState)
    , m_strPassword(settings.m_strPwdValue)
{
    // The mask keeps the dots in place and lets only digits in. An empty field therefore reads as
    // "..." and not as an empty string.
    m_pIpField->setInputMask(QStringLiteral("000.000.000.000"));
    m_pIpField->setText(strIp);
    m_pRefresh->setIcon(QIcon(CTabrinoLook::Picture(QStringLiteral("MenuButRefresh"))));
    // The picture keeps its size; the button around it is a finger high,
    // and as wide as the lock switch below, so that the two rows line up.
    m_pRefresh->setFixedSize(m_pLockSwitch->width(), CTabrinoTouch::kMinTarget);
    m_pRefresh->setIconSize(QSize(50, 29));
    // Connected to pressed, not clicked, so the refresh goes out as soon as the finger goes down.
    connect(m_pRefresh, &QPushButton::pressed, this, &CParamsCtrl::OnRefresh);

    m_pPasswordField->setEchoMode(QLineEdit::Password);
    // Beside the lock row but outside the layout, so that showing it moves
    // nothing on the page.
    m_pWrongLabel->setStyleSheet(QStringLiteral("color: rgb(255, 80, 80); font-weight: bold;"));
    m_pWrongLabel->hide();
    m_pLockSwitch->installEventFilter(this);
    // textEdited fires for the user's typing only. Clearing the field from code does not pass
    // through here, so the label goes away with the first letter of a new try.
    connect(m_pPasswordField, &QLineEdit::textEdited, this, [this] { ShowWrong(false); });
    // Set before the connection is made, so that the stored state cannot be taken for a change by
    // the user. The switches in the loops below follow the same order.
    m_pLockSwitch->SetState(settings.m_bPwdState);
    connect(m_pLockSwitch, &CSwitchCtrl::stateChanged, this, &CParamsCtrl::OnPwdStateChanged);

    auto *pColumn = new QVBoxLayout();
    // Switch rows as far apart as their finger-high hit areas are tall, so
    // that each switch has its own; the stretches share what is left.
    const int nRowGap = CSwitchIconCtrl::SwitchHitArea().height() - CSwitchIconCtrl::IconArea().height();
    pColumn->setSpacing(0);
    pColumn->addStretch();
    pColumn->addLayout(Row(m_pIpLabel, m_pIpField, m_pRefresh));
    pColumn->addSpacing(nRowGap);
    pColumn->addStretch();
    pColumn->addLayout(Row(m_pLockLabel, m_pPasswordField, m_pLockSwitch));
    pColumn->addSpacing(nRowGap);
    pColumn->addStretch();

    // Icons, slots, m_bMenuVisible and m_apMenuSwitches share one index. Moving an entry in one
    // table alone would give a switch the picture of one page and the signal of another.
    const QString astrMenuIcons[CClientSettings::kMenuCount] = {
        QStringLiteral("MenuButScene"), QStringLiteral("MenuButProg"), QStringLiteral("MenuButColor"),
        QStringLiteral("MenuButChan")};
    void (CParamsCtrl::*apMenuSlots[CClientSettings::kMenuCount])(bool) = {
        &CParamsCtrl::OnShowScenes, &CParamsCtrl::OnShowPrograms, &CParamsCtrl::OnShowColor,
        &CParamsCtrl::OnShowChannels};
    for (int i = 0; i < CClientSettings::kMenuCount; ++i) {
        m_apMenuSwitches[i] = new CSwitchIconCtrl(CTabrinoLook::PicturePath(astrMenuIcons[i]));
        m_apMenuSwitches[i]->SetState(settings.m_bMenuVisible[i]);
        connect(m_apMenuSwitches[i], &CSwitchIconCtrl::stateChanged, this, apMenuSlots[i]);
        pColumn->addWidget(m_apMenuSwitches[i]);
        pColumn->addSpacing(nRowGap);
    }
    pColumn->addStretch();

    const QString astrButtonIcons[CClientSettings::kParamCount] = {QStringLiteral("Text"), QStringLiteral("Icon"),
                                                                   QStringLiteral("Color")};
    void (CParamsCtrl::*apButtonSlots[CClientSettings::kParamCount])(bool) = {
        &CParamsCtrl::OnTextScenes, &CParamsCtrl::OnIconScenes, &CParamsCtrl::OnColorScenes};
    for (int i = 0; i < CClientSettings::kParamCount; ++i) {
        m_apButtonSwitches[i] = new CSwitchIconCtrl(CTabrinoLook::PicturePath(astrButtonIcons[i]));
        m_apButtonSwitches[i]->SetState(settings.m_bSceneParams[i]);
        connect(m_apButtonSwitches[i], &CSwitchIconCtrl::stateChanged, this, apButtonSlots[i]);
        // The menu loop has already left a gap after its last row, so the first switch here adds
        // none.
        if (i > 0)
            pColumn->addSpacing(nRowGap);
        pColumn->addWidget(m_apButtonSwitches[i]);
    }
    pColumn->addStretch();

    auto *pLayout = new QHBoxLayout(this);
    pLayout->addStretch();
    pLayout->addLayout(pColumn);
    pLayout->addStretch();

    // Must come after both loops, because Lock walks the switch arrays, which hold no valid
    // pointers before. It also turns the lock switch off again, although the settings have just
    // set it on.
    if (m_bLocked)
        Lock();
}

// The lock label, the password field and the lock switch are left out on purpose: they are what a
// locked page still needs.
void CParamsCtrl::SetParamsVisible(bool bVisible)
{
    m_pIpLabel->setVisible(bVisible);
    m_pIpField->setVisible(bVisible);
    m_pRefresh->setVisible(bVisible);
    for (CSwitchIconCtrl *pSwitch : m_apMenuSwitches)
        pSwitch->setVisible(bVisible);
    for (CSwitchIconCtrl *pSwitch : m_apButtonSwitches)
        pSwitch->setVisible(bVisible);
}

void CParamsCtrl::ShowWrong(bool bShow)
{
    if (!bShow) {
        m_pWrongLabel->hide();
        return;
    }
    m_pWrongLabel->setText(CTabrinoTexts::Text(CTabrinoTexts::kWrongPassword));
    m_pWrongLabel->adjustSize();
    // The rows a lock hid may not be laid out yet.
    if (layout())
        layout()->activate();
    const QRect switchRect = m_pLockSwitch->geometry();
    // right() is the last column inside the switch, so adding 11 leaves 10 free pixels, the
    // spacing used within a row. A switch covering columns 300 to 349 puts the label at 360.
    m_pWrongLabel->move(switchRect.right() + 11, switchRect.center().y() - m_pWrongLabel->height() / 2);
    m_pWrongLabel->show();
    m_pWrongLabel->raise();
}

void CParamsCtrl::resizeEvent(QResizeEvent *)
{
    // isHidden asks about the label itself. isVisible would also be false while the whole page is
    // off screen, and the label would then keep an outdated place.
    if (!m_pWrongLabel->isHidden())
        ShowWrong(true);
}

bool CParamsCtrl::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    // The feedback follows the lock switch wherever the layout moves it.
    if (pWatched == m_pLockSwitch && pEvent->type() == QEvent::Move && !m_pWrongLabel->isHidden())
        ShowWrong(true);
    // The event is only observed; the switch still has to receive it.
    return QWidget::eventFilter(pWatched, pEvent);
}

// The address and the switch states are hidden, not reset, so they reappear as they were after
// unlocking.
void CParamsCtrl::Lock()
{
    ShowWrong(false);
    SetParamsVisible(false);
    m_pPasswordField->clear();
    m_pLockSwitch->SetState(false);
    m_bLocked = true;
}

// Changes visibility only. Leaving the locked state is done in OnPwdStateChanged, which clears
// m_bLocked as well.
void CParamsCtrl::ShowParams()
{
    SetParamsVisible(true);
}

void CParamsCtrl::SetIp(const QString &strIp)
{
    m_pIpField->setText(strIp);
}

QString CParamsCtrl::GetIp() const
{
    return m_pIpField->text();
}

QString CParamsCtrl::GetPassword() const
{
    return m_pPasswordField->text();
}

void CParamsCtrl::OnRefresh()
{
    emit refresh();
}

void CParamsCtrl::OnPwdStateChanged(bool bState)
{
    // Turning the switch on here does not lock the page: m_bLocked stays false until Lock is
    // called.
    if (!m_bLocked) {
        emit pwdStateChanged(bState);
        return;
    }
    // Locked, the switch is the unlock button: it stays on only for the
    // right text, and the lock setting itself is not touched.
    if (CPasswordDigest::Matches(m_strPassword, m_pPasswordField->text())) {
        ShowWrong(false);
        ShowParams();
        m_pLockSwitch->SetState(true);
        m_bLocked = false;
    } else {
        // Said where the user looks, and the field is ready for a new try.
        m_pLockSwitch->SetState(false);
        m_pPasswordField->clear();
        ShowWrong(true);
    }
}

// This slot and the six after it each add the fixed index of their page or parameter to the
// switch's state, so that one signal serves a whole group. The constructor's tables decide which
// switch calls which slot.
void CParamsCtrl::OnShowScenes(bool bShow)
{
    emit showMenu(CClientSettings::MenuScenes, bShow);
}

void CParamsCtrl::OnShowPrograms(bool bShow)
{
    emit showMenu(CClientSettings::MenuPrograms, bShow);
}

void CParamsCtrl::OnShowColor(bool bShow)
{
    emit showMenu(CClientSettings::MenuColor, bShow);
}

void CParamsCtrl::OnShowChannels(bool bShow)
{
    emit showMenu(CClientSettings::MenuChannels, bShow);
}

void CParamsCtrl::OnTextScenes(bool bEnable)
{
    emit enableParam(CClientSettings::ParamName, bEnable);
}

void CParamsCtrl::OnIconScenes(bool bEnable)
{
    emit enableParam(CClientSettings::ParamIcon, bEnable);
}

void CParamsCtrl::OnColorScenes(bool bEnable)
{
    emit enableParam(CClientSettings::ParamColor, bEnable);
}

QRect CParamsCtrl::LockSwitchHitRect() const
{
    // A null rectangle contains no point, so a hidden switch can never win a press.
    if (!m_pLockSwitch->isVisible())
        return QRect();
    // Nine pixels more above and below: a switch 30 high would be hit over 48.
    return m_pLockSwitch->geometry().adjusted(0, -9, 0, 9);
}

QRect CParamsCtrl::SwitchHitRect(const CSwitchIconCtrl *pSwitch) const
{
    if (!pSwitch->isVisible())
        return QRect();
    // The hit area is in the switch's own coordinates; adding its position brings it into the
    // page's, where presses are measured.
    return CSwitchIconCtrl::SwitchHitArea().translated(pSwitch->pos());
}

void CParamsCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    // A press just beside a switch picture is meant for it; between two
    // rows, the nearer switch takes it.
    const QPoint pos = pEvent->position().toPoint();
    QWidget *pBest = nullptr;
    int nBestDistance = 0;
    // Hit areas may overlap, so the one whose middle is nearest in height wins. With middles at
    // 100 and 140, a press at 118 is 18 and 22 away and goes to the first. On a tie the switch
    // considered earlier keeps it.
    const auto Consider = [&](QWidget *pSwitch, const QRect &hit) {
        if (!hit.contains(pos))
            return;
        const int nDistance = qAbs(hit.center().y() - pos.y());
        if (!pBest || nDistance < nBestDistance) {
            pBest = pSwitch;
            nBestDistance = nDistance;
        }
    };
    Consider(m_pLockSwitch, LockSwitchHitRect());
    for (CSwitchIconCtrl *pSwitch : m_apMenuSwitches)
        Consider(pSwitch, SwitchHitRect(pSwitch));
    for (CSwitchIconCtrl *pSwitch : m_apButtonSwitches)
        Consider(pSwitch, SwitchHitRect(pSwitch));
    // The lock switch has to be ruled out first: it is a CSwitchCtrl, and the cast below is valid
    // only for pointers that came from the two CSwitchIconCtrl arrays.
    if (pBest == m_pLockSwitch) {
        m_pLockSwitch->Toggle();
        return;
    }
    if (pBest) {
        static_cast<CSwitchIconCtrl *>(pBest)->Toggle();
        return;
    }
    // Reached only when no switch took the press, so a press that toggles something from here does
    // not also emit mousePressed.
    emit mousePressed();
}

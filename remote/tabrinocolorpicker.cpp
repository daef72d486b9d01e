/*
 * Ties three colour sliders, a white slider and a colour wheel together for a remote that follows
 * a desktop. A colour slider's change is written into the wheel's colour through SetComponent,
 * while the white byte is held here and joined to whatever colour is sent. Reported states come in
 * through SetState, and user changes go out through colorChanged. The wheel holds the current red,
 * green and blue, so code that needs them asks it instead of keeping a second copy. SwitchView
 * exchanges the widgets in one shared layout.
 */
#include "remote/tabrinocolorpicker.h"

#include "remote/tabrinocolorcircle.h"
#include "remote/commandwnd.h"
#include "remote/tabrinosliderctrl.h"
#include "remote/tabrinolook.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tabrino {

namespace {

unsigned char Byte(int nValue)
{
    // Clamping comes before the narrowing cast, so 300 becomes 255 and not 44, and -1 becomes 0
    // and not 255.
    return static_cast<unsigned char>(std::clamp(nValue, 0, 255));
}

} // namespace

CColorPicker::CColorPicker(QWidget *pParent)
    : QWidget(pParent)
    , m_pRed(new CSliderCtrl(1, false, this))
    , m_pGreen(new CSliderCtrl(2, false, this))
    , m_pBlue(new CSliderCtrl(3, false, this))
    , m_pWhite(new CSliderCtrl(0, false, this))
    , m_pSliderLayout(new QHBoxLayout())
    , m_pWheel(nullptr)
    , m_pCommands(new CCommandWnd(this))
    , m_pDimmer(new CSliderCtrl(0, true, this))
    , m_pSpeed(new CSliderCtrl(0, true, this))
{
    connect(m_pRed, &CSliderCtrl::valueChanged, this, &CColorPicker::OnRValueChanged);
    connect(m_pGreen, &CSliderCtrl::valueChanged, this, &CColorPicker::OnGValueChanged);
    connect(m_pBlue, &CSliderCtrl::valueChanged, this, &CColorPicker::OnBValueChanged);
    connect(m_pWhite, &CSliderCtrl::valueChanged, this, &CColorPicker::OnWValueChanged);
    m_pDimmer->SetLevel(128);
    m_pDimmer->SetPicture(CTabrinoLook::Picture(QStringLiteral("Dimmer")));
    // Dimmer, speed and command widgets are children of the page but not yet in a layout, so they
    // must be hidden until SwitchView adds them.
    m_pDimmer->hide();
    m_pSpeed->SetLevel(128);
    m_pSpeed->SetPicture(CTabrinoLook::Picture(QStringLiteral("Speed")));
    m_pSpeed->hide();
    m_pCommands->hide();
    // Built here because it takes the three colour sliders, which must exist first.
    m_pWheel = new CColorCircle(m_pRed, m_pGreen, m_pBlue, this);

    m_pSliderLayout->setContentsMargins(0, 20, 20, 20);
    m_pSliderLayout->setSpacing(2);
    m_pSliderLayout->addWidget(m_pRed);
    m_pSliderLayout->addWidget(m_pGreen);
    m_pSliderLayout->addWidget(m_pBlue);
    m_pSliderLayout->addWidget(m_pWhite);
    auto *pWheelColumn = new QVBoxLayout();
    pWheelColumn->setContentsMargins(0, 0, 0, 0);
    pWheelColumn->setSpacing(0);
    pWheelColumn->addStretch();
    pWheelColumn->addWidget(m_pWheel);
    pWheelColumn->addStretch();
    auto *pPage = new QHBoxLayout(this);
    pPage->setSpacing(0);
    pPage->addLayout(m_pSliderLayout);
    pPage->addLayout(pWheelColumn);

    m_pWheel->SetCurrentColor(Qt::white, true);
    // No show is known yet: no white part.
    m_pWhite->SetLevel(0);
}

int CColorPicker::PercentToLevel(int nPercent)
{
    // Percentages come from the network: outside 0-100 they are taken as
    // the nearest end, so the product can never overflow.
    const int nClamped = std::clamp(nPercent, 0, 100);
    // Integer division rounds down before the 1 is added: 50 gives 12750 / 100 = 127, then 128,
    // and 1 gives 2, then 3.
    return nClamped == 0 ? 0 : nClamped * 255 / 100 + 1;
}

void CColorPicker::SetState(const CRemoteColor &color, const CRemoteCommands &commands)
{
    // Stored before the white part below, which depends on it.
    m_bRgbw = color.bRgbw;
    m_pWheel->SetColorOn(color.bOn);
    m_pWheel->SetCurrentColor(QColor(Byte(color.nRed), Byte(color.nGreen), Byte(color.nBlue)), true);
    // Without a white channel the desktop uses no white part: W shows the
    // 0 that goes out.
    m_ucWhite = m_bRgbw ? Byte(color.nWhite) : 0;
    m_pWhite->SetLevel(m_ucWhite);
    m_pDimmer->SetLevel(PercentToLevel(commands.nDimmer));
    m_pSpeed->SetLevel(PercentToLevel(commands.nSpeed));
    m_pCommands->SetState(commands.bWhite, commands.bBlackout, commands.bPause);
}

// Adds the white byte last stored by SetState or OnWValueChanged, because the caller knows just
// the three colour parts.
void CColorPicker::EmitColor(int nRed, int nGreen, int nBlue)
{
    emit colorChanged(Byte(nRed), Byte(nGreen), Byte(nBlue), m_ucWhite);
}

void CColorPicker::SetComponent(int nIndex, int nValue)
{
    // While a finger is on the wheel the controls only follow it.
    if (m_pWheel->IsPressed())
        return;
    // Starting from the wheel's colour keeps the two components that did not move.
    QColor color = m_pWheel->Color();
    if (nIndex == 0)
        color.setRed(Byte(nValue));
    else if (nIndex == 1)
        color.setGreen(Byte(nValue));
    else
        color.setBlue(Byte(nValue));
    m_pWheel->SetCurrentColor(color, false);
}

void CColorPicker::OnRValueChanged(int value)
{
    SetComponent(0, value);
}

void CColorPicker::OnGValueChanged(int value)
{
    SetComponent(1, value);
}

void CColorPicker::OnBValueChanged(int value)
{
    SetComponent(2, value);
}

void CColorPicker::OnWValueChanged(int value)
{
    // A show without white channels has no white to set: W stays at the 0
    // that is sent.
    if (!m_bRgbw) {
        m_pWhite->SetLevel(0);
        return;
    }
    // Stored before emitting, so that a later EmitColor sends the same white.
    m_ucWhite = Byte(value);
    const QColor color = m_pWheel->Color();
    emit colorChanged(Byte(color.red()), Byte(color.green()), Byte(color.blue()), m_ucWhite);
}

void CColorPicker::SwitchView()
{
    m_bCommandsView = !m_bCommandsView;
    const QList<QWidget *> lstColor{m_pRed, m_pGreen, m_pBlue, m_pWhite};
    const QList<QWidget *> lstCommands{m_pCommands, m_pDimmer, m_pSpeed};
    // The flag has already been flipped and names the view being entered: going to the commands
    // takes R, G, B and W out.
    const QList<QWidget *> &lstOut = m_bCommandsView ? lstColor : lstCommands;
    const QList<QWidget *> &lstIn = m_bCommandsView ? lstCommands : lstColor;
    for (QWidget *pWidget : lstOut) {
        // Leaving the layout does not hide a widget, so both calls are needed.
        m_pSliderLayout->removeWidget(pWidget);
        pWidget->hide();
    }
    for (QWidget *pWidget : lstIn) {
        // Widgets are appended, so the order in the list is their order from left to right.
        m_pSliderLayout->addWidget(pWidget);
        pWidget->show();
    }
}

void CColorPicker::mousePressEvent(QMouseEvent *)
{
    emit mousePressed();
}

} // namespace tabrino

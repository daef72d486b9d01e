/*
 * Builds the controls for a scrolling or still text and writes their values into one effect record
 * that the generator turns into steps. A slot stores its value in the record and then has the
 * preview pause, generate and resume; speed and intensity go through shared helpers instead. The
 * constructor generates once before it builds the preview, fills the controls before connecting
 * them, and starts playback last. m_bGuard marks changes the code makes itself, so that the offset
 * and colour slots ignore them.
 */
#include "effects/texteffectwnd.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/iprompts.h"
#include "widgets/sliderctrl.h"
#include "widgets/tradtexts.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixtexteffect.h"
#include "effects/matrixpreviewwnd.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"
#include "model/tradtable.h"

namespace {

// The step time a new effect starts with, which the speed slider shows as 11 - 120 / 40 = 8.
constexpr int kPeriod = 120;

// The box belongs to pParent. Its title is passed as a function for pTexts to call, not as a
// finished string.
QGroupBox *Group(CTradTexts *pTexts, std::function<QString()> fnTitle, QWidget *pParent)
{
    return pTexts->Text(new QGroupBox(pParent), &QGroupBox::setTitle, std::move(fnTitle));
}

} // namespace

CTextEffectWnd::CTextEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker, bool bGrey,
                               QWidget *pParent)
    : CEffectWnd(pGenerator, pParent)
    , m_pPicker(pPicker)
{
    auto *pTexts = new CTradTexts(this);
    const SMatrixEffectShape shape = MatrixEffectShape(pMatrix);
    // If the generator refuses the effect, m_pRefused keeps it alive, so m_pEffect can be used in
    // the same way in both cases.
    m_pEffect = AdoptColorEffect(
        pGenerator, new CMatrixTextEffect(shape.nRows, shape.nColumns, kPeriod, shape.bCmy, shape.bWhite, bGrey),
        m_pRefused);
    pGenerator->Generate();

    // Preview
    m_pPreview = new CMatrixPreviewWnd(pGenerator, bGrey, this);
    m_pPreview->SetStepDuration(m_pEffect->period);
    // Resume does nothing on a running preview, so it is stopped here for the Resume(true) at the
    // end to start from the first step.
    m_pPreview->Pause();
    auto *pPreviewGroup = Group(pTexts, CTradTexts::Trad(215), this);
    PlacePreview(m_pPreview, pPreviewGroup, false);

    // The picker takes the text colour before its signal is connected, so setting it does not come
    // back through OnColorChanged. Without a picker the swatches keep the effect's colours.
    if (m_pPicker) {
        const RgbwColor text = m_pEffect->textColour;
        m_pPicker->GetCircle()->SetColor(text.ucR, text.ucG, text.ucB, text.ucW, true);
        connect(m_pPicker, &CColorPicker::colorChanged, this, &CTextEffectWnd::OnColorChanged);
    }

    // Text and font
    auto *pTextGroup = Group(pTexts, CTradTexts::Trad(241), this);
    m_pText = new QLineEdit(m_pEffect->text, pTextGroup);
    m_pText->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pFont = new QPushButton(pTextGroup);
    m_pFont->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Font.png")));
    m_pFont->setIconSize(QSize(24, 24));
    m_pFont->setFixedSize(32, 32);
    auto *pTextLayout = new QHBoxLayout(pTextGroup);
    pTextLayout->addWidget(m_pText, 1);
    pTextLayout->addWidget(m_pFont);

    // Colours: text, fill
    auto *pColorsGroup = Group(pTexts, CTradTexts::Trad(112), this);
    // Swatch 0 is the text and swatch 1 the fill; OnColorChanged relies on these numbers.
    m_pChooser = new CColorChooser(2, 2, pColorsGroup);
    m_pChooser->SetColor(0, m_pEffect->textColour);
    m_pChooser->SetColor(1, m_pEffect->fillColour);
    connect(m_pChooser, &CColorChooser::selChanged, this, &CTextEffectWnd::OnSelColorChanged);
    auto *pColorsLayout = new QVBoxLayout(pColorsGroup);
    pColorsLayout->addWidget(m_pChooser);

    // Offsets
    auto *pOffsetGroup = Group(pTexts, CTradTexts::Trad(281), this);
    m_pHorzOffset = new QSpinBox(pOffsetGroup);
    m_pHorzOffset->setSingleStep(1);
    // The range goes in before the value, because a spin box starts at 0 to 99 and would turn a
    // negative offset into 0. With 16 columns the text can move from -16 to 16.
    m_pHorzOffset->setRange(-shape.nColumns, shape.nColumns);
    m_pHorzOffset->setValue(m_pEffect->horizontalOffset);
    m_pVertOffset = new QSpinBox(pOffsetGroup);
    m_pVertOffset->setSingleStep(1);
    m_pVertOffset->setRange(-shape.nRows, shape.nRows);
    m_pVertOffset->setValue(m_pEffect->verticalOffset);
    auto *pHorzLabel =
        pTexts->Text(new QLabel(pOffsetGroup), &QLabel::setText, [] { return GetTradString(282) + tr(" :"); });
    auto *pVertLabel =
        pTexts->Text(new QLabel(pOffsetGroup), &QLabel::setText, [] { return GetTradString(283) + tr(" :"); });
    pHorzLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pVertLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *pOffsetLayout = new QGridLayout(pOffsetGroup);
    pOffsetLayout->addWidget(pHorzLabel, 0, 0);
    pOffsetLayout->addWidget(m_pHorzOffset, 0, 1);
    pOffsetLayout->addWidget(pVertLabel, 1, 0);
    pOffsetLayout->addWidget(m_pVertOffset, 1, 1);

    // Speed, intensity, direction
    auto *pMoveGroup = Group(
        pTexts,
        [] {
            return GetTradString(kTextSpeed) + tr(" / ") + GetTradString(kTextIntensity) + tr(" / ") +
                   GetTradString(113);
        },
        this);
    m_pSpeed =
        pTexts->Text(new CSliderCtrl(GetTradString(kTextSpeed), false, pMoveGroup), &CSliderCtrl::SetLabel, kTextSpeed);
    m_pSpeed->SetRange(1, 10);
    // A shorter period shows as a higher speed: 40 gives 10 and 400 gives 1. The division drops
    // any remainder, so 100 shows as 11 - 2 = 9.
    m_pSpeed->SetValue(11 - m_pEffect->period / 40);
    m_pIntensity = new CSliderCtrl(tr("Int."), false, pMoveGroup);
    m_pIntensity->SetRange(10, 100);
    m_pIntensity->SetValue(m_pEffect->intensity);
    // The clamp keeps the value handed to the control within 0 to 4, whatever number the effect
    // holds.
    m_pDirection = new CDirectionCtrl(eDirection(std::clamp(m_pEffect->direction, 0, 4)), pMoveGroup);
    auto *pMoveLayout = new QHBoxLayout(pMoveGroup);
    pMoveLayout->addWidget(m_pSpeed);
    pMoveLayout->addWidget(m_pIntensity);
    pMoveLayout->addWidget(m_pDirection);

    // The controls have stretch 0 and the preview 1, so spare width goes to the preview.
    auto *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(0, 0, 0, 0);
    auto *pLeft = new QVBoxLayout;
    pLeft->addWidget(pTextGroup);
    auto *pMiddleRow = new QHBoxLayout;
    pMiddleRow->addWidget(pColorsGroup);
    pMiddleRow->addWidget(pOffsetGroup);
    pLeft->addLayout(pMiddleRow);
    pLeft->addWidget(pMoveGroup);
    pMain->addLayout(pLeft, 0);
    pMain->addWidget(pPreviewGroup, 1);

    // Connected after the controls have their values, so filling them does not regenerate the
    // frames. textEdited reports typing only, not a setText from code.
    connect(m_pText, &QLineEdit::textEdited, this, &CTextEffectWnd::OnTextEdited);
    connect(m_pFont, &QPushButton::pressed, this, &CTextEffectWnd::OnFont);
    connect(m_pHorzOffset, &QSpinBox::valueChanged, this, &CTextEffectWnd::OnHorzOffsetChanged);
    connect(m_pVertOffset, &QSpinBox::valueChanged, this, &CTextEffectWnd::OnVertOffsetChanged);
    connect(m_pSpeed, &CSliderCtrl::valueChanged, this, &CTextEffectWnd::OnSpeedValueChanged);
    connect(m_pIntensity, &CSliderCtrl::valueChanged, this, &CTextEffectWnd::OnIntensityChanged);
    connect(m_pDirection, &CDirectionCtrl::dirChanged, this, &CTextEffectWnd::OnDirectionChanged);

    AdjustOffsets(m_pEffect->direction);
    m_pPreview->Resume(true);
    LockFixturesWindow();
}

// Defined here, where CMatrixTextEffect is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
CTextEffectWnd::~CTextEffectWnd() = default;

void CTextEffectWnd::PreviewTick(int nElapsedMs)
{
    m_pPreview->PreviewTick(nElapsedMs);
}

// With bRestart false the preview goes on from its current step, unless the new step count no
// longer reaches it.
void CTextEffectWnd::Regenerate(bool bRestart)
{
    m_pPreview->Regenerate(bRestart);
}

// The guard silences the slots while the boxes change, so the zero is written into the effect
// directly and nothing is regenerated; the caller does that if needed. A direction that is none of
// the four leaves both offsets as they are and both boxes enabled.
void CTextEffectWnd::AdjustOffsets(int nDirection)
{
    m_bGuard = true;
    const bool bAcross = nDirection == DirLeft || nDirection == DirRight;
    const bool bAlong = nDirection == DirUp || nDirection == DirDown;
    if (bAcross) {
        m_pEffect->horizontalOffset = 0;
        m_pHorzOffset->setValue(0);
    } else if (bAlong) {
        m_pEffect->verticalOffset = 0;
        m_pVertOffset->setValue(0);
    }
    m_pHorzOffset->setEnabled(!bAcross);
    m_pVertOffset->setEnabled(!bAlong);
    m_bGuard = false;
}

void CTextEffectWnd::OnTextEdited(const QString &text)
{
    m_pEffect->text = text;
    Regenerate(false);
}

// The dialog works on a copy, so cancelling leaves the effect's font alone and generates nothing.
void CTextEffectWnd::OnFont()
{
    QFont font = m_pEffect->font;
    if (!Prompts()->Font(this, font, tr("Font")))
        return;
    m_pEffect->font = font;
    Regenerate(false);
}

// The guard is up when AdjustOffsets sets the box; it has already stored the value by then.
void CTextEffectWnd::OnHorzOffsetChanged(int value)
{
    if (m_bGuard)
        return;
    m_pEffect->horizontalOffset = value;
    Regenerate(false);
}

void CTextEffectWnd::OnVertOffsetChanged(int value)
{
    if (m_bGuard)
        return;
    m_pEffect->verticalOffset = value;
    Regenerate(false);
}

// Passes the same 11 from which the constructor derives the slider's value; the two have to stay
// equal, or the slider and the period would disagree.
void CTextEffectWnd::OnSpeedValueChanged(int value)
{
    SetEffectSpeed(m_pEffect, m_pPreview, 11, value);
}

void CTextEffectWnd::OnIntensityChanged(int value)
{
    SetPreviewLevel(m_pEffect->intensity, m_pPreview, value);
}

// The offsets are adjusted before generating, so the new frames already have the zeroed one.
// Playback restarts, since the old step has no meaning in the new movement.
void CTextEffectWnd::OnDirectionChanged(eDirection eDir)
{
    m_pEffect->direction = int(eDir);
    AdjustOffsets(int(eDir));
    Regenerate(true);
}

// One colour can go to several selected swatches, so the frames are generated once, after the last
// of them is stored.
void CTextEffectWnd::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    if (m_bGuard)
        return;
    const RgbwColor colour{ucR, ucG, ucB, ucW};
    PaintSelectedSwatches(m_pChooser, colour, [&](int n) {
        if (n == 0)
            m_pEffect->textColour = colour;
        else
            m_pEffect->fillColour = colour;
    });
    Regenerate(false);
}

// m_pPicker is a QPointer and reads as null once the picker is destroyed. The guard goes along
// because OnColorChanged tests it to ignore a colour that does not come from the user.
void CTextEffectWnd::OnSelColorChanged(int n)
{
    ShowSwatchInPicker(m_pPicker, m_pChooser, n, m_bGuard);
}

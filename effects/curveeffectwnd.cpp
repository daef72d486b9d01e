/*
 * Edits one waveform per table row and plays the checked rows into the show's working levels. A
 * changed row setting is stored in the current row's parameters, then Regenerate runs the
 * generator and copies its levels into that row's own targets; PreviewTick later blends two frames
 * of those copies. Table rows, m_rowChannels and the effect's row lists share one index, so they
 * must grow in the same order. m_bGuard holds back the slots and the preview until a first row is
 * selected, and again while the controls are filled from a row.
 */
#include "effects/curveeffectwnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "widgets/gdtimeedit.h"
#include "widgets/sliderctrl.h"
#include "widgets/tradtexts.h"
#include "effects/core/curveeffect.h"
#include "effects/core/effectgenerator.h"
#include "effects/drawcurvectrl.h"
#include "model/fixture/effectfixture.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/composition.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "model/profile/channeltype.h"

namespace {

// Qt::Checked as stateChanged reports it; OnCheckCurve takes every other state as unchecked.
constexpr int kChecked = 2;

// Sets the slider only when the value differs, which spares needless signals and repaints. It
// doesn't block signals by itself: OnSelChanged raises m_bGuard around its calls.
void SetQuietly(CSliderCtrl *pSlider, int nValue)
{
    if (pSlider->GetValue() != nValue)
        pSlider->SetValue(nValue);
}

} // namespace

// The order matters here: snapshot, channel rows, effect, controls, connections, first selection.
// m_bGuard starts out true and isn't cleared in this body.
CCurveEffectWnd::CCurveEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, QWidget *pParent)
    : CEffectWnd(pGenerator, pParent)
{
    auto *pTexts = new CTradTexts(this);
    CShow *pShow = GetShow();
    // Copy the working levels before the preview can write to them; RestoreChannel reads this copy
    // when a row is unchecked. Without a show the snapshot stays empty.
    if (pShow) {
        for (int u = 0; pShow->IsUniverseValid(u); ++u) {
            const unsigned char *pWork = pShow->WorkBuffer(u);
            m_snapshot.emplace_back(pWork, pWork + CShow::kUniverseSize);
        }
    }

    // Must come before the effect is made, because the effect is sized by m_nRowCount.
    BuildChannelTable();

    const int nTargets = std::max(0, pGenerator->targetCount);
    auto *pEffect = new CCurveEffect(nTargets, false, m_nRowCount, 10000);
    m_pEffect = pEffect;
    // An accepted effect belongs to the generator. A refused one goes to m_pRefused, so it is
    // freed with the editor, and m_pEffect stays valid either way.
    if (!pGenerator->SetEffect(pEffect, CEffectGenerator::kTargetCurve))
        m_pRefused.reset(pEffect); // the editor still works on a record of its own
    if (pMatrix) {
        m_pEffect->matrixMode = true;
        pGenerator->rows = pMatrix->nRows;
        pGenerator->columns = pMatrix->nColumns;
    }
    // Both lists are filled by appending, so walking the rows in order keeps their indexes equal
    // to the table's.
    for (int i = 0; i < m_nRowCount; ++i) {
        m_pEffect->rowChannels.append(m_rowChannels.at(i));
        BuildRowTargets(i, m_rowChannels.at(i));
    }

    // Without rows there are no parameters to read, so the controls take their starting values
    // from a default record.
    CCurveParams fallback;
    const CCurveParams &row = m_nRowCount > 0 ? m_pEffect->rowParams.at(m_pEffect->currentRow) : fallback;

    m_pKind = new QComboBox(this);
    // The index of an item is stored as the row's kind in OnCurveChanged, so the order of these
    // texts must follow the kind values, not the text numbers.
    for (int nText : {213, 211, 212, 214})
        pTexts->AddItem(m_pKind, CTradTexts::Trad(nText));
    m_pKind->setCurrentIndex(row.kind);

    m_pView = new CDrawCurveCtrl(this);
    // The view only borrows this pointer into the current row's sample table. OnSelChanged points
    // it at another table whenever the row changes.
    if (m_nRowCount > 0)
        m_pView->samples = m_pEffect->sampleTables[m_pEffect->currentRow].constData();
    m_pView->pointCount = m_pEffect->stepCount;
    auto *pViewLayout = new QHBoxLayout;
    pViewLayout->setContentsMargins(0, 0, 0, 0);
    pViewLayout->addWidget(m_pView);

    // Sets the range before the value, so that the starting value is judged against the slider's
    // own limits.
    auto makeSlider = [this](const char *pLabel, int nMin, int nMax, int nValue) {
        auto *pSlider = new CSliderCtrl(QString::fromLatin1(pLabel), false, this);
        pSlider->SetRange(nMin, nMax);
        pSlider->SetValue(nValue);
        return pSlider;
    };
    m_pPhi = makeSlider("Phi", 0, 100, row.phasing);
    m_pPrec = makeSlider("Prec.", 1, 4, m_pEffect->precision);
    m_pAmpli = makeSlider("Ampli", 0, 510, row.amplitude);
    m_pPhase = makeSlider("Phase", 0, 100, row.phase);
    m_pRatio = makeSlider("Ratio", 1, 100, int(row.ratio));
    m_pOffset = makeSlider("Offset", 0, 255, row.offset);

    auto *pSliders = new QHBoxLayout;
    pSliders->setContentsMargins(0, 0, 0, 0);
    pSliders->setSpacing(0);
    pSliders->addSpacing(2);
    for (CSliderCtrl *pSlider : {m_pAmpli, m_pPhase, m_pRatio, m_pOffset})
        pSliders->addWidget(pSlider);

    auto *pCurve = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, 210);
    auto *pCurveLayout = new QVBoxLayout(pCurve);
    pCurveLayout->setContentsMargins(6, 2, 6, 6);
    pCurveLayout->addWidget(m_pKind);
    pCurveLayout->addLayout(pViewLayout);
    pCurveLayout->addLayout(pSliders);

    auto *pDurationBox = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, 37);
    m_pDuration = new CGDTimeEdit(pDurationBox, true);
    m_pDuration->SetTime(EffectEditTime(m_pEffect->duration));
    auto *pDurationLayout = new QHBoxLayout(pDurationBox);
    pDurationLayout->setContentsMargins(6, 2, 6, 6);
    pDurationLayout->addWidget(m_pDuration);

    auto *pPhasingRow = new QHBoxLayout;
    // Only a matrix gets the direction pad. Otherwise m_pDirection stays null, which OnSelChanged
    // checks before it touches the pad.
    if (pMatrix) {
        m_pTable->setColumnWidth(0, 115);
        m_pDirection = new CFullDirectionCtrl(eFullDirection(row.direction), this);
        connect(m_pDirection, &CFullDirectionCtrl::dirChanged, this, &CCurveEffectWnd::OnDirectionChanged);
        auto *pPhasing = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, 127);
        auto *pPhasingLayout = new QVBoxLayout(pPhasing);
        pPhasingLayout->setContentsMargins(6, 2, 6, 0);
        pPhasingLayout->setSpacing(0);
        auto *pPhiRow = new QHBoxLayout;
        pPhiRow->setContentsMargins(0, 0, 0, 0);
        pPhiRow->addWidget(m_pPhi);
        pPhasingLayout->addLayout(pPhiRow);
        pPhasingLayout->addWidget(m_pDirection);
        auto *pPrecision = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, 188);
        auto *pPrecisionLayout = new QHBoxLayout(pPrecision);
        pPrecisionLayout->setContentsMargins(6, 2, 6, 6);
        pPrecisionLayout->addWidget(m_pPrec);
        pPhasingRow->addWidget(pPhasing);
        pPhasingRow->addWidget(pPrecision);
    } else {
        m_pTable->setColumnWidth(0, 155);
        auto *pBoth = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, [] {
            return GetTradString(kTextPhasing) + tr(" / ") + GetTradString(kTextPrecision);
        });
        auto *pBothLayout = new QHBoxLayout(pBoth);
        pBothLayout->setContentsMargins(6, 2, 6, 6);
        pBothLayout->addWidget(m_pPhi);
        pBothLayout->addWidget(m_pPrec);
        pPhasingRow->addWidget(pBoth);
    }
    // The names and the check column stay whole side by side, with room for
    // a scroll bar when the rows outgrow the table; nothing is left to
    // scroll sideways to.
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTable->setMinimumWidth(m_pTable->columnWidth(0) + style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8 +
                              2 * m_pTable->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    auto *pRight = new QVBoxLayout;
    pRight->setContentsMargins(0, 0, 0, 0);
    pRight->addWidget(pDurationBox);
    pRight->addLayout(pPhasingRow);

    auto *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(4, 4, 4, 4);
    pMain->setSpacing(6);
    pMain->addWidget(m_pTable);
    pMain->addWidget(pCurve);
    pMain->addLayout(pRight);

    // Connected only now that the controls hold their starting values. The guard is still up as
    // well, so filling them can't start a Generate.
    connect(m_pTable, &QTableWidget::itemSelectionChanged, this, &CCurveEffectWnd::OnSelChanged);
    connect(m_pKind, &QComboBox::currentIndexChanged, this, &CCurveEffectWnd::OnCurveChanged);
    connect(m_pPhi, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnPhiChanged);
    connect(m_pPrec, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnPrecChanged);
    connect(m_pAmpli, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnAmpliChanged);
    connect(m_pPhase, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnPhaseChanged);
    connect(m_pRatio, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnRatioChanged);
    connect(m_pOffset, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnOffsetChanged);
    connect(m_pDuration, &CGDTimeEdit::timeChanged, this, &CCurveEffectWnd::OnTimeChanged);

    // Selecting the first row runs OnSelChanged, which generates the row, points the view at its
    // samples and lowers m_bGuard. Without rows this is skipped and the guard stays up for good,
    // so the slots never reach the null that Params would return.
    if (m_nRowCount > 0)
        m_pTable->setCurrentCell(m_pEffect->currentRow, 0);
    LockFixturesWindow();
}

// Defined here, where CCurveEffect is a complete type, because the unique_ptr m_pRefused needs
// that to delete it.
CCurveEffectWnd::~CCurveEffectWnd() = default;

// Chooses the rows from the first profile of the selection. Each early return leaves m_nRowCount
// at 0, and the editor then opens with an empty table.
void CCurveEffectWnd::BuildChannelTable()
{
    m_pTable = new QTableWidget(0, 2, this);
    m_pTable->setAlternatingRowColors(true);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->horizontalHeader()->hide();
    m_pTable->verticalHeader()->hide();
    m_pTable->verticalHeader()->setDefaultSectionSize(20);
    m_pTable->verticalHeader()->setMinimumSectionSize(20);
    m_pTable->horizontalHeader()->setHighlightSections(false);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->horizontalHeader()->setMinimumSectionSize(16);

    CShow *pShow = GetShow();
    if (!pShow)
        return;
    const CSelectionKinds &kinds = pShow->selectionKinds;
    CProfile *pProfile = kinds.pFirstProfile;
    if (!pProfile)
        return;
    int nRow = 0;
    // Null channels are passed over without using up a row index, so the rows have no gaps.
    auto add = [&](CProfileChannel *pChannel) {
        if (pChannel)
            AddChannelRow(nRow, pChannel);
    };
    // Colour needs all three lists filled, and white is offered only along with them. One channel
    // stands for each colour: ForRowChannels later finds the matching channels in every fixture,
    // so the first entry is enough.
    if (kinds.bHasBeamColor && !pProfile->beamRed.isEmpty() && !pProfile->beamGreen.isEmpty() &&
        !pProfile->beamBlue.isEmpty()) {
        add(pProfile->beamRed.at(0));
        add(pProfile->beamGreen.at(0));
        add(pProfile->beamBlue.at(0));
        if (pProfile->bWhites && !pProfile->beamWhite.isEmpty())
            add(pProfile->beamWhite.at(0));
    }
    // Pan and tilt come as a pair; a profile with just one of them gets neither row here.
    if (kinds.bHasBeamPanTilt && !pProfile->beamPan.isEmpty() && !pProfile->beamTilt.isEmpty()) {
        add(pProfile->beamPan.at(0));
        add(pProfile->beamTilt.at(0));
    }
    // Other channels have no per-beam list to look them up by in a different profile, so they are
    // offered only when bUniform is set. Fine channels get no row of their own: WriteChannel and
    // RestoreChannel reach them through the coarse channel's pPartner.
    if (kinds.bUniform) {
        for (CProfileChannel *pChannel : std::as_const(pProfile->otherChannels))
            if (pChannel && !pChannel->bLsb)
                add(pChannel);
    }
    m_nRowCount = nRow;
}

// Adds the table line and the m_rowChannels entry together, then advances the caller's nRow, which
// keeps both in step.
void CCurveEffectWnd::AddChannelRow(int &nRow, CProfileChannel *pChannel)
{
    m_pTable->insertRow(nRow);
    m_pTable->setItem(nRow, 0, new QTableWidgetItem(pChannel->strName));
    auto *pCheck = new QCheckBox(m_pTable);
    // All the boxes share one slot, so each carries its row number for OnCheckCurve to read back
    // from the sender.
    pCheck->setProperty("curveindex", nRow);
    connect(pCheck, &QCheckBox::stateChanged, this, &CCurveEffectWnd::OnCheckCurve);
    m_pTable->setCellWidget(nRow, 1, pCheck);
    m_rowChannels.append(pChannel);
    ++nRow;
}

// Gives the row its own set of target records. The generator has a single set of level targets
// that the next Generate reuses, while the preview has to play several rows at once.
void CCurveEffectWnd::BuildRowTargets(int nRow, CProfileChannel *pChannel)
{
    // A coarse channel with a fine half makes the row 16-bit, and Regenerate then copies the fine
    // levels too.
    if (pChannel->bMsb)
        m_pEffect->rowParams[nRow].is16Bit = true;
    QList<CEffectFixture *> targets;
    // A target missing from the generator's lists becomes a record with a null fixture and beam 0.
    // The list keeps its length, and the code that writes or restores levels skips such records.
    for (int t = 0; t < m_pEffect->targetCount; ++t)
        targets.append(
            new CEffectFixture(generator->targetFixtures.value(t, nullptr), generator->targetBeams.value(t, 0)));
    m_pEffect->rowTargets.append(targets);
}

QCheckBox *CCurveEffectWnd::RowCheck(int nRow) const
{
    if (nRow < 0 || nRow >= m_nRowCount)
        return nullptr;
    return qobject_cast<QCheckBox *>(m_pTable->cellWidget(nRow, 1));
}

// The slots use the result without a test. They may do so because they check m_bGuard first, and
// it is never lowered while there are no rows.
CCurveParams *CCurveEffectWnd::Params()
{
    const int r = m_pEffect->currentRow;
    if (r < 0 || r >= m_pEffect->rowParams.size())
        return nullptr;
    return &m_pEffect->rowParams[r];
}

// Looking at the first target is enough, since Regenerate fills the targets of a row in one pass.
bool CCurveEffectWnd::RowGenerated(int nRow) const
{
    const QList<CEffectFixture *> &targets = m_pEffect->rowTargets.at(nRow);
    return !targets.isEmpty() && !targets.first()->baCoarse.isEmpty();
}

// Puts the preview back to frame 0 heading for frame 1, with no time carried over. Slots pass
// false for bReset, so moving a slider changes the curve without making the running preview jump
// to its start.
void CCurveEffectWnd::ResetPreviewWhenDue(bool bReset)
{
    if (bReset || m_nNext >= kFrames) {
        m_nCurrent = 0;
        m_fPosition = 0.0f;
        m_nNext = 1;
        m_fTime = 0.0f;
    }
}

// Works on the effect's currentRow, which the caller must set first. Pass bRedraw false to leave
// the picture and the preview position alone, as RegenerateAll does for each row.
void CCurveEffectWnd::Regenerate(bool bRedraw, bool bReset)
{
    const int r = m_pEffect->currentRow;
    if (r < 0 || r >= m_nRowCount)
        return;
    generator->Generate();
    const bool bFine = m_pEffect->rowParams.at(r).is16Bit;
    const QList<CEffectFixture *> &targets = m_pEffect->rowTargets.at(r);
    // The row's targets were counted when the editor opened, so the shorter list sets the limit.
    const int nTargets = std::min<int>(targets.size(), generator->levelTargets.size());
    for (int t = 0; t < nTargets; ++t) {
        const CEffectFixture *pSource = generator->levelTargets.at(t);
        CEffectFixture *pRow = targets.at(t);
        pRow->baCoarse = pSource->baCoarse;
        // Assigning the array replaces its buffer, so the raw pointer has to be taken again
        // afterwards. An empty array gives null.
        pRow->pCoarse = pRow->baCoarse.isEmpty() ? nullptr : reinterpret_cast<unsigned char *>(pRow->baCoarse.data());
        if (bFine) {
            pRow->baFine = pSource->baFine;
            pRow->pFine = pRow->baFine.isEmpty() ? nullptr : reinterpret_cast<unsigned char *>(pRow->baFine.data());
        }
    }
    if (!bRedraw)
        return;
    m_pView->BuildPixmap();
    ResetPreviewWhenDue(bReset);
}

// Regenerate looks only at currentRow, so each checked row is made current in turn and the user's
// row is put back before the picture is drawn. Unchecked rows are left out, as OnCheckCurve
// generates a row when it gets checked.
void CCurveEffectWnd::RegenerateAll(bool bReset)
{
    const int nCurrent = m_pEffect->currentRow;
    for (int r = 0; r < m_nRowCount; ++r) {
        if (!m_pEffect->rowEnabled.at(r))
            continue;
        m_pEffect->currentRow = r;
        Regenerate(false, false);
    }
    m_pEffect->currentRow = nCurrent;
    m_pView->BuildPixmap();
    ResetPreviewWhenDue(bReset);
}

void CCurveEffectWnd::OnCurveChanged(int nIndex)
{
    if (m_bGuard)
        return;
    Params()->kind = nIndex;
    Regenerate(true, false);
}

// A time of 1 min 2.5 s gives 60000 + 2000 + 500 = 62500 ms, and anything below kMinDuration is
// raised to it. SetPrecision follows the new duration, but the levels aren't generated again.
void CCurveEffectWnd::OnTimeChanged(QTime time)
{
    if (m_bGuard)
        return;
    const int nMs = time.minute() * 60000 + time.second() * 1000 + time.msec();
    m_pEffect->duration = nMs <= CCurveEffect::kMinDuration ? CCurveEffect::kMinDuration : nMs;
    m_pEffect->SetPrecision();
}

// Loads the selected row into the controls, makes it current and moves the view to its samples. It
// ends by lowering m_bGuard, which also starts the editor's normal work after the constructor's
// first selection.
void CCurveEffectWnd::OnSelChanged()
{
    const int r = m_pTable->currentRow();
    if (r < 0 || r >= m_nRowCount)
        return;
    // Without the guard each control set below would answer with its own slot and a Regenerate.
    // The ratio would even be lost: a stored 12.5 is shown as 12 and would be written back as 12.
    m_bGuard = true;
    m_pEffect->currentRow = r;
    const CCurveParams &row = m_pEffect->rowParams.at(r);
    if (m_pKind->currentIndex() != row.kind)
        m_pKind->setCurrentIndex(row.kind);
    SetQuietly(m_pPhi, row.phasing);
    SetQuietly(m_pAmpli, row.amplitude);
    SetQuietly(m_pPhase, row.phase);
    SetQuietly(m_pRatio, int(row.ratio));
    SetQuietly(m_pOffset, row.offset);
    // The pad's field is set directly and repainted, so dirChanged isn't involved.
    if (m_pDirection && m_pDirection->m_eDirection != eFullDirection(row.direction)) {
        m_pDirection->m_eDirection = eFullDirection(row.direction);
        m_pDirection->update();
    }
    ShowMarker(false);
    m_pView->samples = m_pEffect->sampleTables[r].constData();
    // A row that already holds levels only needs its picture drawn. A new one is generated, and
    // the preview starts over with it.
    if (RowGenerated(r))
        m_pView->BuildPixmap();
    else
        Regenerate(true, true);
    if (m_pEffect->rowEnabled.at(r) && !m_pView->markerShown) {
        m_pView->markerPosition = 0;
        ShowMarker(true);
    }
    m_bGuard = false;
}

void CCurveEffectWnd::ShowMarker(bool bShown)
{
    if (m_pView->markerShown == bShown)
        return;
    m_pView->markerShown = bShown;
    m_pView->update();
}

// Checking generates the row and lets the preview play it; unchecking restores its channels from
// the snapshot. Since it relies on sender(), a plain call that doesn't come from a signal does
// nothing.
void CCurveEffectWnd::OnCheckCurve(int state)
{
    if (m_bGuard)
        return;
    const QObject *pSender = sender();
    if (!pSender)
        return;
    bool bOk = false;
    const int r = pSender->property("curveindex").toInt(&bOk);
    if (!bOk || r < 0 || r >= m_nRowCount)
        return;
    // A box can be clicked in a row that isn't selected. That row must become current before
    // Regenerate, which would otherwise fill the previous one.
    const bool bChanged = r != m_pEffect->currentRow;
    if (bChanged)
        m_pEffect->currentRow = r;
    const bool bChecked = state == kChecked;
    if (bChecked) {
        Regenerate(true, false);
    } else {
        for (CEffectFixture *pTarget : std::as_const(m_pEffect->rowTargets.at(r)))
            if (pTarget->pFixture)
                ForRowChannels(pTarget->pFixture, m_rowChannels.at(r),
                               [&](CProfileChannel *pChannel) { RestoreChannel(pTarget->pFixture, pChannel); });
    }
    // Stored before the selection moves, because OnSelChanged reads it to decide whether to show
    // the marker.
    m_pEffect->rowEnabled[r] = bChecked;
    // The new selection brings in OnSelChanged, which updates the controls, samples and marker, so
    // the lines below are only for a row that was already current.
    if (bChanged) {
        m_pTable->setCurrentCell(r, 0);
        return;
    }
    if (bChecked)
        m_pView->markerPosition = 0;
    ShowMarker(bChecked);
}

// Every direction but the centre needs a phasing of at least 20: a row at 5 goes to 20, a row at
// 60 keeps its value. The slider follows under the guard, so only the Regenerate at the end runs.
void CCurveEffectWnd::OnDirectionChanged(eFullDirection eDir)
{
    if (m_bGuard)
        return;
    CCurveParams *pRow = Params();
    pRow->direction = int(eDir);
    if (eDir != FullDirCenter && pRow->phasing < 20) {
        pRow->phasing = 20;
        m_bGuard = true;
        m_pPhi->SetValue(20);
        m_bGuard = false;
    }
    Regenerate(true, false);
}

void CCurveEffectWnd::OnPhiChanged(int value)
{
    // The slider and its spin box both report one change.
    if (m_bGuard || Params()->phasing == value)
        return;
    Params()->phasing = value;
    Regenerate(true, false);
}

// Precision belongs to the whole effect, so every checked row is generated again. SetPrecision has
// to run before stepCount is read, and the view needs the new count before RegenerateAll draws it.
void CCurveEffectWnd::OnPrecChanged(int value)
{
    if (m_bGuard || m_pEffect->precision == value)
        return;
    m_pEffect->precision = value;
    m_pEffect->SetPrecision();
    m_pView->pointCount = m_pEffect->stepCount;
    RegenerateAll(false);
}

void CCurveEffectWnd::OnAmpliChanged(int value)
{
    if (m_bGuard || Params()->amplitude == value)
        return;
    Params()->amplitude = value;
    Regenerate(true, false);
}

void CCurveEffectWnd::OnPhaseChanged(int value)
{
    if (m_bGuard || Params()->phase == value)
        return;
    Params()->phase = value;
    Regenerate(true, false);
}

void CCurveEffectWnd::OnRatioChanged(int value)
{
    // The stored ratio may have been raised by the closing rule; the slider
    // keeps the user's value and never writes the raised one back.
    if (m_bGuard || Params()->ratio == float(value))
        return;
    Params()->ratio = float(value);
    Regenerate(true, false);
}

void CCurveEffectWnd::OnOffsetChanged(int value)
{
    if (m_bGuard || Params()->offset == value)
        return;
    Params()->offset = value;
    Regenerate(true, false);
}

// Finds the channels of this fixture that match the row's channel, which comes from the first
// profile and may not be the fixture's own. Additive and subtractive types share a list, so cyan
// is looked up in beamRed. A whole list is visited: four red channels give four calls, an empty
// list none. Types without a list, or a fixture without a profile, get one call with the row's
// channel itself.
template <class Visit>
void CCurveEffectWnd::ForRowChannels(CFixture *pFixture, CProfileChannel *pChannel, Visit visit) const
{
    const CProfile *pProfile = pFixture ? pFixture->pProfile : nullptr;
    const CChannelList *pList = nullptr;
    if (pProfile) {
        switch (pChannel->nType) {
        case ChannelTypePan:
            pList = &pProfile->beamPan;
            break;
        case ChannelTypeTilt:
            pList = &pProfile->beamTilt;
            break;
        case ChannelTypeRed:
        case ChannelTypeCyan:
            pList = &pProfile->beamRed;
            break;
        case ChannelTypeGreen:
        case ChannelTypeMagenta:
            pList = &pProfile->beamGreen;
            break;
        case ChannelTypeBlue:
        case ChannelTypeYellow:
            pList = &pProfile->beamBlue;
            break;
        case ChannelTypeWhiteAmber:
            pList = &pProfile->beamWhite;
            break;
        default:
            break;
        }
    }
    if (!pList) {
        visit(pChannel);
        return;
    }
    for (CProfileChannel *pOne : *pList)
        if (pOne)
            visit(pOne);
}

void CCurveEffectWnd::RestoreChannel(CFixture *pFixture, CProfileChannel *pChannel)
{
    CShow *pShow = GetShow();
    if (!pShow || !pFixture)
        return;
    // The distance of the level from the start of its universe's buffer is also its index in the
    // snapshot: a level 10 bytes into universe 1 comes from m_snapshot[1][10]. Universes that
    // weren't copied at opening are skipped.
    auto restore = [&](const CProfileChannel *pOne) {
        unsigned char *pLevel = pShow->WorkLevel(pFixture, pOne);
        const int u = pFixture->nUniverse;
        if (!pLevel || u < 0 || u >= int(m_snapshot.size()))
            return;
        *pLevel = m_snapshot[u][size_t(pLevel - pShow->WorkBuffer(u))];
    };
    restore(pChannel);
    // The preview writes both halves of a 16-bit channel, so both must go back.
    if (pChannel->bMsb && pChannel->pPartner)
        restore(pChannel->pPartner);
}

// Turns elapsed time into a pair of frames and a blend factor, then writes the checked rows. With
// 40 ms per step, 50 steps and 50 ms elapsed from the start, one step is taken and 10 ms remain.
// The position moves 200 / 50 = 4 frames, so current is 4, next is 8 and x is 10 / 40 = 0.25.
void CCurveEffectWnd::PreviewTick(int nElapsedMs)
{
    if (m_bGuard)
        return;
    m_fTime = float(m_fTime + float(nElapsedMs));
    const float fStep = m_pEffect->msPerStep;
    if (fStep > 0.0f && fStep <= m_fTime) {
        const int k = int(m_fTime / fStep);
        m_fTime -= fStep * float(k);
        const float fAdvance = float(k) * float(kFrames / std::max(1, m_pEffect->stepCount));
        m_fPosition += fAdvance;
        // Both indexes wrap to 0 and so stay within 0 to 199. From frame 196 the next one would be
        // 200 and becomes 0, which blends the end of the curve into its beginning.
        if (m_fPosition >= float(kFrames))
            m_fPosition = 0.0f;
        m_nCurrent = int(m_fPosition);
        m_nNext = int(m_fPosition + fAdvance);
        if (m_nNext >= kFrames)
            m_nNext = 0;
    }
    // Without a step length the next frame is used as it is.
    const float x = fStep > 0.0f ? m_fTime / fStep : 1.0f;
    for (int r = 0; r < m_nRowCount; ++r)
        WriteRow(x, r, m_rowChannels.at(r));
    if (m_pView->markerShown) {
        // A next frame of 0 counts as 200 here, so the marker keeps moving right at the end:
        // between 196 and 0 with x at 0.5 it stands at 198, not at 98.
        const int nMarker = int(float((m_nNext > 0 ? m_nNext : kFrames) - m_nCurrent) * x + float(m_nCurrent));
        if (nMarker != m_pView->markerPosition) {
            m_pView->markerPosition = nMarker;
            m_pView->update();
        }
    }
}

void CCurveEffectWnd::WriteRow(float x, int nRow, CProfileChannel *pChannel)
{
    if (!m_pEffect->rowEnabled.at(nRow))
        return;
    for (CEffectFixture *pTarget : std::as_const(m_pEffect->rowTargets.at(nRow))) {
        if (pTarget->pFixture)
            ForRowChannels(pTarget->pFixture, pChannel, [&](CProfileChannel *pOne) { WriteChannel(x, pTarget, pOne); });
    }
}

// Blends one target's two frames and writes the result to the working level. A fixture with no
// beam set in beamMask is left alone.
void CCurveEffectWnd::WriteChannel(float x, CEffectFixture *pTarget, CProfileChannel *pChannel)
{
    CFixture *pFixture = pTarget->pFixture;
    if (!pFixture || !pFixture->beamMask.contains(true))
        return;
    const int nLevels = int(pTarget->baCoarse.size());
    if (m_nCurrent >= nLevels || m_nNext >= nLevels)
        return; // never generated: nothing to play
    CShow *pShow = GetShow();
    unsigned char *pLevel = pShow->WorkLevel(pFixture, pChannel);
    if (!pLevel)
        return;
    const auto *pC = reinterpret_cast<const unsigned char *>(pTarget->baCoarse.constData());
    // The indexes were checked against the coarse levels only, so equal sizes make them valid for
    // the fine ones as well. A row generated without fine levels falls through to the 8-bit blend.
    if (pChannel->bMsb && pTarget->baFine.size() == pTarget->baCoarse.size()) {
        const auto *pF = reinterpret_cast<const unsigned char *>(pTarget->baFine.constData());
        unsigned char ucCoarse = 0;
        unsigned char ucFine = 0;
        // Both bytes go in together, next frame first, unlike MixLevel below. Blended apart they
        // would fail at a carry: halfway from 1/255 to 2/0 would give 1/127, far under both ends.
        Interpolate16(x, pC[m_nNext], pF[m_nNext], pC[m_nCurrent], pF[m_nCurrent], ucCoarse, ucFine);
        *pLevel = ucCoarse;
        if (pChannel->pPartner)
            if (unsigned char *pFineLevel = pShow->WorkLevel(pFixture, pChannel->pPartner))
                *pFineLevel = ucFine;
        return;
    }
    *pLevel = MixLevel(pC[m_nCurrent], pC[m_nNext], x);
}

/*
 * Holds the behaviour of a record, either a scene or a program: its list of steps, times, used
 * channels, triggers, texts and live button. The record owns its steps, while the current step and
 * the selection merely point into the list. Edits that the engine reads call
 * InvalidateEngineCaches so that the next tick rebuilds its plans. Durations are stored sums:
 * SetStepTimes refreshes them, but the methods that insert, adopt or remove steps do not, so
 * ComputeDurations has to follow those. In a program, steps are kept covering the same fixtures,
 * which is why inserting a step can add fixtures to the others.
 */
#include "model/show/scene.h"

#include <QFileInfo>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "model/file/picturefile.h"
#include "model/fixture/fixture.h"
#include "model/keynames.h"
#include "model/show/enginegeneration.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "model/tradtable.h"

namespace {

constexpr qint64 kMsPerDay = 24LL * 3600 * 1000;

// Times are summed in 64 bits and limited here, so a very long record stops at the largest int
// instead of wrapping round to a negative time.
int ClampToInt(qint64 n)
{
    return int(std::clamp<qint64>(n, INT_MIN, INT_MAX));
}

// "62m 03s 004": total minutes (at least two digits), seconds, milliseconds.
// Written by hand because a time of day cannot hold an hour's worth of
// minutes and the text would vanish.
QString FormatMinutes(qint64 nMs, const char *pMinSep, const char *pSecSep)
{
    // A negative time counts as 0. 3723004 ms gives 62 minutes with 3004 ms left over, hence 03
    // seconds and 004.
    const qint64 nTime = std::max<qint64>(0, nMs);
    return QStringLiteral("%1%2%3%4%5")
        .arg(nTime / 60000, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(pMinSep))
        .arg((nTime % 60000) / 1000, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(pSecSep))
        .arg(nTime % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace

CScene::CScene(const QString &strNewName, bool bIsProgram)
    : strName(strNewName)
    , m_bProgram(bIsProgram)
{
    // A record can be made before there is a show; its masks then get the default size.
    const CShow *pShow = GetShow();
    AllocMasks(pShow ? pShow->nUniverses : CShow::kDefaultUniverseCount);
}

CScene::CScene(const CScene &source, const QString &strNewName)
{
    AllocMasks(source.nUniverses);
    CopyFrom(source, strNewName);
}

CScene::~CScene()
{
    DeleteSteps();
}

// Sizes both masks and clears their marks; a negative count becomes 0.
void CScene::AllocMasks(int nCount)
{
    InvalidateEngineCaches();
    nUniverses = std::max(0, nCount);
    usedMask.Reset(nUniverses);
    forcedMask.Reset(nUniverses);
}

void CScene::CopyFrom(const CScene &source, const QString &strNewName)
{
    // DeleteSteps below would destroy the very steps that are about to be copied.
    if (&source == this)
        return;
    DeleteSteps();
    InvalidateEngineCaches();
    strName = strNewName;
    m_nDuration = source.m_nDuration;
    m_nPassLength = source.m_nPassLength;
    m_nSceneFade = source.m_nSceneFade;
    m_nLoops = source.m_nLoops;
    m_bLive = source.m_bLive;
    m_bProgram = source.m_bProgram;
    m_nJumpIndex = source.m_nJumpIndex;
    m_bAutoJump = source.m_bAutoJump;
    // The copy jumps to the same record as the source does; the target itself is not duplicated.
    m_pJumpTarget = source.m_pJumpTarget;
    m_bMemory = source.m_bMemory;
    strPicture = source.strPicture;
    pixButton = source.pixButton;
    pixButtonSel = source.pixButtonSel;
    bDefaultPicture = source.bDefaultPicture;
    bPictureMissing = source.bPictureMissing;
    strSound = source.strSound;
    bPlaySound = source.bPlaySound;
    m_bReleasePrograms = source.m_bReleasePrograms;
    nUniverses = source.nUniverses;
    usedMask = source.usedMask;
    // Forced marks stay behind with the source; only the size of the mask follows.
    forcedMask.Reset(nUniverses);
    // Each step is cloned with this record as its parent, because both records delete their own
    // lists.
    m_steps.reserve(source.m_steps.size());
    for (const CStep *pStep : source.m_steps)
        m_steps.append(new CStep(this, *pStep));

    // What the copy does not take.
    nShortcutKey = -1;
    strShortcut.clear();
    m_midiTrigger.Reset();
    nPosition = -1;
    nListIndex = -1;
    trigger.Reset();
    m_pCurrentStep = nullptr;
    m_selectedSteps.clear();
    m_nStepIndex = 0;
    nStepEnd = 0;
    nLoopsDone = 0;
    nElapsed40 = 0;
    nElapsed = 0;
    nStepStart = 0;
    nTimeInStep = 0;
    nSceneFadeElapsed = 0;
}

// The used marks are dropped here, and MakeProgram can only work them out again from the levels. A
// channel that stands at 0 in every step therefore loses its mark in a round trip.
void CScene::MakeScene()
{
    InvalidateEngineCaches();
    m_bProgram = false;
    ClearUsedMask();
}

// Drops the jump settings and marks as used each channel that has a level other than 0 in at least
// one step. Marks already present are kept, since nothing is cleared first.
void CScene::MakeProgram()
{
    InvalidateEngineCaches();
    m_bProgram = true;
    m_bAutoJump = false;
    m_nJumpIndex = -1;
    m_pJumpTarget = nullptr;
    for (const CStep *pStep : m_steps) {
        for (const CStepFixture *pStepFixture : pStep->StepFixtures()) {
            const CFixture *pFixture = pStepFixture->pFixture;
            if (!pFixture)
                continue;
            // Levels run in channel order from the fixture's address: at address 20, levels 0,
            // 128, 0 mark channel 21 only.
            for (int i = 0; i < pStepFixture->levels.size(); ++i) {
                if (pStepFixture->Level(i) != 0)
                    SetChannelUsed(pFixture->nUniverse, pFixture->nAddress + i);
            }
        }
    }
}

// Times

void CScene::ComputeDurations()
{
    if (m_steps.isEmpty()) {
        m_nDuration = 0;
        m_nPassLength = 0;
        return;
    }
    // The duration leaves out the first step's fade, while the pass length includes it, for a pass
    // that comes round again from the last step. Two steps with fade and wait 100/400 and 200/300
    // give a duration of 400 + 500 = 900 and a pass length of 1000.
    qint64 nTotal = m_steps.first()->Wait();
    for (qsizetype i = 1; i < m_steps.size(); ++i)
        nTotal += qint64(m_steps.at(i)->Fade()) + m_steps.at(i)->Wait();
    m_nDuration = ClampToInt(nTotal);
    m_nPassLength = ClampToInt(nTotal + m_steps.first()->Fade());
}

// Gives the time at which the first n steps are over, leaving out the first fade as the duration
// does. With steps of 100/400 and 200/300, n = 1 gives 400 and n = 2 gives 900. A larger n is cut
// to the number of steps, and n below 1 gives 0.
int CScene::GetTimeBeforeStep(int n) const
{
    const qsizetype k = std::min<qsizetype>(n, m_steps.size());
    if (k < 1)
        return 0;
    qint64 nTime = m_steps.first()->Wait();
    for (qsizetype i = 1; i < k; ++i)
        nTime += qint64(m_steps.at(i)->Fade()) + m_steps.at(i)->Wait();
    return ClampToInt(nTime);
}

// Gives the moment the current step's fade is complete. Unlike GetTimeBeforeStep it counts the
// first step's fade: with steps of 100/400 and 200/300 and the second one current, 100 + 400 + 200
// = 700. Without a current step in the list the result is 0.
int CScene::GetTimeAtCurrentStep() const
{
    const qsizetype nCurrent = m_steps.indexOf(m_pCurrentStep);
    if (!m_pCurrentStep || nCurrent < 0)
        return 0;
    qint64 nTime = 0;
    for (qsizetype i = 0; i < nCurrent; ++i)
        nTime += qint64(m_steps.at(i)->Fade()) + m_steps.at(i)->Wait();
    return ClampToInt(nTime + m_pCurrentStep->Fade());
}

// All passes but one count the first fade: 3 loops with a pass length of 1000 and a duration of
// 900 last 2 x 1000 + 900 = 2900. An endless record, with a count of 0 or less, reports the length
// of a single pass.
qint64 CScene::GetTotalTime() const
{
    if (m_nLoops < 2)
        return m_nDuration;
    return qint64(m_nLoops - 1) * m_nPassLength + m_nDuration;
}

bool CScene::CanPlay() const
{
    // A single step with fade 500 and wait 0 has duration 0 but pass length 500, so it can play
    // only when it loops.
    return m_nDuration > 0 || (m_nPassLength > 0 && m_nLoops != 1);
}

// Edits the engine reads while the record plays

void CScene::SetStepTimes(CStep *pStep, int nNewFade, int nNewWait)
{
    // A step of another record is refused, because only this record's totals are recomputed below.
    if (!pStep || !m_steps.contains(pStep))
        return;
    pStep->SetFade(nNewFade);
    pStep->SetWait(nNewWait);
    ComputeDurations();
    InvalidateEngineCaches();
}

void CScene::SetSceneFade(int nMs)
{
    m_nSceneFade = nMs;
    InvalidateEngineCaches();
}

void CScene::SetLoops(int nCount)
{
    // The count is held in 16 bits, so 32767 is the highest that survives the cast.
    m_nLoops = qint16(nCount);
    InvalidateEngineCaches();
}

void CScene::SetJump(bool bAuto, CScene *pTarget, int nIndex)
{
    m_bAutoJump = bAuto;
    m_pJumpTarget = pTarget;
    m_nJumpIndex = nIndex;
    InvalidateEngineCaches();
}

void CScene::SetLiveEnabled(bool bOn)
{
    m_bLive = bOn;
    InvalidateEngineCaches();
}

void CScene::SetReleasePrograms(bool bOn)
{
    m_bReleasePrograms = bOn;
    InvalidateEngineCaches();
}

// Current and selected steps

int CScene::GetCurrentStepIndex() const
{
    // The result is also -1 when the current step is no longer in the list.
    return m_pCurrentStep ? int(m_steps.indexOf(m_pCurrentStep)) : -1;
}

// Wraps round as a loop does: the step before the first is the last, and a lone step is its own
// predecessor.
CStep *CScene::GetPreviousStep() const
{
    const qsizetype nCurrent = m_pCurrentStep ? m_steps.indexOf(m_pCurrentStep) : -1;
    if (nCurrent < 0)
        return nullptr;
    return nCurrent == 0 ? m_steps.last() : m_steps.at(nCurrent - 1);
}

void CScene::ClearStepSelection()
{
    m_selectedSteps.clear();
    m_pCurrentStep = nullptr;
}

// Makes step n current and adds it to the selection, so repeated calls build up a multiple
// selection, in which a step may occur twice. An index out of range clears the current step but
// leaves the selection alone.
void CScene::SelectStep(int n)
{
    if (n < 0 || n >= m_steps.size()) {
        m_pCurrentStep = nullptr;
        return;
    }
    m_pCurrentStep = m_steps.at(n);
    m_selectedSteps.append(m_pCurrentStep);
}

// Short-cut and triggers

bool CScene::HasShortcut() const
{
    return nShortcutKey >= 0 || m_midiTrigger.nType > CMidiTrigger::None;
}

void CScene::SetShortCut(const QString &strKeyName)
{
    nShortcutKey = KeyNames::KeyCodeOf(strKeyName);
    // A name without a key code is dropped, so the code and the text are set or cleared together.
    strShortcut = nShortcutKey >= 0 ? strKeyName : QString();
}

// Joins a letter for the type with the number, such as N68 for note 68. Without a trigger the
// label is empty, which GetTriggerText reads as nothing to show. It has to be called again after
// the type or number changes.
void CScene::MakeMidiLabel()
{
    const QString strNumber = QString::number(m_midiTrigger.ucNumber);
    switch (m_midiTrigger.nType) {
    case CMidiTrigger::Note:
        m_midiTrigger.strLabel = QStringLiteral("N") + strNumber;
        break;
    case CMidiTrigger::Controller:
        m_midiTrigger.strLabel = QStringLiteral("C") + strNumber;
        break;
    case CMidiTrigger::ProgramChange:
        m_midiTrigger.strLabel = QStringLiteral("P") + strNumber;
        break;
    default:
        m_midiTrigger.strLabel.clear();
        break;
    }
}

bool CScene::IsScheduled() const
{
    if (!m_bMemory || m_steps.isEmpty() || !trigger.bStartEnabled)
        return false;
    if (!trigger.bEndEnabled)
        return true;
    // The end must lie strictly after the start. The times of day count only when both dates are
    // equal, so an end at the start's own date and time leaves the record unscheduled.
    return trigger.endDate > trigger.startDate ||
           (trigger.endDate == trigger.startDate && trigger.endTime > trigger.startTime);
}

// Texts

QString CScene::FormatTimeText(qint64 nMs)
{
    return FormatMinutes(nMs, "m ", "s ");
}

QString CScene::GetFadeText() const
{
    return FormatTimeText(m_nSceneFade);
}

QString CScene::GetFadeTextShort() const
{
    return FormatMinutes(m_nSceneFade, ":", ":");
}

QString CScene::GetLoopText() const
{
    // A count below 0 only comes from a file; the engine loops it for ever.
    if (m_nLoops > 0)
        return QStringLiteral("%1 %2").arg(m_nLoops).arg(GetTradString(kTextLoops));
    return GetTradString(kTextAlwaysLoop);
}

QString CScene::GetJumpText() const
{
    // The automatic jump takes precedence over a stored target; with neither, the text is empty.
    if (m_bAutoJump)
        return GetTradString(kTextNext);
    if (m_pJumpTarget)
        return m_pJumpTarget->GetName();
    return QString();
}

// Minutes and seconds wrap at 60 but hours run on past 24, which lets the caller split off days.
// 90061001 ms gives 25 hours, 1 minute, 1 second and 1 ms.
void CScene::SplitTime(qint64 nMs, qint64 &nHours, int &nMinutes, int &nSeconds, int &nMillis)
{
    nMs = std::max<qint64>(0, nMs);
    nHours = nMs / 3600000;
    nMinutes = int((nMs / 60000) % 60);
    nSeconds = int((nMs % 60000) / 1000);
    nMillis = int(nMs % 1000);
}

QString CScene::GetDurationText() const
{
    const qint64 nTotal = GetTotalTime();
    qint64 nHours = 0;
    int nMinutes = 0;
    int nSeconds = 0;
    int nMillis = 0;
    SplitTime(nTotal, nHours, nMinutes, nSeconds, nMillis);
    // From one day up the milliseconds are left out and the hours are split: 25 hours become 01d
    // 01h.
    if (nTotal >= kMsPerDay)
        return QString::asprintf("%.2lldd %.2lldh %.2dm %.2ds", static_cast<long long>(nHours / 24),
                                 static_cast<long long>(nHours % 24), nMinutes, nSeconds);
    if (nHours > 0)
        return QString::asprintf("%.2lldh %.2dm %.2ds %.3d", static_cast<long long>(nHours), nMinutes, nSeconds,
                                 nMillis);
    return QString::asprintf("%.2dm %.2ds %.3d", nMinutes, nSeconds, nMillis);
}

// Counts the scene fade as well, which GetDurationText does not. A QTime cannot hold 24 hours or
// more, so such a total gives an invalid time that the caller has to test for.
QTime CScene::GetDurationTime() const
{
    const qint64 nTotal = GetTotalTime() + m_nSceneFade;
    if (nTotal < 0 || nTotal >= kMsPerDay)
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(nTotal));
}

QString CScene::GetTriggerText() const
{
    const QString &strKey = strShortcut;
    const QString &strMidi = m_midiTrigger.strLabel;
    if (!strKey.isEmpty() && !strMidi.isEmpty())
        return QStringLiteral("[%1] [%2]").arg(strKey, strMidi);
    if (!strKey.isEmpty())
        return QStringLiteral("[%1]").arg(strKey);
    if (!strMidi.isEmpty())
        return QStringLiteral("[%1]").arg(strMidi);
    return QStringLiteral("[...]");
}

// Pictures

void CScene::UpdateButtonPixmap()
{
    // Both images are replaced together. A default picture, an empty path, a file that is gone or
    // an unreadable image all end at the bottom, where bPictureMissing tells DrawLiveButton to use
    // the built-in images.
    if (!bDefaultPicture && !strPicture.isEmpty() && QFileInfo(strPicture).isFile()) {
        const QImage picture = CPictureFile::Read(strPicture);
        if (!picture.isNull()) {
            QImage selected(picture.size(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined pixels, so it is cleared before the picture is blended
            // onto it.
            selected.fill(Qt::transparent);
            QPainter painter(&selected);
            painter.drawImage(0, 0, picture);
            // Source-atop keeps the picture's own alpha: the highlight only
            // lands where the picture is, as a mask would have it.
            painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            painter.setOpacity(0.5);
            painter.fillRect(QRect(0, 0, picture.width(), picture.height()), QColor(255, 190, 80));
            // The painter must let go of the image before it is handed on.
            painter.end();
            pixButton = picture;
            pixButtonSel = selected;
            bPictureMissing = false;
            return;
        }
    }
    pixButton = QImage();
    pixButtonSel = QImage();
    bPictureMissing = true;
}

// The images are loaded on the first call and kept for the life of the process.
QImage CScene::BuiltInButtonImage(int nSize, bool bIsProgram, bool bSelected)
{
    // [size][kind]: sizes normal, small, big; kinds scene, program, selected.
    static const std::array<std::array<QImage, 3>, 3> images = [] {
        const char *prefixes[3] = {"", "Small", "Big"};
        const char *kinds[3] = {"SceneButton.png", "ProgramButton.png", "SelButton.png"};
        std::array<std::array<QImage, 3>, 3> loaded;
        for (int s = 0; s < 3; ++s) {
            for (int k = 0; k < 3; ++k)
                loaded[s][k] = QImage(QStringLiteral(":/GDProject/Images/Live/%1%2")
                                          .arg(QLatin1String(prefixes[s]), QLatin1String(kinds[k])));
        }
        return loaded;
    }();
    // A size other than small or big uses the normal images. Selection outranks the kind, so a
    // selected scene and a selected program look the same.
    const int s = nSize == ButtonSmall ? 1 : nSize == ButtonBig ? 2 : 0;
    const int k = bSelected ? 2 : bIsProgram ? 1 : 0;
    return images[s][k];
}

void CScene::DrawLiveButton(QPainter *pPainter, const QRect &rect, int nSize, bool bSelected) const
{
    if (!pPainter)
        return;
    if (bPictureMissing) {
        pPainter->drawImage(rect.topLeft(), BuiltInButtonImage(nSize, m_bProgram, bSelected));
        return;
    }
    // The record's own picture is scaled to fill the rectangle, whereas a built-in image above is
    // drawn at its own size from the top left corner.
    pPainter->drawImage(rect, bSelected ? pixButtonSel : pixButton);
}

// Step lists

CStep *CScene::InsertStep(int nIndex, const CStep *pSource)
{
    // These facts are read before the insertion, after which the list would hold the new step and
    // might have a different first one.
    const bool bHadSteps = !m_steps.isEmpty();
    CStep *pFormerFirst = bHadSteps ? m_steps.first() : nullptr;
    const bool bOwnStep = pSource && m_steps.contains(const_cast<CStep *>(pSource));
    CStep *pStep = pSource ? new CStep(this, *pSource) : new CStep(this, true);
    InvalidateEngineCaches();
    // A negative index inserts at the front, and one past the end appends.
    m_steps.insert(std::clamp<qsizetype>(nIndex, 0, m_steps.size()), pStep);
    // A step from elsewhere may bring fixtures the program lacks, or lack some it has. The former
    // first step stands for the existing ones, and a copy of the record's own step needs no such
    // matching.
    if (m_bProgram && bHadSteps && !bOwnStep)
        MarkStepChannels(pStep, pFormerFirst);
    return pStep;
}

// Takes the step itself, not a copy, so this record deletes it from now on. Unlike InsertStep it
// adds no fixtures to the other steps.
void CScene::AdoptStep(int nIndex, CStep *pStep)
{
    if (!pStep || m_steps.contains(pStep))
        return;
    InvalidateEngineCaches();
    m_steps.insert(std::clamp<qsizetype>(nIndex, 0, m_steps.size()), pStep);
}

void CScene::RemoveSelectedSteps(QList<int> &removed, bool bDelete)
{
    removed.clear();
    InvalidateEngineCaches();
    for (CStep *pStep : std::as_const(m_selectedSteps)) {
        // A step selected twice is not found the second time, so its pointer, which may already be
        // deleted, is compared but not followed.
        const qsizetype nIndex = m_steps.indexOf(pStep);
        if (nIndex < 0)
            continue;
        m_steps.removeAt(nIndex);
        removed.append(int(nIndex));
        if (pStep == m_pCurrentStep)
            m_pCurrentStep = nullptr;
        // Without bDelete the step stays alive but no longer belongs to this record; whoever takes
        // it over must delete it or have it adopted.
        if (bDelete)
            delete pStep;
    }
    std::sort(removed.begin(), removed.end());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    m_selectedSteps.clear();
}

void CScene::AddFixtureToSteps(CFixture *pFixture)
{
    if (!m_bProgram || !pFixture)
        return;
    InvalidateEngineCaches();
    for (CStep *pStep : std::as_const(m_steps)) {
        // Steps that already hold the fixture keep their own levels, so a repeated call changes
        // nothing in them.
        if (!pStep->FindStepFixture(pFixture))
            pStep->AppendStepFixture(new CStepFixture(pFixture, this, false));
    }
}

// Gives all steps the fixtures of both pA and pB. If one holds A and B and the other B and C, each
// step ends up with A, B and C; the second B does no harm, as AddFixtureToSteps skips it.
void CScene::MarkStepChannels(const CStep *pA, const CStep *pB)
{
    if (!m_bProgram || !pA || !pB)
        return;
    // The fixtures are gathered first: the steps grow while they are added.
    QList<CFixture *> fixtures;
    for (const CStep *pStep : {pA, pB}) {
        for (const CStepFixture *pStepFixture : pStep->StepFixtures())
            fixtures.append(pStepFixture->pFixture);
    }
    for (CFixture *pFixture : std::as_const(fixtures))
        AddFixtureToSteps(pFixture);
}

void CScene::DetachFixtures(const QSet<CFixture *> &fixtures)
{
    if (fixtures.isEmpty())
        return;
    for (CStep *pStep : std::as_const(m_steps))
        pStep->DetachFixtures(fixtures);
}

void CScene::DetachFixtures(const QList<CFixture *> &fixtures)
{
    DetachFixtures(QSet<CFixture *>(fixtures.cbegin(), fixtures.cend()));
}

void CScene::AttachFixtures(const QList<CFixture *> &fixtures)
{
    if (fixtures.isEmpty())
        return;
    // One cover is built from the list and used for all the steps.
    const CStep::CCover cover(fixtures);
    for (CStep *pStep : std::as_const(m_steps))
        pStep->AttachFixtures(cover);
}

// Moves the used marks along with channels that get new addresses; the steps' levels are not
// touched. Old ranges are cleared in a copy of the mask, then the marks are read from the
// unchanged original, so ranges may overlap or trade places.
void CScene::RemapChannels(const QList<int> &oldUniverses, const QList<int> &oldAddresses,
                           const QList<int> &newUniverses, const QList<int> &newAddresses, const QList<int> &lengths)
{
    if (!m_bProgram)
        return;
    // The five lists are parallel; entries beyond the shortest one are ignored.
    const qsizetype nRanges =
        std::min({oldUniverses.size(), oldAddresses.size(), newUniverses.size(), newAddresses.size(), lengths.size()});
    // A range is moved only when both ends fit the masks.
    auto fits = [this](int nUniverse, int nAddress, int nLength) {
        return nUniverse >= 0 && nUniverse < nUniverses && nAddress >= 0 && nLength >= 0 &&
               nAddress + nLength <= kChannels;
    };
    auto valid = [&](qsizetype r) {
        return fits(oldUniverses.at(r), oldAddresses.at(r), lengths.at(r)) &&
               fits(newUniverses.at(r), newAddresses.at(r), lengths.at(r));
    };
    InvalidateEngineCaches();
    CUniverseRows remapped = usedMask;
    // All clearing comes before any copying. If channels 0-9 and 10-19 swap, clearing the second
    // old range after the first copy would wipe the marks just moved there.
    for (qsizetype r = 0; r < nRanges; ++r) {
        if (!valid(r))
            continue;
        if (unsigned char *pRow = remapped.Find(oldUniverses.at(r)))
            std::memset(pRow + oldAddresses.at(r), 0, size_t(lengths.at(r)));
    }
    for (qsizetype r = 0; r < nRanges; ++r) {
        if (!valid(r))
            continue;
        const unsigned char *pFrom = usedMask.Row(oldUniverses.at(r)) + oldAddresses.at(r);
        const size_t nLength = size_t(lengths.at(r));
        // A universe gets a row only for marks that land in it.
        const bool bMarked = std::any_of(pFrom, pFrom + nLength, [](unsigned char c) { return c != 0; });
        // An unmarked range is still copied into an existing row, because its zeros must replace
        // marks that no old range has cleared.
        if (bMarked || remapped.HasRow(newUniverses.at(r)))
            std::memcpy(remapped.Make(newUniverses.at(r)) + newAddresses.at(r), pFrom, nLength);
    }
    usedMask = std::move(remapped);
}

void CScene::DeleteSteps()
{
    InvalidateEngineCaches();
    // The current step and the selection are emptied first, so that neither is left pointing at a
    // deleted step.
    m_pCurrentStep = nullptr;
    m_selectedSteps.clear();
    qDeleteAll(m_steps);
    m_steps.clear();
}

// Masks

void CScene::SetChannelUsed(int nUniverse, int nAddress, bool bUsed)
{
    // Positions outside the mask are skipped, so MakeProgram can pass on channels that run past
    // the end of a universe.
    if (nAddress < 0 || nAddress >= kChannels || !usedMask.IsInside(nUniverse))
        return;
    // Clearing a mark needs no row where there is none.
    unsigned char *pRow = bUsed ? usedMask.Make(nUniverse) : usedMask.Find(nUniverse);
    if (pRow)
        pRow[nAddress] = bUsed ? 1 : 0;
    InvalidateEngineCaches();
}

void CScene::ClearUsedMask()
{
    InvalidateEngineCaches();
    // A reset to the present count clears the marks and keeps the size.
    usedMask.Reset(usedMask.Count());
}

// Scenes, programs, steps, triggers and groups of the project file.
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "model/file/showfile.h"
#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/show/group.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"

namespace {

// A channel fixture stands for one raw DMX channel: no profile, ID -1.
bool IsChannelFixture(const CFixture *pFixture)
{
    // Both tests matter: a fixture that has a profile is not taken for a raw channel even when its
    // ID is -1, and one without a profile but with another ID is written by that ID.
    return !pFixture->pProfile && pFixture->nId == -1;
}

// Copies up to the fixture's own level count from the buffer, the rest of
// its levels staying zero.
void FillLevels(CStepFixture *pStepFixture, const char *pBytes, qsizetype nAvailable)
{
    // Bytes beyond the fixture's own levels are dropped: with 3 levels, 5 bytes fill 3 and 2 bytes
    // fill the first two. A count of zero or less copies nothing.
    const qsizetype n = std::min<qsizetype>(nAvailable, pStepFixture->levels.size());
    if (n > 0)
        std::memcpy(pStepFixture->levels.data(), pBytes, size_t(n));
}

// The weekday flags of a trigger with their attribute names, Sunday first:
// the order they are written in.
struct CWeekDay
{
    const char *pName;
    // A pointer to member, so the writer and the reader can both walk the table and reach the flag
    // of whichever trigger they hold.
    bool CSceneTrigger::*pbFlag;
};

// WriteTrigger and ReadTrigger share this table, so a name changed here changes what is saved and
// what is recognised on load.
constexpr CWeekDay kWeekDays[] = {
    {"GDTSunday", &CSceneTrigger::bSunday},     {"GDTMonday", &CSceneTrigger::bMonday},
    {"GDTTuesday", &CSceneTrigger::bTuesday},   {"GDTWednesday", &CSceneTrigger::bWednesday},
    {"GDTThursday", &CSceneTrigger::bThursday}, {"GDTFriday", &CSceneTrigger::bFriday},
    {"GDTSaturday", &CSceneTrigger::bSaturday},
};

} // namespace

// ------------------------------------------------------------ MIDI trigger

QString CMidiTrigger::ToString() const
{
    // Same test as in WriteScenes, which leaves the attribute out for such a type.
    if (nType <= 0)
        return QString();
    // Type 1, channel 2, number 60 and the range 10 to 127 give "1|2|60|10|127". Parse relies on
    // this field order.
    return QStringLiteral("%1|%2|%3|%4|%5").arg(nType).arg(ucChannel).arg(ucNumber).arg(ucMin).arg(ucMax);
}

// Takes the five fields ToString writes, or a form of four without the channel. Any other number
// of fields resets the trigger.
void CMidiTrigger::Parse(const QString &strText)
{
    const QList<int> v = SplitIntList(strText);
    // The label is not part of the text, so it is set aside here and put back at the end,
    // whichever branch runs.
    const QString strKeep = strLabel;
    if (v.size() == 5) {
        // The type is taken as it stands, while the other fields keep just their low 8 bits: 300
        // would become 44.
        nType = v[0];
        ucChannel = static_cast<unsigned char>(v[1] & 0xFF);
        ucNumber = static_cast<unsigned char>(v[2] & 0xFF);
        ucMin = static_cast<unsigned char>(v[3] & 0xFF);
        ucMax = static_cast<unsigned char>(v[4] & 0xFF);
    } else if (v.size() == 4) {
        // Without a channel field everything after the type moves up by one: "1|60|10|127" gives
        // channel 0, number 60 and the range 10 to 127.
        nType = v[0];
        ucChannel = 0;
        ucNumber = static_cast<unsigned char>(v[1] & 0xFF);
        ucMin = static_cast<unsigned char>(v[2] & 0xFF);
        ucMax = static_cast<unsigned char>(v[3] & 0xFF);
    } else {
        Reset();
    }
    strLabel = strKeep;
}

// ------------------------------------------------------------------ writing

void CShow::NumberScenes()
{
    // The whole list is numbered before a jump is looked up, because a scene may jump to one
    // further down. The hash spares a search of the list for each jump. WriteScenes saves the jump
    // index as it finds it, so these numbers must be current by then.
    QHash<const CScene *, int> index;
    index.reserve(scenes.size());
    for (int i = 0; i < scenes.size(); ++i) {
        scenes[i]->nListIndex = i;
        index.insert(scenes[i], i);
    }
    // A target that is no longer in the list gets -1, the same as no target.
    for (CScene *pScene : std::as_const(scenes))
        pScene->SetJumpIndex(pScene->JumpTarget() ? index.value(pScene->JumpTarget(), -1) : -1);
}

// Writes one record per entry of the chosen list: the common attributes, then the channel masks of
// a program or the jump, sound and trigger of a scene, and the steps last. Attributes land on the
// cursor element, so those of the record have to be set before a child element is added.
void CShow::WriteScenes(CShowFile &file, bool bPrograms)
{
    const QList<CScene *> &list = bPrograms ? programs : scenes;
    // An empty list leaves no list element in the file.
    if (list.isEmpty())
        return;
    file.AddSceneList(bPrograms, int(list.size()));
    for (CScene *pScene : list) {
        file.AddScene(bPrograms, pScene->strName);
        file.SetIntAttribute(QStringLiteral("GDFade"), pScene->SceneFade());
        file.SetIntAttribute(QStringLiteral("GDLoop"), pScene->Loops());
        file.SetBoolAttribute(QStringLiteral("GDLive"), pScene->LiveEnabled());
        file.SetBoolAttribute(QStringLiteral("GDMemory"), pScene->InMemory());
        file.SetIntAttribute(QStringLiteral("GDPosition"), pScene->nPosition);
        // A negative key means no shortcut, and the text is then left out.
        if (pScene->nShortcutKey >= 0)
            file.SetStringAttribute(QStringLiteral("GDShortCut"), pScene->strShortcut);
        if (pScene->MidiTrigger().nType > 0)
            file.SetStringAttribute(QStringLiteral("GDMidiTrigger"), pScene->MidiTrigger().ToString());
        file.SetBoolAttribute(QStringLiteral("GDDefaultButPic"), pScene->bDefaultPicture);
        if (!pScene->strPicture.isEmpty())
            file.SetStringAttribute(QStringLiteral("GDButPic"), pScene->strPicture);
        if (bPrograms) {
            // Has to come before the next call, which moves the cursor off the scene element.
            file.SetBoolAttribute(QStringLiteral("GDReleaseProg"), pScene->ReleasePrograms());
            file.AddActiveUniverses(nUniverses);
            // Left uninitialised on purpose of speed: no value is read before the copy loop below
            // has filled the whole array for the universe at hand.
            bool flags[CScene::kChannels];
            for (int u = 0; u < nUniverses; ++u) {
                // The reading form: writing a universe no step uses makes no row.
                const unsigned char *pMask = std::as_const(*pScene).UsedMask(u);
                // A universe that is inactive, or for which the program has no mask, gets no
                // entry, so fewer entries than the count given above may follow.
                if (!IsUniverseActive(u) || !pMask)
                    continue;
                for (int i = 0; i < CScene::kChannels; ++i)
                    flags[i] = pMask[i] != 0;
                file.AddActiveUniverse(u, EncodeChannelMask(flags));
            }
        } else {
            // The index rather than the target is saved, as NumberScenes last set it.
            file.SetIntAttribute(QStringLiteral("GDJump"), pScene->JumpIndex());
            file.SetBoolAttribute(QStringLiteral("GDAutoJump"), pScene->AutoJump());
            file.SetBoolAttribute(QStringLiteral("GDPlaySound"), pScene->bPlaySound);
            if (!pScene->strSound.isEmpty())
                file.SetStringAttribute(QStringLiteral("GDSound"), pScene->strSound);
            pScene->WriteTrigger(file);
        }
        file.AddSteps(int(pScene->Steps().size()));
        // Starts afresh for each record. WriteSteps takes it by reference and clears it on the
        // first call, which keeps a layout from carrying over from one scene to the next.
        bool bFirstStep = true;
        for (const CStep *pStep : pScene->Steps())
            pScene->WriteSteps(file, pStep, bFirstStep);
    }
}

// Fields at their unset value are left out: a negative button or contact, a zero byte. The trigger
// element itself is written in any case, so ReadTrigger finds it even when it holds nothing.
void CScene::WriteTrigger(CShowFile &file)
{
    file.AddTrigger();
    if (trigger.nButton >= 0)
        file.SetIntAttribute(QStringLiteral("GDTButton"), trigger.nButton);
    if (trigger.nContact >= 0)
        file.SetIntAttribute(QStringLiteral("GDTContact"), trigger.nContact);
    if (trigger.ucRemote != 0)
        file.SetByteAttribute(QStringLiteral("GDTRemote"), trigger.ucRemote);
    if (trigger.ucDmxInChannel != 0)
        file.SetByteAttribute(QStringLiteral("GDTInChan"), trigger.ucDmxInChannel);
    if (trigger.ucDmxInLevel != 0)
        file.SetByteAttribute(QStringLiteral("GDTInLevel"), trigger.ucDmxInLevel);
    if (trigger.bRepeat)
        file.AddTime(QStringLiteral("GDTRepeat"), trigger.repeatTime);
    // The end and the weekdays are saved only along with a start; with the start disabled none of
    // them reaches the file.
    if (trigger.bStartEnabled) {
        file.AddTime(QStringLiteral("GDTStartTime"), trigger.startTime);
        file.AddDate(QStringLiteral("GDTStartDate"), trigger.startDate);
        if (trigger.bEndEnabled) {
            file.AddTime(QStringLiteral("GDTEndTime"), trigger.endTime);
            file.AddDate(QStringLiteral("GDTEndDate"), trigger.endDate);
        }
        // AddTime and AddDate put the cursor back on the trigger, so these attributes land there
        // and not on a time or date child.
        for (const CWeekDay &day : kWeekDays)
            file.SetBoolAttribute(QString::fromLatin1(day.pName), trigger.*day.pbFlag);
    }
}

// Splits a step into a list of integers that says which fixture takes how many bytes, and one run
// of level bytes in the same order. Fixture 7 with 3 levels followed by a raw channel at universe
// 0, address 20 gives the layout 7, 3, -1, 0, 20 and 4 bytes. ReadSteps walks both in step, so a
// change to either form has to be made on both sides.
void CScene::WriteSteps(CShowFile &file, const CStep *pStep, bool &bFirstStep)
{
    // Copied because the flag is cleared just below, while the choice at the end of the method
    // still needs it.
    const bool bFirst = bFirstStep;
    if (bFirstStep) {
        file.writtenLayout.clear();
        bFirstStep = false;
    }
    file.AddStep(pStep->Fade(), pStep->Wait());
    QList<int> layout;
    QByteArray levels;
    // Two integers per entry is the usual size; a raw channel takes three, and the list then grows
    // by itself.
    layout.reserve(pStep->StepFixtures().size() * 2);
    for (const CStepFixture *pStepFixture : pStep->StepFixtures()) {
        const CFixture *pFixture = pStepFixture ? pStepFixture->pFixture : nullptr;
        // Skipped in the layout and in the bytes alike, which keeps the two aligned.
        if (!pFixture)
            continue;
        if (IsChannelFixture(pFixture)) {
            // Three integers and no count: a raw channel takes exactly one byte.
            layout << -1 << pFixture->nUniverse << pFixture->nAddress;
            levels.append(char(pStepFixture->Level(0)));
        } else {
            // The count is the real number of bytes appended on the next line, since the reader
            // uses it to find where the next entry starts.
            layout << pFixture->nId << int(pStepFixture->levels.size());
            levels.append(pStepFixture->levels);
        }
    }
    // The first step of a record always names its layout, so each record
    // reads on its own.
    if (!bFirst && layout == file.writtenLayout) {
        // The levels alone are enough here, as the reader keeps the last layout it met. For steps
        // with the layouts A, A, B the first and third name theirs and the second does not.
        file.AddStepLevels(levels);
    } else {
        file.writtenLayout = layout;
        file.AddStepData(layout, levels);
    }
}

// Each group becomes one text with its fixtures parted by "|" and, within a fixture, the ID and
// one flag per beam parted by ";". Fixture 4 with its first of two beams selected and fixture 9
// with its single beam selected give "4;1;0|9;1".
void CShow::WriteGroups(CShowFile &file)
{
    if (groups.isEmpty())
        return;
    file.AddGroups(int(groups.size()));
    for (const CGroup *pGroup : std::as_const(groups)) {
        QStringList parts;
        // Walked by index because the fixtures and their beam masks are two parallel lists.
        for (qsizetype i = 0; i < pGroup->fixtures.size(); ++i) {
            const CFixture *pFixture = pGroup->fixtures[i];
            if (!pFixture)
                continue;
            QString strPart = QString::number(pFixture->nId);
            // The list of masks may be shorter than that of the fixtures; such a fixture is
            // written with its ID alone.
            if (i < pGroup->beamMasks.size()) {
                for (bool b : pGroup->beamMasks[i])
                    strPart += b ? QLatin1String(";1") : QLatin1String(";0");
            }
            parts.append(strPart);
        }
        file.AddGroup(pGroup->strKey, parts.join(QLatin1Char('|')));
    }
}

// ------------------------------------------------------------------ reading

void CShow::ReadScenes(CShowFile &file, bool bPrograms)
{
    // The patch has to be read before this, since the steps find their fixtures through the ID
    // index built there.
    if (!file.GoSceneList(bPrograms))
        return;
    CXmlNode *pList = file.cursor;
    QList<CScene *> &list = bPrograms ? programs : scenes;
    // Declared outside the loop so that its value lasts from one record to the next.
    QString strName;
    for (CXmlNode *pNode : CShowFile::ChildrenNamed(pList, QStringLiteral("GDScene"))) {
        file.scene = pNode;
        file.cursor = pNode;
        // An absent name repeats the name of the record before.
        file.GetStringAttribute(QStringLiteral("GDName"), strName);
        auto *pScene = new CScene(strName, bPrograms);
        // In the list before its contents are read, so a load that stops halfway leaves the scene
        // where clearing the show can find it.
        list.append(pScene);

        // The pattern for most values here: start from what the new scene holds, let the attribute
        // replace it if present, and set the result. An absent attribute thus keeps the default.
        int nSceneFade = pScene->SceneFade();
        file.GetIntAttribute(QStringLiteral("GDFade"), nSceneFade);
        pScene->SetSceneFade(std::max(nSceneFade, 0));
        int nLoops = pScene->Loops();
        // The number is narrowed to 16 bits, so a value outside that range does not survive as
        // written.
        if (file.GetIntAttribute(QStringLiteral("GDLoop"), nLoops))
            pScene->SetLoops(static_cast<qint16>(nLoops));
        bool bLive = pScene->LiveEnabled();
        file.GetBoolAttribute(QStringLiteral("GDLive"), bLive);
        pScene->SetLiveEnabled(bLive);
        bool bMemory = pScene->InMemory();
        file.GetBoolAttribute(QStringLiteral("GDMemory"), bMemory);
        pScene->SetInMemory(bMemory);
        file.GetIntAttribute(QStringLiteral("GDPosition"), pScene->nPosition);
        QString strText;
        if (file.GetStringAttribute(QStringLiteral("GDShortCut"), strText))
            pScene->SetShortCut(strText);
        if (file.GetStringAttribute(QStringLiteral("GDMidiTrigger"), strText)) {
            // Works on a copy that is then set back. Parse leaves the label alone, so the label is
            // made anew once the new trigger is in place.
            CMidiTrigger midi = pScene->MidiTrigger();
            midi.Parse(strText);
            pScene->SetMidiTrigger(midi);
            pScene->MakeMidiLabel();
        }
        file.GetBoolAttribute(QStringLiteral("GDDefaultButPic"), pScene->bDefaultPicture);
        file.GetStringAttribute(QStringLiteral("GDButPic"), pScene->strPicture);

        if (bPrograms) {
            bool bRelease = pScene->ReleasePrograms();
            file.GetBoolAttribute(QStringLiteral("GDReleaseProg"), bRelease);
            pScene->SetReleasePrograms(bRelease);
            CXmlNode *pActive = CShowFile::FirstChildNamed(pNode, QStringLiteral("GDActivUniverses"));
            file.activeUniverses = pActive;
            bool flags[CScene::kChannels];
            for (CXmlNode *pEntry : CShowFile::ChildrenNamed(pActive, QStringLiteral("GDActivUniverse"))) {
                file.cursor = pEntry;
                int nUniverse = -1;
                QString strMask;
                // An entry lacking its universe or its mask is passed over, and the rest of the
                // program still loads.
                if (!file.GetIntAttribute(QStringLiteral("GDUniverse"), nUniverse) ||
                    !file.GetStringAttribute(QStringLiteral("GDActivBuffer"), strMask))
                    continue;
                // Null for a universe the show does not have, and the entry is then dropped. The
                // const form is used so that looking does not create a row.
                const unsigned char *pOld =
                    nUniverse >= 0 && nUniverse < nUniverses ? std::as_const(*pScene).UsedMask(nUniverse) : nullptr;
                if (!pOld)
                    continue;
                // The flags start from the mask the program already has, and the text is decoded
                // into them.
                for (int i = 0; i < CScene::kChannels; ++i)
                    flags[i] = pOld[i] != 0;
                DecodeChannelMask(flags, strMask);
                // Files list every active universe; one without a mark
                // needs no row in the record.
                if (std::none_of(std::begin(flags), std::end(flags), [](bool b) { return b; }) &&
                    std::all_of(pOld, pOld + CScene::kChannels, [](unsigned char c) { return c == 0; }))
                    continue;
                // Reached only when the mask has a mark now or had one before, so rows are not
                // made for blank universes. The old mask is not looked at after this call; the
                // flags hold all that is needed.
                unsigned char *pMask = pScene->MakeUsedRow(nUniverse);
                for (int i = 0; i < CScene::kChannels; ++i)
                    pMask[i] = flags[i] ? 1 : 0;
            }
            file.cursor = pNode;
        } else {
            int nJumpIndex = pScene->JumpIndex();
            bool bAutoJump = pScene->AutoJump();
            file.GetIntAttribute(QStringLiteral("GDJump"), nJumpIndex);
            // The auto jump flag is read only when no scene index is given; with an index the
            // scene keeps its default for it.
            if (nJumpIndex < 0)
                file.GetBoolAttribute(QStringLiteral("GDAutoJump"), bAutoJump);
            // The target may be a scene that has not been read yet, so just the index is stored
            // here. ResolveJumps turns it into a pointer once the list is complete.
            pScene->SetJump(bAutoJump, pScene->JumpTarget(), nJumpIndex);
            file.GetBoolAttribute(QStringLiteral("GDPlaySound"), pScene->bPlaySound);
            file.GetStringAttribute(QStringLiteral("GDSound"), pScene->strSound);
            // Looks for the trigger below the cursor, which must therefore still be on the scene
            // element.
            pScene->ReadTrigger(file);
            file.cursor = pNode;
        }

        if (CXmlNode *pSteps = CShowFile::FirstChildNamed(pNode, QStringLiteral("GDSteps"))) {
            file.steps = pSteps;
            const QList<CXmlNode *> stepNodes = CShowFile::ChildrenNamed(pSteps, QStringLiteral("GDStep"));
            pScene->ReserveSteps(stepNodes.size());
            // One flag for each record, as in WriteScenes: the first step drops the layout left by
            // the scene before.
            bool bFirstStep = true;
            for (CXmlNode *pStepNode : stepNodes) {
                file.step = pStepNode;
                file.cursor = pStepNode;
                auto *pStep = new CStep(pScene, false);
                // Must come before ReadSteps, which looks the step up in the scene's list to give
                // its number in the error text.
                pScene->AppendStep(pStep);
                pScene->ReadSteps(file, pStep, bFirstStep);
                if (!file.strLoadError.isEmpty())
                    return; // damaged: the load fails and the show is cleared
            }
            file.cursor = pNode;
        }
        // Done after the steps are in, so that the durations take their times into account.
        pScene->ComputeDurations();
        pScene->UpdateButtonPixmap();
    }
    file.cursor = pList;
    // Programs have no jump in the file, so there is nothing to resolve for them.
    if (!bPrograms)
        ResolveJumps();
}

void CShow::ResolveJumps()
{
    const qsizetype nCount = scenes.size();
    for (CScene *pScene : std::as_const(scenes)) {
        const int n = pScene->JumpIndex();
        // An index outside the list gives no target but is itself kept: with 3 scenes, 2 finds the
        // last one and 3 finds none.
        pScene->SetJump(pScene->AutoJump(), n >= 0 && n < nCount ? scenes[n] : nullptr, n);
    }
}

void CScene::ReadTrigger(CShowFile &file)
{
    // The cursor has to be on the scene element. Without a trigger child the fields stay as the
    // scene was created with them.
    CXmlNode *pTrigger = CShowFile::FirstChildNamed(file.cursor, QStringLiteral("GDTrigger"));
    if (!pTrigger)
        return;
    file.trigger = pTrigger;
    file.cursor = pTrigger;
    // Both are assumed on and withdrawn below unless the time and the date are complete, since the
    // file holds no flag of its own for them.
    trigger.bStartEnabled = true;
    trigger.bEndEnabled = true;
    file.GetIntAttribute(QStringLiteral("GDTButton"), trigger.nButton);
    file.GetIntAttribute(QStringLiteral("GDTContact"), trigger.nContact);
    file.GetByteAttribute(QStringLiteral("GDTRemote"), trigger.ucRemote);
    file.GetByteAttribute(QStringLiteral("GDTInChan"), trigger.ucDmxInChannel);
    file.GetByteAttribute(QStringLiteral("GDTInLevel"), trigger.ucDmxInLevel);

    // Reads the attributes of the trigger's child strName with the cursor on
    // it; false when the child or one of its fields is missing.
    auto readChild = [&](const QString &strName, const auto &readFields) {
        CXmlNode *pNode = CShowFile::FirstChildNamed(pTrigger, strName);
        if (!pNode)
            return false;
        // The attribute getters read from the cursor element, so it moves to the child for the
        // fields and back to the trigger whether they were found or not.
        file.cursor = pNode;
        const bool bOk = readFields();
        file.cursor = pTrigger;
        return bOk;
    };
    auto readTime = [&](const QString &strName, QTime &time) {
        int nHour = 0;
        int nMinute = 0;
        const bool bOk = readChild(strName, [&] {
            return file.GetIntAttribute(QStringLiteral("GDTHour"), nHour) &&
                   file.GetIntAttribute(QStringLiteral("GDTMin"), nMinute);
        });
        // Assigned only when both fields were present, so an incomplete element leaves the old
        // time untouched. Numbers out of range, such as hour 25, give an invalid QTime and still
        // count as read.
        if (bOk)
            time = QTime(nHour, nMinute, 0);
        return bOk;
    };
    auto readDate = [&](const QString &strName, QDate &date) {
        int nYear = 0;
        int nMonth = 0;
        int nDay = 0;
        const bool bOk = readChild(strName, [&] {
            return file.GetIntAttribute(QStringLiteral("GDTYear"), nYear) &&
                   file.GetIntAttribute(QStringLiteral("GDTMonth"), nMonth) &&
                   file.GetIntAttribute(QStringLiteral("GDTDay"), nDay);
        });
        // As with the time: all three fields or no change, and an impossible day such as 30
        // February gives an invalid QDate.
        if (bOk)
            date = QDate(nYear, nMonth, nDay);
        return bOk;
    };

    if (readTime(QStringLiteral("GDTRepeat"), trigger.repeatTime))
        trigger.bRepeat = true;
    // Time and date are both read before either result is tested, so a missing time does not keep
    // the date from being stored.
    const bool bStartTime = readTime(QStringLiteral("GDTStartTime"), trigger.startTime);
    const bool bStartDate = readDate(QStringLiteral("GDTStartDate"), trigger.startDate);
    if (!bStartTime || !bStartDate)
        trigger.bStartEnabled = false;
    const bool bEndTime = readTime(QStringLiteral("GDTEndTime"), trigger.endTime);
    const bool bEndDate = readDate(QStringLiteral("GDTEndDate"), trigger.endDate);
    if (!bEndTime || !bEndDate)
        trigger.bEndEnabled = false;
    // Needs the cursor back on the trigger. A weekday the file does not name keeps its value.
    for (const CWeekDay &day : kWeekDays)
        file.GetBoolAttribute(QString::fromLatin1(day.pName), trigger.*day.pbFlag);
}

// Reads one step with the cursor on its element, and puts the cursor back there on the way out.
// The layout in the file object carries over between calls, so the steps of a record have to be
// read in document order.
void CScene::ReadSteps(CShowFile &file, CStep *pStep, bool &bFirstStep)
{
    if (bFirstStep) {
        file.readLayout.clear();
        bFirstStep = false;
    }
    // May be null, which the lookups below allow for: a raw channel then has no fixture and its
    // levels are dropped.
    CShow *pShow = GetShow();
    CXmlNode *pStepNode = file.cursor;
    // Negative times would make the durations negative; the editors never
    // write them.
    int nFade = pStep->Fade();
    int nWait = pStep->Wait();
    file.GetIntAttribute(QStringLiteral("GDFade"), nFade);
    file.GetIntAttribute(QStringLiteral("GDWait"), nWait);
    pStep->SetFade(std::max(nFade, 0));
    pStep->SetWait(std::max(nWait, 0));

    // A step holds at most one step fixture per fixture: a later entry for
    // the same fixture is read past and dropped.
    QSet<const CFixture *> seen;
    auto add = [&](CFixture *pFixture, const char *pBytes, qsizetype nAvailable) {
        // Dropping the entry here does not disturb the others, as the caller moves on through the
        // bytes by itself.
        if (!pFixture || seen.contains(pFixture))
            return;
        seen.insert(pFixture);
        auto *pStepFixture = new CStepFixture(pFixture, this, false);
        FillLevels(pStepFixture, pBytes, nAvailable);
        pStep->AppendStepFixture(pStepFixture);
    };

    // When this element exists it is the only source of levels; the older form further down is
    // then not looked at.
    if (CXmlNode *pData = CShowFile::FirstChildNamed(pStepNode, QStringLiteral("SData"))) {
        file.cursor = pData;
        QString strLevels;
        if (file.GetStringAttribute(QStringLiteral("SLvl"), strLevels)) {
            QString strIds;
            // Without this attribute the layout of the step before stays in force. On a first step
            // that layout is empty, so no levels are placed.
            if (file.GetStringAttribute(QStringLiteral("SIds"), strIds)) {
                file.readLayout.clear();
                const QList<int> values = SplitIntList(strIds);
                qsizetype i = 0;
                // Entries are two or three integers long, so each one decides how far to move. For
                // 7, 3, -1, 0, 20 the first takes the values at 0 and 1, the second those at 2 to
                // 4, and the loop ends at 5.
                while (i < values.size()) {
                    const int nId = values[i];
                    if (nId == -1) {
                        // An entry cut off at the end stops the walk; the entries before it stay
                        // in the layout.
                        if (i + 2 >= values.size())
                            break;
                        // Null outside the universes: a placeholder that
                        // still takes its byte.
                        CFixture *pFixture = pShow ? pShow->GetChannelFixture(values[i + 1], values[i + 2]) : nullptr;
                        file.readLayout.append({pFixture, 1});
                        i += 3;
                    } else {
                        if (i + 1 >= values.size())
                            break;
                        const int nCount = values[i + 1];
                        i += 2;
                        // A negative count cannot say where the next entry starts.
                        if (nCount < 0)
                            break;
                        // An unknown ID stays as a placeholder: its bytes are
                        // skipped here and in the steps that follow.
                        file.readLayout.append({file.FixtureById(nId), nCount});
                    }
                }
            }
            // The levels can be no longer than the layout places, and no
            // entry places more than a universe holds: a text that inflates
            // past that was not written by us, and inflating it would only
            // cost time and memory.
            qint64 nNeeded = 0;
            // Counts of 3 and 1 allow 4 bytes. A count far beyond a universe adds just one
            // universe, and the 64-bit sum keeps many entries from overflowing.
            for (const CShowFile::LayoutEntry &entry : std::as_const(file.readLayout))
                nNeeded += std::min(entry.nCount, CShow::kUniverseSize);
            bool bOverCap = false;
            const QByteArray bytes = file.InflateText(strLevels, qsizetype(nNeeded), bOverCap);
            // Setting the error text is what ends the load: ReadScenes tests it after each step
            // and returns.
            if (bOverCap) {
                file.strLoadError =
                    CShowFile::DamagedText(QStringLiteral("step %1 of \"%2\" holds more levels than its fixtures.")
                                               .arg(pStep ? m_steps.indexOf(pStep) + 1 : 0)
                                               .arg(strName));
                file.cursor = pStepNode;
                return;
            }
            qsizetype nAt = 0;
            for (const CShowFile::LayoutEntry &entry : std::as_const(file.readLayout)) {
                // Never more than what is left. With counts of 3 and 2 and just 4 bytes, the
                // entries take 3 and 1; entries after that take 0 and their fixtures join the step
                // with levels of zero.
                const qsizetype nTake = std::min<qsizetype>(entry.nCount, bytes.size() - nAt);
                add(entry.pFixture, bytes.constData() + nAt, nTake);
                // Moves on for placeholders and repeated fixtures too, so the next entry starts at
                // its own bytes.
                nAt += nTake;
            }
        }
        file.cursor = pStepNode;
        return;
    }

    // The older form, one element per step fixture with its levels as text.
    CXmlNode *pFixts = CShowFile::FirstChildNamed(pStepNode, QStringLiteral("GDStepFixts"));
    for (CXmlNode *pNode : CShowFile::ChildrenNamed(pFixts, QStringLiteral("GDStepFixt"))) {
        file.cursor = pNode;
        int nId = 0;
        QString strBuffer;
        // Both the ID and the levels are required; an element lacking either is skipped.
        if (!file.GetIntAttribute(QStringLiteral("GDId"), nId) ||
            !file.GetStringAttribute(QStringLiteral("GDDmxBuffer"), strBuffer))
            continue;
        CFixture *pFixture = nullptr;
        // A raw channel has no ID to look up, so its universe and address must be given as well.
        if (nId == -1) {
            int nUniverse = 0;
            int nAddress = 0;
            if (!file.GetIntAttribute(QStringLiteral("GDUniverse"), nUniverse) ||
                !file.GetIntAttribute(QStringLiteral("GDAddress"), nAddress))
                continue;
            pFixture = pShow ? pShow->GetChannelFixture(nUniverse, nAddress) : nullptr;
        } else {
            pFixture = file.FixtureById(nId);
        }
        // The decoded bytes are held in a variable because the call below takes a bare pointer
        // into them; FillLevels copies what it needs before they go.
        const QByteArray levels = DecodeLevelText(strBuffer);
        add(pFixture, levels.constData(), levels.size());
    }
    file.cursor = pStepNode;
}

void CShow::ReadGroups(CShowFile &file)
{
    // Relies on the fixture index, so the patch has to be read first.
    if (!file.GoGroups())
        return;
    CXmlNode *pGroups = file.groups;
    for (CXmlNode *pNode : CShowFile::ChildrenNamed(pGroups, QStringLiteral("GDGroup"))) {
        file.cursor = pNode;
        QString strShortcut;
        QString strBeams;
        if (!file.GetStringAttribute(QStringLiteral("GDShortCut"), strShortcut) ||
            !file.GetStringAttribute(QStringLiteral("GDBeams"), strBeams))
            continue;
        const auto key = FindGroupKey(strShortcut);
        auto *pGroup = new CGroup(key.first, key.second);
        for (const QString &strPart : strBeams.split(QLatin1Char('|'))) {
            const QStringList fields = strPart.split(QLatin1Char(';'));
            // A part with an ID but no beam flag selects nothing and is passed over.
            if (fields.size() < 2)
                continue;
            CFixture *pFixture = file.FixtureById(fields[0].toInt());
            if (!pFixture)
                continue;
            // A mask keeps the fixture's beam count: the selection code
            // compares masks and indexes beams with it.
            const int nBeams = pFixture->pProfile ? pFixture->pProfile->GetBeamCount() : 1;
            // Starts with all beams off, so flags missing from the text read as not selected.
            CBeamMask mask(nBeams, false);
            // Field 0 is the ID, which puts beam b at field b + 1. For a fixture with 3 beams
            // "4;1;0" gives on, off, off; flags beyond the beam count are ignored.
            for (int b = 0; b < nBeams && b + 1 < fields.size(); ++b)
                mask[b] = fields[b + 1].toInt() != 0;
            // Fixtures and masks are appended as a pair, since WriteGroups matches them by index.
            pGroup->fixtures.append(pFixture);
            pGroup->beamMasks.append(mask);
        }
        // A group with no known fixture left is deleted here; otherwise the show's list takes the
        // pointer.
        if (pGroup->fixtures.isEmpty())
            delete pGroup;
        else
            groups.append(pGroup);
    }
    file.cursor = pGroups;
}

/*
 * Writes a whole show as lines of text, so that tests can compare two shows or a show with its
 * reloaded copy. DumpShow goes through view, device settings, fixtures, matrices, scenes, programs
 * and groups in a fixed order, and DumpRecord handles scenes and programs alike. Objects that
 * refer to each other are written as IDs, channel positions or list indexes instead of addresses,
 * which differ between two shows. The show is read through const references and stays unchanged.
 */
#include "showdump.h"

#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/group.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"

namespace {

QString Flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Gives the file path, the number of beams and type:name per channel, for example "a.x beams=1
// [1:Pan,2:Tilt]". Beam positions and presets are not included, so profiles that differ in those
// alone look the same here.
QString DescribeProfile(const CProfile *pProfile)
{
    if (!pProfile)
        return QStringLiteral("-");
    QStringList channels;
    for (int i = 0; i < pProfile->GetNbChannel(); ++i) {
        const CProfileChannel *pChannel = pProfile->GetModeChannel(i);
        channels.append(QStringLiteral("%1:%2").arg(pChannel->nType).arg(pChannel->strName));
    }
    return QStringLiteral("%1 beams=%2 [%3]")
        .arg(pProfile->strFilePath)
        .arg(pProfile->beams.size())
        .arg(channels.join(QLatin1Char(',')));
}

QString FixtureRef(const CFixture *pFixture)
{
    if (!pFixture)
        return QStringLiteral("null");
    // A fixture with neither profile nor ID is named by its place, with the address counted from
    // 1: universe 0, address 4 gives "ch0/5". Both conditions must hold, so a fixture that lost
    // its profile but has ID 3 is still "#3".
    if (!pFixture->pProfile && pFixture->nId == -1)
        return QStringLiteral("ch%1/%2").arg(pFixture->nUniverse).arg(pFixture->nAddress + 1);
    return QStringLiteral("#%1").arg(pFixture->nId);
}

// An invalid time gets a word of its own, as toString would give an empty text that looks like a
// field left blank. Parts of a second are not printed.
QString Time(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("invalid");
}

QString Date(const QDate &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("invalid");
}

// Used channels as 1-based ranges: "1-3,512".
QString UsedChannels(const CScene &scene, int nUniverse)
{
    // A null mask gives the same empty text as a mask without used channels, so the caller leaves
    // out the line in both cases.
    const unsigned char *pMask = scene.UsedMask(nUniverse);
    if (!pMask)
        return QString();
    QStringList ranges;
    int i = 0;
    while (i < CScene::kChannels) {
        if (!pMask[i]) {
            ++i;
            continue;
        }
        // i is the first channel of a run and j moves to its last. The bound is tested before the
        // mask is read, so a run that reaches the last channel stops there without reading past
        // the end.
        int j = i;
        while (j + 1 < CScene::kChannels && pMask[j + 1])
            ++j;
        // Indexes count from 0 and the text from 1: i = 0, j = 2 gives "1-3", and a single channel
        // at index 4 gives "5" without a dash.
        ranges.append(i == j ? QString::number(i + 1) : QStringLiteral("%1-%2").arg(i + 1).arg(j + 1));
        i = j + 1;
    }
    return ranges.join(QLatin1Char(','));
}

// nIndex is the position in the scene or the program list, whichever the record comes from. Common
// fields come first, then those of its kind, then the steps.
void DumpRecord(QStringList &out, const CShow &show, const CScene &scene, int nIndex)
{
    const QString strKind = scene.IsProgram() ? QStringLiteral("program") : QStringLiteral("scene");
    // The jump target is written as its index in the scene list, so it can be compared between
    // shows. -1 stands for no target and also for a target that is not in the list.
    const int nJump = scene.JumpTarget() ? int(show.scenes.indexOf(scene.JumpTarget())) : -1;
    // QString reads markers of up to two digits, so %10 is the tenth value and not %1 followed by
    // a zero.
    out << QStringLiteral("%1[%2] name=%3 fade=%4 loops=%5 live=%6 memory=%7 position=%8 key=%9/%10")
               .arg(strKind)
               .arg(nIndex)
               .arg(scene.strName)
               .arg(scene.SceneFade())
               .arg(scene.Loops())
               .arg(Flag(scene.LiveEnabled()))
               .arg(Flag(scene.InMemory()))
               .arg(scene.nPosition)
               .arg(scene.nShortcutKey)
               .arg(scene.strShortcut);
    const CMidiTrigger &m = scene.MidiTrigger();
    out << QStringLiteral("  midi type=%1 channel=%2 number=%3 range=%4-%5 label=%6")
               .arg(m.nType)
               .arg(m.ucChannel)
               .arg(m.ucNumber)
               .arg(m.ucMin)
               .arg(m.ucMax)
               .arg(m.strLabel);
    out << QStringLiteral("  picture default=%1 path=%2 duration=%3 pass=%4")
               .arg(Flag(scene.bDefaultPicture))
               .arg(scene.strPicture)
               .arg(scene.Duration())
               .arg(scene.PassLength());
    // Programs and scenes print different fields: release and used channels for a program, jump,
    // sound and triggers for a scene. A scene field set on a program therefore does not show in
    // the dump.
    if (scene.IsProgram()) {
        out << QStringLiteral("  release=%1").arg(Flag(scene.ReleasePrograms()));
        for (int u = 0; u < scene.nUniverses; ++u) {
            const QString strUsed = UsedChannels(scene, u);
            if (!strUsed.isEmpty())
                out << QStringLiteral("  used u%1: %2").arg(u).arg(strUsed);
        }
    } else {
        out << QStringLiteral("  jump=%1 autojump=%2 sound=%3/%4")
                   .arg(nJump)
                   .arg(Flag(scene.AutoJump()))
                   .arg(Flag(scene.bPlaySound))
                   .arg(scene.strSound);
        const CSceneTrigger &t = scene.trigger;
        out << QStringLiteral("  trigger button=%1 contact=%2 remote=%3 in=%4/%5")
                   .arg(t.nButton)
                   .arg(t.nContact)
                   .arg(t.ucRemote)
                   .arg(t.ucDmxInChannel)
                   .arg(t.ucDmxInLevel);
        // Times and dates are printed when their switch is on and left blank otherwise, so
        // leftover values behind a disabled trigger make no difference. The end also needs the
        // start enabled: with the end switch alone on, the line has "end=1" followed by blanks.
        // The days run from Sunday to Saturday, so Monday and Friday give "0100010".
        out << QStringLiteral("  trigger repeat=%1 %2 start=%3 %4 %5 end=%6 %7 %8 days=%9")
                   .arg(Flag(t.bRepeat), t.bRepeat ? Time(t.repeatTime) : QString(), Flag(t.bStartEnabled),
                        t.bStartEnabled ? Time(t.startTime) : QString(),
                        t.bStartEnabled ? Date(t.startDate) : QString(), Flag(t.bEndEnabled),
                        t.bStartEnabled && t.bEndEnabled ? Time(t.endTime) : QString(),
                        t.bStartEnabled && t.bEndEnabled ? Date(t.endDate) : QString(),
                        Flag(t.bSunday) + Flag(t.bMonday) + Flag(t.bTuesday) + Flag(t.bWednesday) + Flag(t.bThursday) +
                            Flag(t.bFriday) + Flag(t.bSaturday));
    }
    for (qsizetype s = 0; s < scene.Steps().size(); ++s) {
        const CStep *pStep = scene.Steps()[s];
        QStringList parts;
        // Levels are written as hex bytes in stored order: fixture 3 with the levels 0, 255 and
        // 128 gives "#3=00 ff 80". The order of the fixtures within the step counts too.
        for (const CStepFixture *pStepFixture : pStep->StepFixtures())
            parts << QStringLiteral("%1=%2").arg(FixtureRef(pStepFixture->pFixture),
                                                 QString::fromLatin1(pStepFixture->levels.toHex(' ')));
        out << QStringLiteral("  step[%1] fade=%2 wait=%3 %4")
                   .arg(s)
                   .arg(pStep->Fade())
                   .arg(pStep->Wait())
                   .arg(parts.join(QLatin1Char(' ')));
    }
}

} // namespace

// Lists are dumped in their own order without sorting, so two shows with the same content in a
// different order give different dumps.
QStringList DumpShow(const CShow &show)
{
    QStringList out;
    out << QStringLiteral("view rect=%1,%2,%3,%4 lock=%5 grid=%6 magnet=%7 back=%8 picture=%9")
               .arg(show.viewRect.left())
               .arg(show.viewRect.top())
               .arg(show.viewRect.right())
               .arg(show.viewRect.bottom())
               .arg(Flag(show.bViewLocked))
               .arg(Flag(show.bGridShown))
               .arg(Flag(show.bSnapToGrid))
               .arg(show.backgroundColor.name())
               .arg(Flag(show.bBackgroundImageShown));
    out << QStringLiteral("view image=%1 mode=%2").arg(show.strBackgroundImage).arg(show.nImageMode);
    // An index into the scene list, as with the jump target; -1 means that no start scene is set
    // or that it is not in the list.
    out << QStringLiteral("start scene=%1")
               .arg(show.pDefaultStartScene ? int(show.scenes.indexOf(show.pDefaultStartScene)) : -1);
    for (const CDeviceConfigRow &r : show.deviceConfigRows)
        out << QStringLiteral("dmx row %1;%2;%3;%4;%5;%6")
                   .arg(r.nPort1Direction)
                   .arg(r.nPort2Direction)
                   .arg(r.nPort1Universe)
                   .arg(r.nPort2Universe)
                   .arg(r.nStandAloneA)
                   .arg(r.nStandAloneB);
    out << QStringLiteral("artnet mode=%1 ip=%2").arg(show.ArtNetMode()).arg(show.ArtNetAddress());

    // "at=" is the universe and the address as stored, counted from 0, unlike the 1-based channel
    // that FixtureRef writes for a fixture without profile and ID.
    for (const CFixture *pFixture : show.fixtures) {
        out << QStringLiteral("fixture %1 name=%2 at=%3/%4 matrix=%5 pos=%6,%7 inv=%8%9 draw=%10%11 profile=%12")
                   .arg(FixtureRef(pFixture), pFixture->strName)
                   .arg(pFixture->nUniverse)
                   .arg(pFixture->nAddress)
                   .arg(pFixture->nMatrixId)
                   .arg(pFixture->nPosX)
                   .arg(pFixture->nPosY)
                   .arg(Flag(pFixture->bInvPan), Flag(pFixture->bInvTilt), Flag(pFixture->bDrawPicture),
                        Flag(pFixture->bDrawFull), DescribeProfile(pFixture->pProfile));
    }
    QStringList inverted;
    // The flag and the list are read through separate calls and printed together, so a flag that
    // does not agree with the list can be seen.
    for (const CFixture *pFixture : show.InvertedFixtures())
        inverted << FixtureRef(pFixture);
    out << QStringLiteral("inverted %1 [%2]").arg(Flag(show.HasInvertedFixtures()), inverted.join(QLatin1Char(',')));
    for (const CFixtureMatrix *pMatrix : show.matrices) {
        QStringList cells;
        for (qsizetype i = 0; i < pMatrix->fixtures.size(); ++i) {
            // If there are fewer cells than fixtures, the fixture is still listed, with an empty
            // rectangle: "#4@0,0,0x0". This keeps the index in range and makes the gap visible.
            const QRect r = i < pMatrix->cells.size() ? pMatrix->cells[i] : QRect();
            cells << QStringLiteral("%1@%2,%3,%4x%5")
                         .arg(FixtureRef(pMatrix->fixtures[i]))
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height());
        }
        out << QStringLiteral("matrix %1 size=%2x%3 pos=%4,%5 draw=%6%7 cells=%8")
                   .arg(pMatrix->nId)
                   .arg(pMatrix->nColumns)
                   .arg(pMatrix->nRows)
                   .arg(pMatrix->nPosX)
                   .arg(pMatrix->nPosY)
                   .arg(Flag(pMatrix->bDrawPicture), Flag(pMatrix->bDrawFull), cells.join(QLatin1Char(' ')));
    }
    // Scenes and programs each count from 0, so "scene[0]" and "program[0]" can both occur. A
    // "jump=" number refers to the scenes.
    for (qsizetype i = 0; i < show.scenes.size(); ++i)
        DumpRecord(out, show, *show.scenes[i], int(i));
    for (qsizetype i = 0; i < show.programs.size(); ++i)
        DumpRecord(out, show, *show.programs[i], int(i));
    for (const CGroup *pGroup : show.groups) {
        QStringList parts;
        for (qsizetype i = 0; i < pGroup->fixtures.size(); ++i) {
            QString strPart = FixtureRef(pGroup->fixtures[i]);
            // A fixture's beam mask follows its reference, one value per beam: fixture 3 with its
            // first of two beams on gives "#3;1;0". A fixture without a mask entry is written as
            // the bare reference, so "#3;1;0|#4" is a group of two.
            if (i < pGroup->beamMasks.size())
                for (bool b : pGroup->beamMasks[i])
                    strPart += b ? QLatin1String(";1") : QLatin1String(";0");
            parts << strPart;
        }
        out << QStringLiteral("group key=%1/%2 %3").arg(pGroup->nKey).arg(pGroup->strKey, parts.join(QLatin1Char('|')));
    }
    return out;
}

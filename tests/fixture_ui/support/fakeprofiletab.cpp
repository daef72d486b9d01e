/*
 * Tracks the edited profile through pEdited, while made keeps alive the copies and new profiles it
 * moves on to.
 */
#include "fakeprofiletab.h"

#include "model/profile/channeltype.h"

CFakeProfileTab::CFakeProfileTab()
{
    static const char *const texts[] = {"Add", "Remove", "Update", "Copy", "Paste"};
    for (int i = 0; i < 5; ++i)
        actions[i].setText(QString::fromLatin1(texts[i]));
    const int types[] = {0, 33, 34};
    for (int i = 0; i < 3; ++i) {
        actions[5 + i].setText(GetChannelTypeName(types[i]));
        actions[5 + i].setData(types[i]);
    }
}

// Copies only while bInUse is set and then clears it, so a second call returns false and stays on
// the same copy.
bool CFakeProfileTab::ForkProfileIfInUse()
{
    calls << QStringLiteral("ForkProfileIfInUse");
    if (!bInUse || !pEdited)
        return false;
    made.append(std::make_shared<CProfile>(*pEdited));
    pEdited = made.last().get();
    bInUse = false;
    return true;
}

void CFakeProfileTab::CreateProfile()
{
    calls << QStringLiteral("CreateProfile");
    made.append(std::make_shared<CProfile>());
    pEdited = made.last().get();
}

// The test supplies the answer as a callback; without one the result is nullptr.
CProfileChannel *CFakeProfileTab::EditChannel(const CProfileChannel &channel)
{
    calls << QStringLiteral("EditChannel");
    return editChannel ? editChannel(channel) : nullptr;
}

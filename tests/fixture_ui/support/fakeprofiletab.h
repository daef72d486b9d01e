#pragma once

#include <QAction>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

#include "fixture_ui/profiletabhost.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"

// A profile tab for the strip tests: it records every call by name, keeps
// the edited profile (owned by the test or by the fake), makes a new empty
// profile on CreateProfile and, while bInUse is set, forks the edited
// profile into a copy once, as patched fixtures ask. EditChannel answers
// through editChannel (null: cancelled).
class CFakeProfileTab : public IProfileTabHost
{
public:
    CFakeProfileTab();

    CProfile *EditedProfile() override { return pEdited; }
    bool ForkProfileIfInUse() override;
    void CreateProfile() override;
    void UpdateActions() override { calls << QStringLiteral("UpdateActions"); }
    void ScrollToChannel(int nIndex) override { calls << QStringLiteral("ScrollToChannel %1").arg(nIndex); }
    void AutoAssignBeams() override { calls << QStringLiteral("AutoAssignBeams"); }
    void RefreshChannelCount() override { calls << QStringLiteral("RefreshChannelCount"); }
    int SelectedChannel() override { return nSelected; }
    void SetSelectedChannel(int nIndex) override { nSelected = nIndex; }
    QAction *Action(EAction eAction) override { return &actions[eAction]; }
    CProfileChannel *EditChannel(const CProfileChannel &channel) override;

    int Count(const QString &strCall) const { return int(calls.count(strCall)); }

    CProfile *pEdited = nullptr;
    bool bInUse = false;
    int nSelected = -1;
    QStringList calls;
    QAction actions[8];
    std::function<CProfileChannel *(const CProfileChannel &)> editChannel;
    // The profiles the fake made (created and forked ones).
    QList<std::shared_ptr<CProfile>> made;
};

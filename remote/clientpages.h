#pragma once

#include "remote/remotechannel.h"
#include "remote/remotecolor.h"
#include "remote/remotecommands.h"
#include "remote/remoteitem.h"

#include <QList>
#include <QString>

class CClientSettings;

// What the network half of Tabrino tells its pages, and the two values it
// reads from them. Every call only shows what arrived; none sends anything
// back. The window implements it; tests record the calls.
class IClientPages
{
public:
    enum EList
    {
        ScenesList,
        ProgramsList
    };

    virtual ~IClientPages() = default;

    // Rebuilds the buttons of one list from the last full state, with the
    // user's own names, icons and colours from settings.
    virtual void SetItems(EList eList, const QList<CRemoteItem> &lstItems, const CClientSettings &settings) = 0;
    // The entry with item's id takes its state (exclusive in the scenes list).
    virtual void SetItemState(EList eList, const CRemoteItem &item) = 0;
    // The colour page shows the colour and the commands.
    virtual void SetState(const CRemoteColor &color, const CRemoteCommands &commands) = 0;
    virtual void SetChannel(const CRemoteChannel &channel) = 0;
    // The address field of the settings page.
    virtual void SetIp(const QString &strIp) = 0;
    virtual QString GetIp() const = 0;
    // The connection-lost picture may have to appear or go.
    virtual void RepaintConnection() = 0;
    // Called once per run, on the first full state: the window opens the
    // first page the menu offers.
    virtual void ShowFirstPage() = 0;
    // The channel pop-up's channel number (1-based, as it shows it) and the
    // grid's universe index, which channel messages carry.
    virtual int PopupChannel() const = 0;
    virtual int GridUniverse() const = 0;
};

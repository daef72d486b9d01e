#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "model/profile/profilechannel.h"

class CProfile;
class CProfileChannelCtrl;
class IProfileTabHost;
class QHBoxLayout;

// The channels of the edited profile's current mode as a strip of cards,
// one per channel in channel order. Through it users add channels (dropping
// a type from the palette, group types expanding into several channels),
// rename them, make 16-bit pairs, edit presets, retype, remove, and reorder
// or copy channels by dragging their cards. It edits the profile's channel
// records in place; the host owns the commands, the numbering shown around
// it, the beams and the forking of a profile that fixtures already use.
//
// The strip is bound to the edited profile while one is edited; unbound it
// has no cards and every operation but loading and inserting does nothing.
class CProfileChannelsWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CProfileChannelsWnd(IProfileTabHost *pHost, QWidget *pParent = nullptr);
    ~CProfileChannelsWnd() override;

    // Unbinds and builds one card per channel of the edited profile.
    void LoadChannels();
    // Unbinds and deletes every card; the records stay with the profile.
    void Clear();
    // The channel(s) of a palette type at a position (-1 the end): Pan /
    // Tilt, RGB, RGBW and CMY expand into their channels, in order.
    void AddChannel(int nIndex, int nType, const QPixmap &icon);
    // One new channel of a type at a position (-1 the end).
    void InsertNewChannel(int nIndex, int nType, const QPixmap &icon);
    // Puts a record and its card into the mode and the strip (-1 the end);
    // both belong to the profile and the strip from then on.
    void InsertChannel(int nIndex, CProfileChannel *pChannel, CProfileChannelCtrl *pCard);
    // Retypes the channel at a position and its 16-bit partner; nothing for
    // a negative position or a group type.
    void SetChannelType(int nIndex, int nType, const QPixmap &icon);
    // Removes a channel with its card, and the fine half with a coarse one.
    void RemoveChannel(CProfileChannelCtrl *pCard);
    // The mode's entry at the card's position becomes pNew.
    void ReplaceChannel(CProfileChannelCtrl *pCard, CProfileChannel *pNew);
    // Adds (bOn) or removes the fine half of the card's channel.
    void Set16Bits(CProfileChannelCtrl *pCard, CProfileChannel *pChannel, bool bOn);
    // Runs the host's preset editor for the card's channel; an accepted copy
    // takes the channel's place and every link to it.
    void EditChannel(CProfileChannelCtrl *pCard);
    void StartDrag(int nIndex, bool bCopy);
    void PlacePendingChannel(int nIndex);

    int SelectAt(const QPoint &pt);
    int DropIndexAt(const QPoint &pt) const;
    QRect DropMarkerRect(const QPoint &pt) const;

    bool IsBound() const { return Channels() != nullptr; }
    CProfile *Profile() const { return m_pProfile; }
    const QList<CProfileChannelCtrl *> &Cards() const { return m_cards; }
    int SelectedIndex() const { return m_nSelected; }
    QRect DropMarker() const { return m_rcDropMarker; }

    // The picture of a channel type from the program's resources.
    static QPixmap TypeIcon(int nType);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;

private:
    // The current mode's list of the bound profile; null while unbound.
    CChannelList *Channels() const;
    // Binds to the host's edited profile when unbound; true when bound.
    bool EnsureBound();
    // After the host forked the profile: every card shows the record at its
    // position in the new profile's mode, so none points into the old one.
    void Rebind();
    void ForkIfInUse();
    CProfileChannelCtrl *CardOf(const CProfileChannel *pChannel) const;
    // Indexes, numbers and analysis follow a change of the list's shape.
    void AfterStructureChange();
    void ForgetLinksTo(const CProfileChannel *pRemoved);
    void MoveLinks(const CProfileChannel *pOld, CProfileChannel *pNew);
    void SetMarker(const QRect &marker);

    IProfileTabHost *m_pHost;
    QHBoxLayout *m_pLayout;
    CProfile *m_pProfile = nullptr;
    QList<CProfileChannelCtrl *> m_cards;
    QRect m_rcDropMarker;
    CProfileChannel *m_pPendingChannel = nullptr;
    CProfileChannelCtrl *m_pPendingCard = nullptr;
    int m_nSelected = -1;
    bool m_bDragStarted = false;
    bool m_bCopyDrag = false;
    int m_nDragIndex = -1;
};

/*
 * Edits the channel list of the profile's current mode as a row of cards, by drag and drop, mouse
 * and the cards' buttons. The mode's list and m_cards run in parallel: the card at an index shows
 * the record at that index, and each change has to keep both in step. Changes that alter the
 * number of channels first call ForkIfInUse, which may replace all records, so pointers are read
 * again by index after it. They then repair the links between records and end in
 * AfterStructureChange. The strip owns its cards; the profile owns the records, except while one
 * is being moved.
 */
#include "fixture_ui/profilechannelswnd.h"

#include <QAction>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/internalmimedata.h"
#include "widgets/iprompts.h"
#include "fixture_ui/dragformats.h"
#include "fixture_ui/profilechannelctrl.h"
#include "fixture_ui/profiletabhost.h"
#include "model/profile/channelindexes.h"
#include "model/profile/channeltype.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/show/engineedit.h"

namespace {

const QString kChannelIcons = QStringLiteral(":/GDProject/Images/Channels/");

// The channels a palette type stands for, in their final order.
QList<int> ExpandType(int nType)
{
    switch (nType) {
    case ChannelTypePan:
        return {ChannelTypePan, ChannelTypeTilt};
    case ChannelTypeRed:
        return {ChannelTypeRed, ChannelTypeGreen, ChannelTypeBlue};
    case ChannelTypeWhiteAmber:
        return {ChannelTypeRed, ChannelTypeGreen, ChannelTypeBlue, ChannelTypeWhiteAmber};
    case ChannelTypeCyan:
        return {ChannelTypeCyan, ChannelTypeMagenta, ChannelTypeYellow};
    default:
        return {nType};
    }
}

// These are the types ExpandType turns into several channels, so the two must list the same cases.
// SetChannelType refuses them, because one card cannot become several.
bool IsGroupType(int nType)
{
    return nType == ChannelTypePan || nType == ChannelTypeRed || nType == ChannelTypeCyan ||
           nType == ChannelTypeWhiteAmber;
}

// Visits the channel's own presets and, if it has one, those of its second preset set. Both hold
// channel pointers, so code that repairs links has to go through both.
template <class F> void ForEachPreset(CProfileChannel *pChannel, F f)
{
    for (CPreset *pPreset : pChannel->presets)
        f(pPreset);
    if (pChannel->pPresets2)
        for (CPreset *pPreset : pChannel->pPresets2->presets)
            f(pPreset);
}

// One Set16Bits at a time: the box changes made while a pair is taken apart
// come back through the box's signal.
bool g_b16BitsBusy = false;

} // namespace

CProfileChannelsWnd::CProfileChannelsWnd(IProfileTabHost *pHost, QWidget *pParent)
    : QWidget(pParent)
    , m_pHost(pHost)
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    // The stretch stays last and pushes the cards to the left. Cards are inserted before it, so a
    // card's layout index equals its index in m_cards.
    m_pLayout->addStretch();
    setAcceptDrops(true);
}

CProfileChannelsWnd::~CProfileChannelsWnd()
{
    // A moved channel detached by a drag belongs to the strip; a copy drag's
    // pending record is still in the profile.
    if (!m_bCopyDrag)
        delete m_pPendingChannel;
    // Null outside a drag. During a copy drag this card is still a child of the strip; deleting it
    // here takes it off the list of children, so the base destructor does not delete it again.
    delete m_pPendingCard;
}

QPixmap CProfileChannelsWnd::TypeIcon(int nType)
{
    return QPixmap(GetChannelTypeIcon(nType, kChannelIcons));
}

// Points into the profile itself, so the result is good only until the profile is replaced, as by
// a fork. It is null without a profile or with a mode index out of range.
CChannelList *CProfileChannelsWnd::Channels() const
{
    if (!m_pProfile || m_pProfile->nCurrentMode < 0 || m_pProfile->nCurrentMode >= m_pProfile->modes.size())
        return nullptr;
    return &m_pProfile->modes[m_pProfile->nCurrentMode];
}

bool CProfileChannelsWnd::EnsureBound()
{
    if (!IsBound())
        m_pProfile = m_pHost->EditedProfile();
    return IsBound();
}

// Matches cards to records by position, without making new cards, so indexes and the selection
// stay as they were. A card beyond the end of the list shows no channel.
void CProfileChannelsWnd::Rebind()
{
    m_pProfile = m_pHost->EditedProfile();
    CChannelList *pChannels = Channels();
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_cards[i]->SetChannel(pChannels && i < pChannels->size() ? pChannels->at(i) : nullptr);
}

// After this call, channel pointers read earlier may belong to the profile that was left behind.
// Callers either go on with an index or read the record from its card again.
void CProfileChannelsWnd::ForkIfInUse()
{
    if (m_pHost->ForkProfileIfInUse())
        Rebind();
}

CProfileChannelCtrl *CProfileChannelsWnd::CardOf(const CProfileChannel *pChannel) const
{
    for (CProfileChannelCtrl *pCard : m_cards)
        if (pCard->Channel() == pChannel)
            return pCard;
    return nullptr;
}

// The last step of each change to the list. The indexes are renumbered before the analysis and
// before the index controls repaint, since those show the new numbers. The engine edit lasts until
// the method returns and so covers both steps.
void CProfileChannelsWnd::AfterStructureChange()
{
    CChannelList *pChannels = Channels();
    if (!pChannels)
        return;
    // Fixtures patched with this profile may be playing: the engine must
    // not go on with the channel list it read before, analysed or not.
    const CEngineEdit edit;
    UpdateChannelIndexes(*pChannels);
    // An analysed profile keeps pointers to its channels: it is analysed
    // again so none points to a removed or replaced record.
    if (m_pProfile->nChannelCount > 0)
        m_pProfile->Analyse();
    for (CProfileChannelCtrl *pCard : m_cards)
        pCard->IndexCtrl()->update();
}

void CProfileChannelsWnd::LoadChannels()
{
    Clear();
    m_pProfile = m_pHost->EditedProfile();
    CChannelList *pChannels = Channels();
    if (!pChannels) {
        m_pProfile = nullptr;
        return;
    }
    for (qsizetype i = 0; i < pChannels->size(); ++i) {
        CProfileChannel *pChannel = pChannels->at(i);
        // Set before the card is made, because the card paints this number.
        pChannel->nNumber = int(i);
        CProfileChannelCtrl *pCard = new CProfileChannelCtrl(pChannel, TypeIcon(pChannel->nType), this);
        m_cards.append(pCard);
        m_pLayout->insertWidget(int(i), pCard);
    }
    // Applies the layout at once instead of at the next event, as hit tests and drop positions
    // read the cards' geometry.
    m_pLayout->activate();
}

// Deletes the cards at once, but not the records, which stay in the profile. It must not be called
// from a slot of one of the cards.
void CProfileChannelsWnd::Clear()
{
    m_pProfile = nullptr;
    for (CProfileChannelCtrl *pCard : m_cards) {
        m_pLayout->removeWidget(pCard);
        delete pCard;
    }
    m_cards.clear();
    m_nSelected = -1;
}

void CProfileChannelsWnd::AddChannel(int nIndex, int nType, const QPixmap &icon)
{
    const QList<int> types = ExpandType(nType);
    if (types.size() == 1) {
        InsertNewChannel(nIndex, nType, icon);
        return;
    }
    if (nIndex < 0) {
        for (int nPart : types)
            InsertNewChannel(-1, nPart, TypeIcon(nPart));
    } else {
        // Inserts from last to first at the same index, each pushing the earlier ones to the
        // right. Red dropped at 2 inserts Blue, Green, Red there and ends as Red 2, Green 3, Blue
        // 4. Appending, above, needs the natural order instead.
        for (qsizetype i = types.size() - 1; i >= 0; --i)
            InsertNewChannel(nIndex, types[i], TypeIcon(types[i]));
    }
}

void CProfileChannelsWnd::InsertNewChannel(int nIndex, int nType, const QPixmap &icon)
{
    // The order matters: fork a profile that is in use, create one if there is none, then bind to
    // it. The card is made only after that, so leaving early loses nothing.
    ForkIfInUse();
    if (!m_pHost->EditedProfile())
        m_pHost->CreateProfile();
    if (!EnsureBound())
        return;
    CProfileChannel *pChannel = new CProfileChannel;
    pChannel->nType = nType;
    pChannel->strName = GetChannelTypeName(nType);
    if (nType == ChannelTypeDimmer)
        pChannel->AddDimmerPreset(0, 255, true);
    InsertChannel(nIndex, pChannel, new CProfileChannelCtrl(pChannel, icon, this));
}

// Takes over both the record and the card and puts them at the same index of the two lists. A
// moved card comes back through here too, with the strip still its parent.
void CProfileChannelsWnd::InsertChannel(int nIndex, CProfileChannel *pChannel, CProfileChannelCtrl *pCard)
{
    if (!pChannel || !pCard)
        return;
    if (!EnsureBound()) {
        // Nothing to put them into: they were handed over and go.
        delete pChannel;
        delete pCard;
        return;
    }
    CChannelList &channels = *Channels();
    // An index of -1, which DropIndexAt gives to the right of the last card, means the end.
    if (nIndex < 0 || nIndex > channels.size())
        nIndex = int(channels.size());
    channels.insert(nIndex, pChannel);
    m_cards.insert(nIndex, pCard);
    if (pCard->parentWidget() != this)
        pCard->setParent(this);
    m_pLayout->insertWidget(nIndex, pCard);
    // Needed for a card that was hidden for a drag, and for a new one: a child added to a visible
    // parent stays hidden until it is shown.
    pCard->show();
    m_pLayout->activate();
    AfterStructureChange();
}

void CProfileChannelsWnd::SetChannelType(int nIndex, int nType, const QPixmap &icon)
{
    CChannelList *pChannels = Channels();
    if (nIndex < 0 || IsGroupType(nType) || !pChannels || nIndex >= pChannels->size())
        return;
    const CEngineEdit edit; // the engine reads channel types (full, colour, pan and tilt)
    CProfileChannel *pChannel = pChannels->at(nIndex);
    pChannel->nType = nType;
    pChannel->strName = GetChannelTypeName(nType);
    m_cards[nIndex]->Refresh(icon);
    // Both halves of a pair must have the same type, so the partner's record and card change with
    // this one, whichever half was hit.
    if (pChannel->Is16Bit() && pChannel->pPartner) {
        CProfileChannel *pPartner = pChannel->pPartner;
        pPartner->nType = nType;
        pPartner->strName = GetChannelTypeName(nType);
        if (CProfileChannelCtrl *pCard = CardOf(pPartner))
            pCard->Refresh(icon);
    }
}

// Has to run before the record is deleted, or the other channels and their presets would keep
// pointers to freed memory. Only the current mode is searched. The strip must be bound, since
// Channels() is used without a test.
void CProfileChannelsWnd::ForgetLinksTo(const CProfileChannel *pRemoved)
{
    for (CProfileChannel *pChannel : *Channels()) {
        if (pChannel == pRemoved)
            continue;
        // A channel that loses its partner is neither coarse nor fine any more, so both flags go
        // with the link.
        if (pChannel->pPartner == pRemoved) {
            pChannel->pPartner = nullptr;
            pChannel->bMsb = pChannel->bLsb = false;
        }
        if (pChannel->pPresetSource == pRemoved) {
            pChannel->pPresetSource = nullptr;
            pChannel->bPresetsShared = false;
        }
        ForEachPreset(pChannel, [pRemoved](CPreset *pPreset) {
            if (pPreset->pFineChannel == pRemoved)
                pPreset->pFineChannel = nullptr;
            if (pPreset->pTargetChannel == pRemoved)
                pPreset->pTargetChannel = nullptr;
        });
    }
}

// Removing a fine half turns its coarse channel back into a single one; removing a coarse channel
// takes its fine half along. The strip forks first and reads the record from the card afterwards,
// because the fork gives the card a new one.
void CProfileChannelsWnd::RemoveChannel(CProfileChannelCtrl *pCard)
{
    if (!IsBound())
        return;
    ForkIfInUse();
    if (!m_cards.contains(pCard) || !IsBound())
        return;
    CProfileChannel *pChannel = pCard->Channel();
    if (pChannel && pChannel->bLsb && pChannel->pPartner) {
        CProfileChannel *pCoarse = pChannel->pPartner;
        pCoarse->bMsb = false;
        pCoarse->pPartner = nullptr;
        pCoarse->nPartner = -1;
        if (CProfileChannelCtrl *pCoarseCard = CardOf(pCoarse))
            pCoarseCard->SetChannel(pCoarse);
    } else if (pChannel && pChannel->bMsb && pChannel->pPartner) {
        // This goes only one level deep: the inner call finds a fine channel and clears this
        // channel's flag and partner, so nothing leads back here.
        if (CProfileChannelCtrl *pFineCard = CardOf(pChannel->pPartner))
            RemoveChannel(pFineCard);
    }
    if (pChannel)
        ForgetLinksTo(pChannel);
    // The position now: a fine half removed above may have stood before it.
    const int nIndex = int(m_cards.indexOf(pCard));
    if (nIndex < 0)
        return;
    m_pLayout->removeWidget(pCard);
    pCard->hide();
    CChannelList &channels = *Channels();
    // Normally the record stands at the card's index. If the lists differ, it is searched for
    // instead, so that no pointer to the deleted record stays in the list.
    if (nIndex < channels.size() && channels[nIndex] == pChannel)
        channels.removeAt(nIndex);
    else
        channels.removeAll(pChannel);
    delete pChannel;
    m_cards.removeAt(nIndex);
    // The card may be the sender of the click that removes it.
    pCard->SetChannel(nullptr);
    pCard->deleteLater();
    // Keeps the selection on the same card: with 5 selected, removing 3 makes it 4, and removing 5
    // itself leaves none.
    if (m_nSelected == nIndex)
        m_nSelected = -1;
    else if (m_nSelected > nIndex)
        --m_nSelected;
    m_pLayout->activate();
    AfterStructureChange();
    m_pHost->RefreshChannelCount();
}

// Exchanges the pointer only. The old record is left to the caller, which deletes it after the
// links have been moved.
void CProfileChannelsWnd::ReplaceChannel(CProfileChannelCtrl *pCard, CProfileChannel *pNew)
{
    CChannelList *pChannels = Channels();
    const int nIndex = int(m_cards.indexOf(pCard));
    if (pChannels && nIndex >= 0 && nIndex < pChannels->size())
        (*pChannels)[nIndex] = pNew;
}

void CProfileChannelsWnd::MoveLinks(const CProfileChannel *pOld, CProfileChannel *pNew)
{
    const auto move = [pOld, pNew](CProfileChannel *&pLink) {
        if (pLink == pOld)
            pLink = pNew;
    };
    for (CProfileChannel *pChannel : *Channels()) {
        move(pChannel->pPartner);
        move(pChannel->pPresetSource);
        ForEachPreset(pChannel, [&move](CPreset *pPreset) {
            move(pPreset->pFineChannel);
            move(pPreset->pTargetChannel);
        });
    }
    // The new record is not in the list yet, so the loop above does not reach it. As a copy it may
    // still point to the old record, for instance from a preset whose target is its own channel.
    move(pNew->pPartner);
    move(pNew->pPresetSource);
    ForEachPreset(pNew, [&move](CPreset *pPreset) {
        move(pPreset->pFineChannel);
        move(pPreset->pTargetChannel);
    });
}

void CProfileChannelsWnd::EditChannel(CProfileChannelCtrl *pCard)
{
    if (!IsBound() || !m_cards.contains(pCard) || !pCard->Channel())
        return;
    CProfileChannel *pOld = pCard->Channel();
    // The host returns an edited copy, or null when there is nothing to take over. The original
    // stays in the list until the copy is accepted, so giving up needs no undoing.
    CProfileChannel *pCopy = m_pHost->EditChannel(*pOld);
    if (!pCopy || !IsBound() || !m_cards.contains(pCard) || pCard->Channel() != pOld) {
        // The strip changed under the dialog: the copy has no place to go.
        delete pCopy;
        return;
    }
    // Links, list and card are switched to the copy first; only then can the old record be deleted
    // without anything still pointing to it.
    MoveLinks(pOld, pCopy);
    ReplaceChannel(pCard, pCopy);
    pCard->SetChannel(pCopy);
    delete pOld;
    AfterStructureChange();
}

void CProfileChannelsWnd::Set16Bits(CProfileChannelCtrl *pCard, CProfileChannel *pChannel, bool bOn)
{
    if (g_b16BitsBusy || !IsBound())
        return;
    g_b16BitsBusy = true;
    // The index is taken before the fork, because it stays valid when the records are replaced.
    // Both arguments are read again from it below.
    int nIndex = int(Channels()->indexOf(pChannel));
    if (nIndex >= 0) {
        // A fine channel changes the count: fixtures already patched with
        // this profile keep theirs, and the work goes on in the copy.
        ForkIfInUse();
        CChannelList *pChannels = Channels();
        if (pChannels && nIndex < pChannels->size() && nIndex < m_cards.size()) {
            pChannel = pChannels->at(nIndex);
            pCard = m_cards[nIndex];
            if (bOn && !pChannel->Is16Bit()) {
                CProfileChannel *pFine = new CProfileChannel;
                pFine->nType = pChannel->nType;
                pFine->nTypeIndex = pChannel->nTypeIndex;
                pFine->strName = CProfileChannel::FineName(pChannel->strName);
                pFine->bLsb = true;
                // The fine half always goes directly after its coarse channel: a channel at 2 gets
                // its partner at 3. AfterStructureChange later corrects the numbers of the
                // channels moved along.
                pFine->nPartner = nIndex;
                pFine->pPartner = pChannel;
                pChannel->bMsb = true;
                pChannel->nPartner = nIndex + 1;
                pChannel->pPartner = pFine;
                for (CPreset *pPreset : pChannel->presets)
                    pPreset->pFineChannel = pFine;
                // The pair is fully linked before this call, since InsertChannel ends by
                // renumbering and may analyse the profile.
                InsertChannel(nIndex + 1, pFine, new CProfileChannelCtrl(pFine, pCard->Icon(), this));
            } else if (!bOn && pChannel->bMsb) {
                if (CProfileChannelCtrl *pFineCard = CardOf(pChannel->pPartner))
                    RemoveChannel(pFineCard);
                // RemoveChannel has already done this if the fine half had a card. Repeating it
                // covers a partner without one, so that the channel does not stay half of a pair.
                pChannel->bMsb = false;
                pChannel->nPartner = -1;
                pChannel->pPartner = nullptr;
                for (CPreset *pPreset : pChannel->presets)
                    pPreset->pFineChannel = nullptr;
            }
            pCard->SetChannel(pChannel);
            AfterStructureChange();
        }
    }
    g_b16BitsBusy = false;
    m_pHost->AutoAssignBeams();
    m_pHost->RefreshChannelCount();
}

// Selects the card under the point, deselects the others and returns its index. A point beside the
// cards clears the selection and gives -1.
int CProfileChannelsWnd::SelectAt(const QPoint &pt)
{
    int nFound = -1;
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const bool bHit = m_cards[i]->geometry().contains(pt);
        if (bHit && nFound < 0)
            nFound = int(i);
        m_cards[i]->SetSelected(bHit && nFound == i);
    }
    return nFound;
}

// A point on a card means the place after it. With cards 112 pixels wide from 0, x = 50 gives 1
// and x = 150 gives 2. Between cards it gives the index of the next one, and past the last card
// -1.
int CProfileChannelsWnd::DropIndexAt(const QPoint &pt) const
{
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const QRect card = m_cards[i]->geometry();
        if (card.left() > pt.x())
            return int(i);
        if (card.left() <= pt.x() && pt.x() <= card.right())
            return int(i) + 1;
    }
    return -1;
}

// Shows where DropIndexAt would put a drop: the whole card under the pointer, the gap between two
// cards, or the space from the last card to the right edge. An empty strip is marked as a whole.
QRect CProfileChannelsWnd::DropMarkerRect(const QPoint &pt) const
{
    if (m_cards.isEmpty())
        return rect();
    const int nBottom = height() - 1;
    int nPreviousRight = 0;
    for (const CProfileChannelCtrl *pCard : m_cards) {
        const QRect card = pCard->geometry();
        if (card.left() <= pt.x() && pt.x() <= card.right())
            return QRect(QPoint(card.left(), 0), QPoint(card.right(), nBottom));
        if (pt.x() < card.left())
            return QRect(QPoint(nPreviousRight, 0), QPoint(card.left(), nBottom));
        nPreviousRight = card.right();
    }
    return QRect(QPoint(nPreviousRight, 0), QPoint(width() - 1, nBottom));
}

void CProfileChannelsWnd::mousePressEvent(QMouseEvent *pEvent)
{
    m_bDragStarted = false;
    const int nIndex = SelectAt(pEvent->position().toPoint());
    // The host learns of the selection before its actions are updated, as the menu below offers
    // those same actions.
    m_pHost->SetSelectedChannel(nIndex);
    m_pHost->UpdateActions();
    if (nIndex != m_nSelected) {
        m_nSelected = nIndex;
        update();
    }
    if (nIndex < 0 || pEvent->button() != Qt::RightButton)
        return;
    QMenu menu(this);
    const auto add = [this, &menu](IProfileTabHost::EAction eAction) {
        if (QAction *pAction = m_pHost->Action(eAction))
            menu.addAction(pAction);
    };
    for (IProfileTabHost::EAction eAction : {IProfileTabHost::kAdd, IProfileTabHost::kRemove, IProfileTabHost::kUpdate,
                                             IProfileTabHost::kCopy, IProfileTabHost::kPaste})
        add(eAction);
    const CProfileChannel *pChannel = m_cards[nIndex]->Channel();
    const int nType = pChannel ? pChannel->nType : -1;
    // Only channels of these three types can be switched among them from the menu.
    if (nType == ChannelTypeUndef || nType == ChannelTypeMacro || nType == ChannelTypeControl) {
        menu.addSeparator();
        for (IProfileTabHost::EAction eAction :
             {IProfileTabHost::kTypeUndef, IProfileTabHost::kTypeMacro, IProfileTabHost::kTypeControl})
            add(eAction);
    }
    Prompts()->PopupMenu(menu, pEvent->globalPosition().toPoint());
}

void CProfileChannelsWnd::mouseMoveEvent(QMouseEvent *pEvent)
{
    // One press starts at most one drag; the flag is cleared by the next press.
    if (pEvent->buttons() == Qt::NoButton || m_nSelected < 0 || m_bDragStarted)
        return;
    StartDrag(m_nSelected, pEvent->modifiers().testFlag(Qt::ControlModifier));
}

void CProfileChannelsWnd::StartDrag(int nIndex, bool bCopy)
{
    CChannelList *pChannels = Channels();
    if (!pChannels)
        return;
    // Set before the index is tested, so a drag that cannot start is not tried again at each mouse
    // move.
    m_bDragStarted = true;
    if (nIndex < 0 || nIndex >= pChannels->size() || nIndex >= m_cards.size())
        return;
    m_pPendingChannel = pChannels->at(nIndex);
    m_pPendingCard = m_cards[nIndex];
    m_nDragIndex = nIndex;
    // A half of a 16-bit pair is always moved: a copy would be a third half.
    m_bCopyDrag = bCopy && !m_pPendingChannel->Is16Bit();
    const QPixmap icon = m_pPendingCard->Icon();
    const int nType = m_pPendingChannel->nType;
    // A moved channel leaves both lists before the drag, so drop positions count without it.
    // Moving B of A, B, C, D onto D: D is now at index 2, the drop gives 3, and the order becomes
    // A, C, D, B.
    if (!m_bCopyDrag) {
        pChannels->removeAt(nIndex);
        m_cards.removeAt(nIndex);
        m_pLayout->removeWidget(m_pPendingCard);
        m_pPendingCard->hide();
        m_pPendingCard->SetSelected(false);
        m_nSelected = -1;
        m_pLayout->activate();
    }
    CInternalMimeData *pData = new CInternalMimeData(kChannelDragFormat);
    pData->SetBytes(WriteChannelDrag(icon, nType));
    QDrag *pDrag = new QDrag(this);
    pDrag->setMimeData(pData);
    pDrag->setPixmap(icon);
    pDrag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2));
    // A drop on this strip is handled by dropEvent while this call runs. It clears the pending
    // pointers once the channel is placed, and the test below depends on that.
    Prompts()->Drag(*pDrag, Qt::MoveAction, Qt::MoveAction);
    // Whatever the result, a channel not placed by a drop here goes back
    // where it was: another target accepting the move must not lose it.
    if (m_pPendingChannel || m_pPendingCard) {
        // Nothing was taken out for a copy, so forgetting the pointers is enough; the record and
        // card are still in place.
        if (m_bCopyDrag) {
            m_pPendingChannel = nullptr;
            m_pPendingCard = nullptr;
        } else {
            PlacePendingChannel(nIndex);
        }
    }
    m_bCopyDrag = false;
    m_nDragIndex = -1;
    update();
}

// Puts the pending pair into the lists and hands over its ownership, or deletes it if the strip is
// no longer bound. Both pointers end as null, which tells StartDrag that nothing is left to put
// back.
void CProfileChannelsWnd::PlacePendingChannel(int nIndex)
{
    if (IsBound() && m_pPendingChannel && m_pPendingCard) {
        CProfileChannelCtrl *pCard = m_pPendingCard;
        InsertChannel(nIndex, m_pPendingChannel, pCard);
        pCard->show();
        m_pPendingChannel = nullptr;
    } else {
        if (!m_bCopyDrag)
            delete m_pPendingChannel;
        m_pPendingChannel = nullptr;
        delete m_pPendingCard;
    }
    m_pPendingCard = nullptr;
}

void CProfileChannelsWnd::paintEvent(QPaintEvent *pEvent)
{
    QPainter painter(this);
    painter.fillRect(pEvent->rect(), Qt::white);
    // A default QRect has its right edge left of its left edge, so SetMarker(QRect()) turns the
    // marker off.
    if (m_rcDropMarker.right() >= m_rcDropMarker.left() && m_rcDropMarker.bottom() >= m_rcDropMarker.top())
        painter.fillRect(m_rcDropMarker.adjusted(0, 0, -1, -1), QColor(219, 219, 232));
}

void CProfileChannelsWnd::SetMarker(const QRect &marker)
{
    const QRect old = m_rcDropMarker;
    m_rcDropMarker = marker;
    // Repaints the old and the new area together, so the previous marker does not stay on screen.
    update(old.united(marker));
}

void CProfileChannelsWnd::dragEnterEvent(QDragEnterEvent *pEvent)
{
    if (CInternalMimeData::Accept(pEvent->mimeData(), kChannelDragFormat)) {
        // StartDrag allows only a move, even when a copy is made, so the drop has to be accepted
        // as one.
        pEvent->setDropAction(Qt::MoveAction);
        pEvent->accept();
    } else {
        pEvent->ignore();
    }
}

void CProfileChannelsWnd::dragMoveEvent(QDragMoveEvent *pEvent)
{
    if (CInternalMimeData::Accept(pEvent->mimeData(), kChannelDragFormat)) {
        SetMarker(DropMarkerRect(pEvent->position().toPoint()));
        pEvent->setDropAction(Qt::MoveAction);
        pEvent->accept();
    } else {
        SetMarker(QRect());
        pEvent->ignore();
    }
}

void CProfileChannelsWnd::dragLeaveEvent(QDragLeaveEvent *pEvent)
{
    SetMarker(QRect());
    pEvent->accept();
}

// A pending pair means the drag began in this strip, and the record itself is moved or copied.
// Otherwise only an icon and a type are read from the data, to add channels or, with Ctrl, to
// change the type of an existing one.
void CProfileChannelsWnd::dropEvent(QDropEvent *pEvent)
{
    const CInternalMimeData *pData = CInternalMimeData::Accept(pEvent->mimeData(), kChannelDragFormat);
    if (!pData) {
        SetMarker(QRect());
        pEvent->ignore();
        return;
    }
    const QPoint pt = pEvent->position().toPoint();
    const int nIndex = DropIndexAt(pt);
    if (m_pPendingChannel && m_pPendingCard) {
        if (m_bCopyDrag) {
            // A copy adds a record: fixtures patched with this profile keep
            // theirs, and the copy is made of the record in the new profile.
            ForkIfInUse();
            CChannelList *pChannels = Channels();
            // The index from the start of the drag finds the original again after a fork. If it no
            // longer fits, nothing is placed and StartDrag drops the pending pointers.
            if (pChannels && m_nDragIndex >= 0 && m_nDragIndex < pChannels->size()) {
                CProfileChannel *pCopy = new CProfileChannel(*pChannels->at(m_nDragIndex));
                // Only the original is the partner of a channel showing its
                // presets; the copy keeps what it shows itself.
                if (!pCopy->bUsesOtherPresets) {
                    pCopy->pPresetSource = nullptr;
                    pCopy->bPresetsShared = false;
                }
                const QPixmap icon = m_pPendingCard->Icon();
                m_pPendingChannel = pCopy;
                m_pPendingCard = new CProfileChannelCtrl(pCopy, icon, this);
                m_bCopyDrag = false; // the pending record is the strip's now
                PlacePendingChannel(nIndex);
            }
        } else {
            PlacePendingChannel(nIndex);
        }
    } else {
        QPixmap icon;
        int nType = 0;
        if (!ReadChannelDrag(pData->Bytes(), icon, nType)) {
            SetMarker(QRect());
            pEvent->ignore();
            return;
        }
        if (pEvent->modifiers().testFlag(Qt::ControlModifier)) {
            // On a card DropIndexAt gives the place after it, so one less is that card. Past the
            // last card this becomes -2, which SetChannelType ignores.
            SetChannelType(nIndex - 1, nType, icon);
        } else {
            AddChannel(nIndex, nType, icon);
            m_pHost->ScrollToChannel(nIndex);
        }
        m_pHost->AutoAssignBeams();
    }
    SetMarker(QRect());
    update();
    m_pHost->RefreshChannelCount();
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
}

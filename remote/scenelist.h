#pragma once

#include "remote/remoteitem.h"
#include "remote/scenelistitem.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

class CClientSettings;
class IClientPrompt;

// The scenes (or programs) of the desktop program as a two-column list of
// big toggles. In the scenes list at most one entry is on; programs are
// independent. A tap asks for the other state on release, and the entry
// follows the desktop's answer; a drag scrolls. A right press opens the menu
// that renames an entry, colours its text or picks its icon; the owner
// stores those choices.
class CSceneList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 53;

    CSceneList(bool bScenes, IClientPrompt &prompt, QWidget *pParent = nullptr);

    bool IsScenes() const { return m_bScenes; }
    // Rebuilds the entries from a full state, with the user's own names,
    // icons and colours where settings has them and shows them.
    void SetItems(const QList<CRemoteItem> &lstItems, const CClientSettings &settings);
    // A state that came from the desktop: nothing is emitted.
    void SetItemState(const CRemoteItem &item);

    const QList<CSceneListItem> &Items() const { return m_lstItems; }
    // Where an entry's name is written, and the name as written there: a
    // name too long for it ends with an ellipsis.
    static QRect NameRect(const QRect &itemRect);
    QString NameAsDrawn(int nIndex) const;
    int ContextIndex() const { return m_nContextIndex; }
    // The default icon of this list.
    QString DefaultIconPath() const;

signals:
    void mousePressed();
    void stateChanged(int nId, bool bState);
    void nameChanged(int nId, QString sName);
    void iconChanged(int nId, QString sIcon);
    void colorChanged(int nId, QColor color);

public slots:
    void OnRename();
    void OnColor();
    void OnIcon();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    void Layout();
    void SwitchOthersOff(int nIndex);
    void OpenMenu(int nIndex, const QPoint &globalPos);
    bool HasContextItem() const;
    int ItemAt(const QPoint &pos) const;
    // The scroll area's viewport this list scrolls in, or nullptr.
    QWidget *Viewport() const;
    void FeedScroller(int nInput, QMouseEvent *pEvent);

    bool m_bScenes;
    IClientPrompt &m_prompt;
    int m_nContextIndex = -1;
    QList<CSceneListItem> m_lstItems;
    // The entry under a left press, -1 when none or once the finger moved
    // further than a tap.
    int m_nPressIndex = -1;
    QPointF m_pressPos;
};

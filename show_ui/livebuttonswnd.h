#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <memory>

#include "widgets/panes/ilivebuttonswnd.h"

class CScene;
class ISoundPlayer;

// One grid of live buttons: the scene board or the program board of the live
// board. Each live playable record has a button at its stored grid position;
// a click starts or stops it, Shift and drag moves it to another cell. The
// board follows the engine's jump and stop reports; the scene board is
// exclusive and plays the active scene's sound.
//
// "Index" is always a record's place in the show's scene or program list.
class CLiveButtonsWnd : public QWidget, public ILiveButtonsWnd
{
    Q_OBJECT

public:
    // Positions from this value on (and below -1) are taken as unset: a
    // stored position that large would ask for a board kilometres high.
    static constexpr int kMaxPosition = 4096;

    CLiveButtonsWnd(bool bProgram, QWidget *pParent = nullptr);
    ~CLiveButtonsWnd() override;

    // The drag format of a board kind.
    static QString DragFormat(bool bProgram);
    // Whether a record gets a live button and answers the live triggers.
    static bool IsLivePlayable(const CScene *pRecord);

    void ApplyButtonOptions();
    void LayoutButtons();
    void RedrawBoard();

    void ActivateItem(int nIndex);
    void DeactivateItem(int nIndex);
    void TriggerItem(int nIndex, bool bActivate, bool bDeactivate);
    void MarkActive(int nIndex);
    void UnmarkActive(int nIndex);
    void ClearActive();

    // ILiveButtonsWnd
    QWidget *Widget() override { return this; }
    void OnPlaybackJump(CScene *pFrom, CScene *pTo) override;
    void OnPlaybackStop(CScene *pRecord) override;

    QRect CellRectAt(const QPoint &pt) const;
    int FindButtonRect(const QRect &rect) const;

    // The board stops being in use (the live board closed): only the
    // background is drawn, and the sound stops.
    void Disable();
    // Replaces the scene sound player (the program's media player at first).
    void SetSoundPlayer(std::unique_ptr<ISoundPlayer> pPlayer);
    void StopSound();

    // Between ApplyButtonOptions and Disable: the live board is open.
    bool IsInUse() const { return m_bEnabled; }
    bool IsProgramBoard() const { return m_bProgram; }
    bool ShowsInfos() const { return m_bShowInfos; }
    bool IsDragging() const { return m_bDragging; }
    int SizeMode() const { return m_nSizeMode; }
    QSize CellSize() const { return QSize(m_nCellWidth, m_nCellHeight); }
    QRect DropIndicator() const { return m_rcDropIndicator; }
    const QList<int> &Items() const { return m_items; }
    const QList<int> &Active() const { return m_active; }
    const QList<QRect> &Rects() const { return m_rects; }
    const QPixmap *BoardImage() const { return m_pBoardImage.get(); }

signals:
    void sceneChanged(int nId, bool bState);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;

private:
    QList<CScene *> &Records() const;
    // The index of the first live playable record that is pRecord, or -1.
    int LiveIndexOf(const CScene *pRecord) const;
    void DrawTexts(QPainter &painter, const CScene *pRecord, const QRect &cell) const;
    void StartDrag(int nButton, const QPoint &pt);
    void EndDragView();
    // The engine ended the main playback, or moved it: every mark goes.
    void EndAllMarks();
    void PlaySound(const CScene *pScene);

    QPixmap m_background;
    std::unique_ptr<QPixmap> m_pBoardImage;
    QRect m_rcDropIndicator;
    bool m_bProgram;
    bool m_bShowInfos = true;
    bool m_bDragging = false;
    bool m_bBackgroundShown = false;
    int m_nSizeMode = 0;
    int m_nBackgroundMode = 0;
    int m_nCellWidth = 168;
    int m_nCellHeight = 88;
    int m_nDraggedItem = -1;
    QList<int> m_items;
    QList<int> m_active;
    QList<QRect> m_rects;
    std::unique_ptr<ISoundPlayer> m_pSound;
    bool m_bSoundOn = false;
    bool m_bEnabled = false;
};

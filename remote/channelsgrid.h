#pragma once

#include "remote/remotechannel.h"

#include <QList>
#include <QRect>
#include <QWidget>

class CChannelSlider;

// The channels page: 32 channels of one universe as 8 x 4 cells, with
// buttons that page through the 512 channels and step through 32
// universes. A cell opens the pop-up level editor. The grid keeps its own
// levels and on/off states of every channel it was told about or set.
class ChannelsGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kUniverses = 32;
    static constexpr int kChannels = 512;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kPopupHeight = 400;

    explicit ChannelsGrid(QWidget *pParent = nullptr);

    // Shows a received channel level; nothing is emitted. Records outside
    // the 32 universes or 512 channels are ignored.
    void SetChannel(const CRemoteChannel &channel);
    void UpdateGeometry();

    int Universe() const { return m_nUniverse; }
    int FirstChannel() const { return m_nFirstChannel; }
    // By universe index and 0-based channel index.
    int Level(int nUniverse, int nChannel) const { return m_aucLevels[nUniverse][nChannel]; }
    bool State(int nUniverse, int nChannel) const { return m_abStates[nUniverse][nChannel]; }
    // What cell nCell shows below its number: the level when on, else "Off".
    QString CellText(int nCell) const;
    CChannelSlider *Popup() const { return m_pPopup; }
    const QList<QRect> &Cells() const { return m_lstCells; }
    QRect UniverseDownRect() const { return m_universeDown; }
    QRect UniverseUpRect() const { return m_universeUp; }
    QRect PageDownRect() const { return m_pageDown; }
    QRect PageUpRect() const { return m_pageUp; }
    QRect UniverseBoxRect() const { return m_universeBox; }
    // Where a finger hits a 32-pixel button: 6 pixels more on every side.
    static QRect HitRect(const QRect &button) { return button.adjusted(-6, -6, 6, 6); }

signals:
    void mousePressed();

public slots:
    void OnSliderOk(int value);
    void OnSliderOff();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    // The pop-up's channel in the universe shown now takes its level.
    void StorePopupLevel(bool bState);
    void OpenPopup(int nCell);

    int m_nUniverse = 0;
    int m_nFirstChannel = 1;
    QRect m_universeDown;
    QRect m_universeUp;
    QRect m_pageDown;
    QRect m_pageUp;
    QRect m_universeBox;
    unsigned char m_aucLevels[kUniverses][kChannels] = {};
    bool m_abStates[kUniverses][kChannels] = {};
    QList<QRect> m_lstCells;
    CChannelSlider *m_pPopup;
};

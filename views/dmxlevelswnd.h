#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>

// One universe's 512 output levels as a grid of 32 x 16 cells, each with a
// bar from the bottom as high as its level and, in cells large enough, the
// channel number below and the level over it. The grid, lines and numbers
// are drawn once per resize into a pixmap; a refresh copies the 512 bytes
// and paints the bars over it.
class CDMXLevelsWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColumns = 32;
    static constexpr int kRows = 16;
    static constexpr int kChannels = kColumns * kRows;
    static constexpr int kLabelHeight = 10;
    static const QColor kLineColor;
    static const QColor kLabelColor;
    static const QColor kBarColor;

    explicit CDMXLevelsWnd(int nUniverse, QWidget *pParent = nullptr);
    ~CDMXLevelsWnd() override;

    void SetUniverse(int nUniverse) { m_nUniverse = nUniverse; }
    int Universe() const { return m_nUniverse; }
    // Copies the shown universe's output buffer (zeros for a universe the
    // show does not have) and repaints.
    void CopyLevels();
    const std::array<unsigned char, kChannels> &Levels() const { return m_levels; }

    bool HasLabels() const { return m_bLabels; }
    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }
    int GridWidth() const { return m_nGridWidth; }
    int GridHeight() const { return m_nGridHeight; }
    int OffsetX() const { return m_nOffsetX; }
    int OffsetY() const { return m_nOffsetY; }
    // The area a channel's bar and level number may take, in widget pixels.
    QRect CellArea(int nChannel) const;
    // The part of that area a level fills; empty for 0.
    QRect BarRect(int nChannel, int nLevel) const;

protected:
    void resizeEvent(QResizeEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    void BuildBackground();

    int m_nUniverse;
    bool m_bLabels = true;
    int m_nCellWidth = -1;
    int m_nCellHeight = -1;
    int m_nGridWidth = 0;
    int m_nGridHeight = 0;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    std::unique_ptr<QPixmap> m_pBackground;
    std::array<unsigned char, kChannels> m_levels{};
};

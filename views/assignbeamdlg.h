#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "model/profile/profilechannel.h"

class CProfile;
class QScrollArea;

// The grid of the assign-beams dialog: one row per channel of the profile's
// current mode, a column "All" and one column per beam, with a check mark
// where the channel acts. Clicks change the channels' beam lists in place;
// the caller keeps a copy to put back when the user cancels.
class CAssignBeamWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCell = 20;
    static constexpr int kNumberWidth = 20;
    static constexpr int kNameWidth = 300;
    static constexpr int kFirstColumn = kNumberWidth + kNameWidth; // the "All" column

    CAssignBeamWnd(CProfile *pProfile, QWidget *pParent = nullptr);

    int BeamCount() const { return m_nBeamCount; }
    int ChannelCount() const { return m_nChannelCount; }
    int GridWidth() const { return m_nWidth; }
    int GridHeight() const { return m_nHeight; }
    // The cell of channel r in column j (0 "All", j beam j - 1); a null
    // rectangle outside the grid.
    QRect CellRect(int r, int j) const;
    const QPixmap &GridImage() const { return m_image; }

    void BuildImage();

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;

private:
    int m_nBeamCount = 1;
    int m_nChannelCount = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CChannelList m_channels; // the current mode's channels, not owned
    QPixmap m_image;
    QList<QRect> m_cells; // row by row: "All", then one cell per beam
};

// Runs the beam grid of a profile in a tool window with OK and Cancel. The
// dialog itself changes the beam lists as the user clicks; it never puts
// them back.
class CAssignBeamDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 600;
    static constexpr int kMaxHeight = 400;

    CAssignBeamDlg(CProfile *pProfile, QWidget *pParent = nullptr);
    ~CAssignBeamDlg() override;

    CAssignBeamWnd *Grid() const { return m_pGrid; }
    QScrollArea *ScrollArea() const { return m_pArea; }

private:
    CAssignBeamWnd *m_pGrid = nullptr;
    QScrollArea *m_pArea = nullptr;
};

#pragma once

#include <QDialog>
#include <QList>

class C2DFixtureWnd;
class CGDSlider;
class CMatrixWnd;
class CProfile;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolBar;

// The matrix editor: lays out and addresses a matrix of fixtures of one
// profile before the patch tab patches it. The caller runs it through
// Prompts().Exec and, after Accepted, reads every slot back from the grid
// (placed or not, number, address, source item and cell rectangle). While
// the play preview runs the show's output buffers carry its levels; the
// caller keeps the show halted so that they reach the interfaces.
class CMatrixDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPlayPeriodMs = 120;

    CMatrixDlg(CProfile *pProfile, int nUniverse, int nFirstChannel, int nWidth, int nHeight, int nLimit,
               QWidget *pParent = nullptr);

    CMatrixWnd *Grid() const { return m_pGrid; }
    bool IsCellPlaced(int nSlot) const;
    int GetCellChannel(int nSlot) const;
    int GetCellUniverse(int nSlot) const;

    // For the tests and the patch tab's read-back.
    QSpinBox *WidthBox() const { return m_pWidth; }
    QSpinBox *HeightBox() const { return m_pHeight; }
    CGDSlider *PlaySlider() const { return m_pSlider; }
    QAction *RemoveAction() const { return m_pRemove; }
    QAction *PlayAction() const { return m_pPlay; }
    QAction *ModeAction(int nMode) const;
    QScrollArea *GridArea() const { return m_pGridArea; }
    QCheckBox *FollowingBox() const { return m_pFollowing; }
    C2DFixtureWnd *FixturePicture() const { return m_pFixture; }
    int SliderPosition() const { return m_nSliderPos; }
    // Says, before the matrix is made, when its fixtures go past the start
    // universe; hidden while they all fit in it.
    QLabel *UniverseNotice() const { return m_pUniverseNotice; }

public slots:
    void OnMatrixSelChanged();
    void OnXValueChanged(int nX);
    void OnYValueChanged(int nY);
    void DefaultMode();
    void AddRemoveMode();
    void SelectMode();
    void Remove();
    void Zoom();
    void Play();
    void H1() { Order(0); }
    void H2() { Order(1); }
    void H3() { Order(2); }
    void H4() { Order(3); }
    void H5() { Order(4); }
    void H6() { Order(5); }
    void H7() { Order(6); }
    void H8() { Order(7); }
    void V1() { Order(8); }
    void V2() { Order(9); }
    void V3() { Order(10); }
    void V4() { Order(11); }
    void V5() { Order(12); }
    void V6() { Order(13); }
    void V7() { Order(14); }
    void V8() { Order(15); }
    void OnTimer();
    void OnSliderMoved(int nValue);

protected:
    void showEvent(QShowEvent *pEvent) override;

private:
    void CreateActions();
    void CreateToolBars();
    void SetMode(int nMode);
    void Order(int nOrder);
    void ApplyDimensions(int nWidth, int nHeight);
    void UpdateUniverseNotice();

    QAction *m_pDefault = nullptr;
    QAction *m_pAddRemove = nullptr;
    QAction *m_pSelect = nullptr;
    QAction *m_pRemove = nullptr;
    QAction *m_pZoom = nullptr;
    QAction *m_pPlay = nullptr;
    QList<QAction *> m_orders; // H1 .. H8, V1 .. V8
    QToolBar *m_pMainBar = nullptr;
    QCheckBox *m_pFollowing = nullptr;
    QList<QToolBar *> m_orderBars;
    CGDSlider *m_pSlider = nullptr;
    QLineEdit *m_pName = nullptr;
    QSpinBox *m_pWidth = nullptr;
    QSpinBox *m_pHeight = nullptr;
    QScrollArea *m_pGridArea = nullptr;
    QTimer *m_pTimer = nullptr;
    QLabel *m_pUniverseNotice = nullptr;
    int m_nUniverse = 0;
    int m_nLimit = 1;
    int m_nSliderPos = 0;
    CMatrixWnd *m_pGrid = nullptr;
    C2DFixtureWnd *m_pFixture = nullptr;
};

#pragma once

#include <QColor>
#include <QDialog>

class CFixturesView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The scene size, grid and background of the 2-D view, edited on copies:
// the dialog changes nothing in the view; after OK the fixtures window reads
// its fields. The scene cannot shrink below the items it holds.
class CViewOptionsDlg : public QDialog
{
    Q_OBJECT

public:
    CViewOptionsDlg(CFixturesView *pView, QWidget *pParent = nullptr);

    QSpinBox *WidthBox() const { return m_pWidth; }
    QSpinBox *HeightBox() const { return m_pHeight; }
    QCheckBox *GridBox() const { return m_pGrid; }
    QCheckBox *MagnetBox() const { return m_pMagnet; }
    QLabel *ColorLabel() const { return m_pColorLabel; }
    QCheckBox *ImageBox() const { return m_pImage; }
    QComboBox *ModeCombo() const { return m_pMode; }
    QPushButton *BrowseButton() const { return m_pBrowse; }
    QLineEdit *PathEdit() const { return m_pPath; }
    QColor Color() const { return m_color; }

public slots:
    void OnCheckGrid(int nState);
    void OnCheckImage(int nState);
    void OnColor();
    void OnBrowseImage();

private:
    void ShowColor();

    QSpinBox *m_pWidth = nullptr;
    QSpinBox *m_pHeight = nullptr;
    QCheckBox *m_pGrid = nullptr;
    QCheckBox *m_pMagnet = nullptr;
    QLabel *m_pColorLabel = nullptr;
    QCheckBox *m_pImage = nullptr;
    QComboBox *m_pMode = nullptr;
    QPushButton *m_pBrowse = nullptr;
    QLineEdit *m_pPath = nullptr;
    QColor m_color;
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QMovie;

// One library thumbnail: the GIF playing in a 60 x 80 label inside a frame,
// red while selected. A GIF whose logical screen has more pixels than the
// label shows its first picture, decoded at the label's size, and has no
// movie; a file that is not a GIF within the bounds shows nothing. The first click selects it and reports its index; a
// click on the selected one does nothing.
class CGifViewerCtrl : public QWidget
{
    Q_OBJECT

public:
    CGifViewerCtrl(int nIndex, const QString &strPath, QWidget *pParent = nullptr);
    ~CGifViewerCtrl() override;

    int Index() const { return m_nIndex; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool bSelected);
    QLabel *Label() const { return m_pLabel; }
    // Null when the thumbnail does not play.
    QMovie *Movie() const { return m_pMovie; }

signals:
    void selChanged(int index);

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    // The movie plays only while the thumbnail can be seen: a library of
    // hundreds of GIFs would otherwise decode all of them on every frame.
    void showEvent(QShowEvent *pEvent) override;
    void hideEvent(QHideEvent *pEvent) override;

private:
    int m_nIndex = 0;
    bool m_bSelected = false;
    QLabel *m_pLabel = nullptr;
    QMovie *m_pMovie = nullptr;
};

// The thumbnails of the GIF files of one folder, five to a row, in name
// order; the last clicked one is current.
class CGifEffectsWnd : public QWidget
{
    Q_OBJECT

public:
    CGifEffectsWnd(const QString &strFolder, QWidget *pParent = nullptr);
    ~CGifEffectsWnd() override;

    const QList<CGifViewerCtrl *> &Viewers() const { return m_viewers; }
    const QStringList &Paths() const { return m_paths; }
    CGifViewerCtrl *Current() const { return m_pCurrent; }

signals:
    void selChanged(const QString &strPath);

public slots:
    void OnSelChanged(int index);

private:
    CGifViewerCtrl *m_pCurrent = nullptr;
    QList<CGifViewerCtrl *> m_viewers;
    QStringList m_paths;
};

// One library tab: the folder's thumbnails in a scroll area.
class CGifEffectsTab : public QWidget
{
    Q_OBJECT

public:
    CGifEffectsTab(const QString &strFolder, QWidget *pParent = nullptr);

    CGifEffectsWnd *EffectsWnd() const { return m_pWnd; }

private:
    CGifEffectsWnd *m_pWnd = nullptr;
};

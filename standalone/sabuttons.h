#pragma once

#include <QRect>
#include <QWidget>

class CScene;
class QMimeData;
class CStandAloneWnd;

// The ten scene buttons of a stand-alone device, two rows of five, each
// with the name of the memory scene it starts. A scene dragged from the
// window's tables onto a button gets that button; a button's menu frees it.
class CSaButtons : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kButtons = 10;
    static constexpr int kButtonSize = 40;
    static constexpr const char *kSceneFormat = "image/gd-sascene";

    explicit CSaButtons(CStandAloneWnd *pOwner);

    void LoadButtons(bool bRepaint);
    void ClearButtons();
    void RemoveScene(const CScene *pScene, bool bRepaint);
    void SetButtonsEnabled(bool bEnable);

    bool ButtonsEnabled() const { return m_bEnabled; }
    CScene *SceneOf(int nButton) const;
    int Hover() const { return m_nHover; }
    QRect ButtonRect(int nButton) const { return m_buttons[nButton]; }
    QRect NameRect(int nButton) const { return m_names[nButton]; }

public slots:
    void OnRemoveScene();

protected:
    void resizeEvent(QResizeEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;

private:
    int ButtonAt(const QPoint &pt) const;
    void SetHover(int nHover);
    // This window's own scene drag from one of its tables.
    bool IsOwnSceneDrag(const QMimeData *pData) const;

    int m_nHover = -1;
    bool m_bEnabled = true;
    CStandAloneWnd *m_pOwner;
    QRect m_buttons[kButtons];
    QRect m_names[kButtons];
    CScene *m_scenes[kButtons] = {};
};

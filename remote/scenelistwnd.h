#pragma once

#include <QWidget>

class CSceneList;
class IClientPrompt;
class QScrollArea;

// The scenes or programs page: a scroll area around the list. A finger that
// drags over the list scrolls it, kinetically (QScroller on the viewport).
class CSceneListWnd : public QWidget
{
    Q_OBJECT

public:
    CSceneListWnd(bool bScenes, IClientPrompt &prompt, QWidget *pParent = nullptr);

    CSceneList *List() const { return m_pList; }
    QScrollArea *ScrollArea() const { return m_pScroll; }

private:
    CSceneList *m_pList;
    QScrollArea *m_pScroll;
};

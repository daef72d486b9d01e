#pragma once

#include <QWidget>

class CSceneList;
class IClientPrompt;

// The scenes or programs page: a scroll area around the list.
class CSceneListWnd : public QWidget
{
    Q_OBJECT

public:
    CSceneListWnd(bool bScenes, IClientPrompt& prompt, QWidget* pParent = nullptr);

    CSceneList* List() const { return m_pList; }

private:
    CSceneList* m_pList;
};

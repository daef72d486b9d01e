#pragma once

#include <QListWidget>

// The effect kinds as big icons the user clicks.
class CEffectsList : public QListWidget
{
public:
    explicit CEffectsList(QWidget *pParent = nullptr);
};

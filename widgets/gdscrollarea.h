#pragma once

#include <QScrollArea>

// A scroll area that swallows its viewport's non-client-area mouse moves.
class CGDScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit CGDScrollArea(QWidget *pParent = nullptr);

protected:
    bool eventFilter(QObject *pObject, QEvent *pEvent) override;
};

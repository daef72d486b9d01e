#pragma once

#include <QListWidget>

// The library profiles beside the patch grids. Each entry holds a profile's
// name (text and Qt::UserRole) and its file path (Qt::UserRole + 1); dragging
// one onto a grid patches a fixture of the patch tab's working profile there.
class CProfilesList : public QListWidget
{
    Q_OBJECT

public:
    explicit CProfilesList(QWidget *pParent = nullptr);

    void AddProfile(const QString &strName, const QString &strPath);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

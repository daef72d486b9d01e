#pragma once

#include <QListWidget>

// The stand-alone window's list of open devices. Nothing is dragged from it
// and nothing is dropped on it.
class CSaDeviceList : public QListWidget
{
    Q_OBJECT

public:
    explicit CSaDeviceList(QWidget *pParent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;
};

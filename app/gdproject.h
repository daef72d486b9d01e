#pragma once

#include <QMainWindow>

// The main window. For now it only carries the product's title; the menus,
// panels and show timer are built on top of it.
class GDProject : public QMainWindow
{
    Q_OBJECT
public:
    explicit GDProject(QWidget *pParent = nullptr);
};

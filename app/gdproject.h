#pragma once

#include <QMainWindow>
#include <QString>

// The main window. For now it carries the product's title and shows in its
// status bar the last project path it was given; the menus, panels and show
// timer are built on top of it.
class GDProject : public QMainWindow
{
    Q_OBJECT
public:
    explicit GDProject(const QString &strPath = QString(), QWidget *pParent = nullptr);

public slots:
    // A project path handed over by a later start of the program.
    void handleMessage(const QString &strPath);
};

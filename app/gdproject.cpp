#include "app/gdproject.h"

#include <QStatusBar>

GDProject::GDProject(const QString &strPath, QWidget *pParent)
    : QMainWindow(pParent)
{
    setWindowTitle(QStringLiteral("DMX Zinto"));
    resize(1024, 700);
    if (!strPath.isEmpty())
        statusBar()->showMessage(strPath);
}

void GDProject::handleMessage(const QString &strPath)
{
    statusBar()->showMessage(strPath);
}

#include "app/gdproject.h"

GDProject::GDProject(QWidget *pParent)
    : QMainWindow(pParent)
{
    setWindowTitle(QStringLiteral("DMX Zinto"));
    resize(1024, 700);
}

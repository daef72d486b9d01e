/*
 * Hands the parent to QTabWidget and sets up nothing else.
 */
#include "widgets/gdtabwidget.h"

CGDTabWidget::CGDTabWidget(QWidget *pParent)
    : QTabWidget(pParent)
{}

#pragma once

#include <QTabWidget>

// The program's tab widget: its tab bar is open to the code around it (the
// add-fixtures dialog styles the bar, the main window hit-tests its tabs).
class CGDTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit CGDTabWidget(QWidget *pParent = nullptr);

    using QTabWidget::tabBar;
};

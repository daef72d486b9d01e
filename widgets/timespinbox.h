#pragma once

#include <QString>

#include <initializer_list>

class QSpinBox;
class QWidget;

// One part of a time edit: 0 to nMaximum in steps of nStep, wrapping round,
// with its unit as suffix, at most 18 pixels high.
QSpinBox *NewTimeSpinBox(QWidget *pParent, int nMaximum, int nStep, const QString &strSuffix);

// The boxes side by side, without margins or spacing, as the owner's layout.
void LayOutTimeSpinBoxes(QWidget *pOwner, std::initializer_list<QSpinBox *> boxes);

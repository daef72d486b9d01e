#pragma once

#include <QRect>

// What the model needs of a 2-D view item (a fixture or a matrix drawn in
// the fixtures view): where it stands. The view owns its items; fixtures and
// matrices only point at them.
class IViewItem
{
public:
    virtual ~IViewItem() = default;
    // Position rectangle in view units (left, top, right, bottom).
    virtual QRect ItemRect() const = 0;
};

#pragma once

#include <QWidget>

#include "views/fixtureshape.h"

class CProfile;

// The 2-D picture of one fixture of a profile at a fixed size, with beam
// cells of 30 pixels: the matrix editor's "2D Preview". The profile is not
// owned.
class C2DFixtureWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCell = 30;

    explicit C2DFixtureWnd(CProfile *pProfile, QWidget *pParent = nullptr);

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    CFixtureShape m_shape;
};

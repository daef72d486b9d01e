#include "remote/tabrinofit.h"

#include <QtGlobal>

#include <cmath>

double CTabrinoFit::Scale(const QSize &available)
{
    if (available.width() <= 0 || available.height() <= 0)
        return 1.0;
    const double dScale = qMin(double(available.width()) / kDesignWidth, double(available.height()) / kDesignHeight);
    // Four decimals are what the scale travels as; rounded down so that the
    // scaled design never ends a pixel beyond the screen.
    return std::floor(dScale * 10000.0) / 10000.0;
}

QSize CTabrinoFit::ScaledSize(const QSize &available)
{
    const double dScale = Scale(available);
    return QSize(int(std::floor(kDesignWidth * dScale)), int(std::floor(kDesignHeight * dScale)));
}

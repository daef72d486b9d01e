/*
 * Supplies the direction pads with their pictures and translates clicks into direction values,
 * using the shared hit tables.
 */
#include "widgets/directionpad.h"

#include <QList>

#include "widgets/directionhits.h"

namespace {

template <std::size_t N> QList<QImage> LoadPictures(const char *const (&names)[N])
{
    QList<QImage> pictures;
    for (const char *pszName : names)
        pictures.append(QImage(QStringLiteral(":/GDProject/Images/Directions/%1.png").arg(QLatin1String(pszName))));
    return pictures;
}

const QImage &PictureOf(const QList<QImage> &pictures, int nDirection)
{
    // A value outside the list falls back to the centre picture at index 0.
    return pictures.at(nDirection >= 0 && nDirection < pictures.size() ? nDirection : 0);
}

} // namespace

const QImage &DirectionPicture(int nDirection)
{
    // The list is loaded once and never changed, so the returned reference stays valid between
    // calls.
    static const QList<QImage> pictures = LoadPictures(kDirectionPictures);
    return PictureOf(pictures, nDirection);
}

const QImage &FullDirectionPicture(int nDirection)
{
    static const QList<QImage> pictures = LoadPictures(kFullDirectionPictures);
    return PictureOf(pictures, nDirection);
}

int ClickedDirection(const QPoint &pt, bool bFull, int nCurrent)
{
    const int nHit =
        bFull ? HitDirection(kFullDirectionHits, pt.x(), pt.y()) : HitDirection(kDirectionHits, pt.x(), pt.y());
    // A miss and a click on the current direction both give -1, so callers need one test for
    // "nothing to do".
    return nHit == nCurrent ? -1 : nHit;
}

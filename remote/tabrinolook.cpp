#include "remote/tabrinolook.h"

#include <QHash>

#include "filecheck/rasterpicture.h"

namespace {

// Kept for the whole run and never destroyed: pixmaps and fonts must not
// outlive the application object, which static destruction would risk.
QHash<QString, QPixmap> &Pictures()
{
    static auto *pPictures = new QHash<QString, QPixmap>();
    return *pPictures;
}

QFont *MakeFont(const QString &strFamily, int nPointSize)
{
    auto *pFont = new QFont(strFamily, nPointSize);
    pFont->setBold(true);
    return pFont;
}

} // namespace

QString CTabrinoLook::PicturePath(const QString &strName)
{
    return QStringLiteral(":/Tabrino/Images/") + strName + QStringLiteral(".png");
}

const QPixmap &CTabrinoLook::Picture(const QString &strName)
{
    return PictureAt(PicturePath(strName));
}

const QPixmap &CTabrinoLook::PictureAt(const QString &strPath, const QSize &maxSize)
{
    QHash<QString, QPixmap> &pictures = Pictures();
    QString strKey = strPath;
    if (maxSize.isValid())
        strKey = QStringLiteral("%1x%2:%3").arg(maxSize.width()).arg(maxSize.height()).arg(strPath);
    auto it = pictures.find(strKey);
    // Tabrino.ini may name any path: a FIFO or a device would hang the
    // tablet, a compressed document would fill its memory.
    if (it == pictures.end())
        it = pictures.insert(strKey, QPixmap::fromImage(CRasterPicture::Read(strPath, maxSize)));
    return it.value();
}

QString CTabrinoLook::ColorName(int nColor)
{
    switch (nColor) {
    case 1:
        return QStringLiteral("Red");
    case 2:
        return QStringLiteral("Green");
    case 3:
        return QStringLiteral("Blue");
    default:
        return QStringLiteral("Grey");
    }
}

const QFont &CTabrinoLook::NameFont()
{
    static const QFont *pFont = MakeFont(QStringLiteral("Arial"), 14);
    return *pFont;
}

const QFont &CTabrinoLook::ValueFont()
{
    static const QFont *pFont = MakeFont(QStringLiteral("Comic"), 12);
    return *pFont;
}

const QFont &CTabrinoLook::ArialFont(int nPointSize)
{
    static auto *pFonts = new QHash<int, const QFont *>();
    const QFont *&pFont = (*pFonts)[nPointSize];
    if (!pFont)
        pFont = MakeFont(QStringLiteral("Arial"), nPointSize);
    return *pFont;
}

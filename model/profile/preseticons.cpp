/*
 * Draws the small pictures of a channel's presets and hands them out by preset. The constructor
 * draws one picture per preset in list order, and GetIcon later finds a preset's position to pick
 * its picture. Colours are painted directly; other kinds load a file through a cache that is
 * emptied when the program folder's generation changes. The "Undef" picture stands in wherever no
 * other can be had.
 */
#include "model/profile/preseticons.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include "model/file/picturefile.h"
#include "model/profile/preset.h"
#include "model/profile/profilechannel.h"
#include "model/profile/programfolder.h"
#include "model/profile/presetkind.h"

namespace {
const QColor kFrameGrey(160, 160, 160);

QImage Swatch(const QColor &left, const QColor &right)
{
    const int n = CPresetIcons::kSize;
    QImage image(n, n, QImage::Format_ARGB32);
    const QRgb rgbLeft = left.rgba();
    const QRgb rgbRight = right.rgba();
    const QRgb rgbFrame = kFrameGrey.rgba();
    for (int y = 0; y < n; ++y) {
        QRgb *pLine = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < n; ++x) {
            // The one-pixel frame wins over the colours, so at 24 pixels the left colour fills
            // columns 1 to 11 and the right one 12 to 22.
            const bool bFrame = x == 0 || y == 0 || x == n - 1 || y == n - 1;
            pLine[x] = bFrame ? rgbFrame : (x < n / 2 ? rgbLeft : rgbRight);
        }
    }
    return image;
}

// Icons are drawn at 24 x 24: a picture is decoded at that size once per
// path, so that many presets naming one big file cost one small read.
QImage LoadLocal(const QString &strRelative)
{
    static QHash<QString, QImage> s_cache;
    static int s_nGeneration = -1;
    // The same relative path may resolve elsewhere once the generation has changed.
    if (s_nGeneration != CProgramFolder::Generation()) {
        s_nGeneration = CProgramFolder::Generation();
        s_cache.clear();
    }
    const QString strPath = CProgramFolder::Resolve(strRelative);
    if (strPath.isEmpty())
        return QImage();
    // A file changed on disk is read again.
    const QFileInfo info(strPath);
    // Size and modification time are part of the key, so a changed file misses the cache. The
    // entry under the old key stays until the next clear.
    const QString strKey = strPath + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n') +
                           QString::number(info.lastModified().toMSecsSinceEpoch());
    auto it = s_cache.constFind(strKey);
    if (it == s_cache.constEnd())
        it = s_cache.insert(strKey, CPictureFile::Read(strPath, QSize(CPresetIcons::kSize, CPresetIcons::kSize)));
    // A null picture from a failed read is cached as well, and is not tried again until the file
    // or the generation changes.
    return it.value();
}
} // namespace

CPresetIcons::CPresetIcons(CProfileChannel *pCh)
    : pChannel(pCh)
{
    // Without a channel the lists stay empty and GetIcon answers with the "Undef" picture.
    if (!pChannel)
        return;
    count = int(pChannel->presets.size());
    icons.reserve(count);
    for (const CPreset *pPreset : pChannel->presets)
        icons.append(DrawPreset(pPreset));
}

QImage CPresetIcons::GetIcon(const CPreset *pPreset) const
{
    if (pChannel) {
        // The position is that of today's list, the pictures those of construction: after presets
        // are moved, inserted or removed, the object has to be built anew. The cast only matches
        // the list's pointer type.
        const qsizetype nAt = pChannel->presets.indexOf(const_cast<CPreset *>(pPreset));
        // A preset appended after construction has a position but no picture yet.
        if (nAt >= 0 && nAt < icons.size())
            return icons[nAt];
    }
    return UndefImage();
}

QImage CPresetIcons::DrawPreset(const CPreset *pPreset)
{
    if (pPreset->nType == PresetKindColor)
        return Swatch(pPreset->color, pPreset->color);
    if (pPreset->nType == PresetKindHalfColor)
        return Swatch(pPreset->color, pPreset->color2);
    const QImage image = LoadLocal(pPreset->strIcon);
    return image.isNull() ? UndefImage() : image;
}

QImage CPresetIcons::UndefImage()
{
    static QImage s_undef;
    static int s_nGeneration = -1;
    // The blank picture made below is not null, so a missing file is looked for once per
    // generation and not at every call.
    if (s_nGeneration != CProgramFolder::Generation() || s_undef.isNull()) {
        s_nGeneration = CProgramFolder::Generation();
        s_undef = LoadLocal(QStringLiteral("System/Presets/Undef.png"));
        if (s_undef.isNull()) {
            s_undef = QImage(kSize, kSize, QImage::Format_ARGB32);
            s_undef.fill(Qt::transparent);
        }
    }
    return s_undef;
}

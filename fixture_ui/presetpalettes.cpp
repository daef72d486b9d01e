/*
 * Builds the palettes from which presets are dragged, and the small editor that picks the two
 * colours of a half-colour preset. AddPaletteItem() stores a whole preset in the data roles of a
 * list item, and a drag reads it back from the current item and streams it into bytes, which
 * ReadPresetDrag() unpacks again. Gobo pictures are read from disk once per folder and kept until
 * the program folder's generation changes. A colour chosen for the half-colour list goes by signal
 * to the two squares, which return both colours for the item to be repainted.
 */
#include "fixture_ui/presetpalettes.h"
#include "model/file/picturefile.h"

#include <QDataStream>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QIODevice>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/gdlistitemdelegate.h"
#include "widgets/internalmimedata.h"
#include "widgets/iprompts.h"
#include "widgets/themepalette.h"
#include "widgets/titlewnd.h"
#include "model/profile/presetkind.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"

namespace {

// Swatches, drag pictures and hot spots share this size. PaintHalfColorPixmap() splits it in two,
// so it has to stay even.
constexpr int kPictureSize = 48;
const QColor kFrameColor(160, 160, 160);
const QString kHalfColorPicture = QStringLiteral(":/GDProject/Images/Icons/HalfColor.png");

QPixmap ColorPixmap(const QColor &color)
{
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(color);
    return pixmap;
}

QString ColorTip(const QColor &color)
{
    return QStringLiteral("R:%1 G:%2 B:%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QListWidgetItem *AddPaletteItem(QListWidget *pList, const SPresetTemplate &preset, const QIcon &icon,
                                const QString &strTip)
{
    // Passing the list as parent appends the item and makes the list its owner. The text stays
    // empty: only the icon shows, and the words go into the tool tip.
    auto *pItem = new QListWidgetItem(icon, QString(), pList);
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    // ReadPaletteItem() reads these same roles, so a new preset field has to be added in both
    // places and in the drag stream.
    pItem->setData(kRolePresetPixmap, preset.pixmap);
    pItem->setData(kRolePresetType, preset.nType);
    pItem->setData(kRolePresetName, preset.strName);
    pItem->setData(kRolePresetPath, preset.strPath);
    pItem->setData(kRolePresetEffect, preset.nEffect);
    pItem->setData(kRolePresetColor, preset.nColor);
    pItem->setData(kRolePresetColor2, preset.nColor2);
    pItem->setToolTip(strTip);
    return pItem;
}

// A picture path as the profile file stores it: relative to the program
// folder when the file lies below it, else cut at the first "System/".
QString RelativePicturePath(const QString &strAbsolute)
{
    // The slash at the end keeps a sibling folder with a longer name from matching: with the root
    // "/a/prog", the file "/a/prog2/x.png" is not taken as lying below it.
    const QString strRoot = QDir(CProgramFolder::Path()).absolutePath() + QLatin1Char('/');
    if (strAbsolute.startsWith(strRoot))
        return strAbsolute.mid(strRoot.size());
    const int nAt = strAbsolute.indexOf(QLatin1String("System/"));
    // "/data/System/x.png" becomes "System/x.png". A path that already starts with "System/", or
    // lacks it, is returned whole.
    return nAt > 0 ? strAbsolute.mid(nAt) : strAbsolute;
}

void FrameEdges(QWidget *pWidget)
{
    QPainter painter(pWidget);
    painter.setPen(kFrameColor);
    // A pen of one pixel draws the right and bottom lines just beyond the rectangle, so without
    // the - 1 they would fall outside the widget.
    painter.drawRect(pWidget->rect().adjusted(0, 0, -1, -1));
}

void ThemeBackground(QListWidget *pList)
{
    pList->setFrameShape(QFrame::NoFrame);
    pList->setFixedSize(80, 80);
    QPalette palette = pList->palette();
    palette.setColor(QPalette::Base, CurrentThemeColor());
    pList->setPalette(palette);
    pList->setAutoFillBackground(true);
}

} // namespace

QByteArray WritePresetDrag(const SPresetTemplate &preset)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The order and the types are the format: ReadPresetDrag() has to extract the same fields in
    // the same order. The qint32 casts fix the width of the numbers in the stream.
    stream << preset.pixmap << qint32(preset.nType) << preset.strName << preset.strPath << qint32(preset.nEffect)
           << qint32(preset.nColor) << qint32(preset.nColor2);
    return bytes;
}

bool ReadPresetDrag(const QByteArray &bytes, SPresetTemplate &preset)
{
    QDataStream stream(bytes);
    // Everything is read into a local preset first, so the caller's one stays unchanged when the
    // bytes are too short or damaged.
    SPresetTemplate read;
    qint32 nType = 0, nEffect = 0, nColor = 0, nColor2 = 0;
    stream >> read.pixmap >> nType >> read.strName >> read.strPath >> nEffect >> nColor >> nColor2;
    if (stream.status() != QDataStream::Ok)
        return false;
    read.nType = nType;
    read.nEffect = nEffect;
    read.nColor = nColor;
    read.nColor2 = nColor2;
    preset = read;
    return true;
}

bool ReadPaletteItem(QListWidget *pList, SPresetTemplate &preset)
{
    // It is the current item that counts, not the selected one, so this still works after
    // startDrag() has cleared the selection. Without a current item the caller's preset is left
    // alone.
    const QListWidgetItem *pItem = pList ? pList->currentItem() : nullptr;
    if (!pItem)
        return false;
    preset.pixmap = pItem->data(kRolePresetPixmap).value<QPixmap>();
    preset.nType = pItem->data(kRolePresetType).toInt();
    preset.strName = pItem->data(kRolePresetName).toString();
    preset.strPath = pItem->data(kRolePresetPath).toString();
    preset.nEffect = pItem->data(kRolePresetEffect).toInt();
    preset.nColor = pItem->data(kRolePresetColor).toInt();
    preset.nColor2 = pItem->data(kRolePresetColor2).toInt();
    return true;
}

bool ReadPaletteItem(QListWidget *pList, QPixmap &pixmap, int &nType, QString &strName, QString &strPath, int &nEffect,
                     int &nColor, int &nColor2)
{
    SPresetTemplate preset;
    // The separate outputs are written only after a successful read, so they keep their values on
    // failure.
    if (!ReadPaletteItem(pList, preset))
        return false;
    pixmap = preset.pixmap;
    nType = preset.nType;
    strName = preset.strName;
    strPath = preset.strPath;
    nEffect = preset.nEffect;
    nColor = preset.nColor;
    nColor2 = preset.nColor2;
    return true;
}

void AddKindItem(QListWidget *pList, int nType, const QString &strName, const QString &strPath, int nEffect)
{
    if (!pList)
        return;
    // The resolved path serves only to load the picture. The item keeps strPath as it was given,
    // so what is dragged does not depend on where the program folder lies.
    const QString strFile = CProgramFolder::Resolve(strPath);
    const QPixmap pixmap = QPixmap::fromImage(CPictureFile::Read(strFile));
    AddPaletteItem(pList, SPresetTemplate{pixmap, nType, strName, strPath, nEffect, 0, 0}, QIcon(pixmap), strName);
}

void AddKindEntry(QListWidget *pList, int nKind, int nEntry, int nEffect, int nNumber)
{
    const CPresetKind *pKind = CPresetKind::Find(nKind);
    // An unknown kind or an entry number outside its table adds nothing.
    if (!pKind || nEntry < 0 || nEntry >= pKind->nEntryCount || !pKind->pEntries)
        return;
    const SPresetPaletteEntry &entry = pKind->pEntries[nEntry];
    const QString strNumber = QString::number(nNumber);
    // replace() leaves a text without a placeholder as it is, where arg() would print a warning.
    // With number 3, "A %1" becomes "A 3". The icon's file name is filled in the same way.
    const QString strName = QString::fromUtf8(entry.pszName).replace(QLatin1String("%1"), strNumber);
    const QString strIcon = QString::fromUtf8(entry.pszIcon).replace(QLatin1String("%1"), strNumber);
    AddKindItem(pList, nKind, strName, QStringLiteral("System/Presets/") + strIcon, nEffect);
}

void AddGoboItem(QListWidget *pList, const QIcon &icon, const QPixmap &pixmap, const QString &strName,
                 const QString &strPath)
{
    if (pList)
        AddPaletteItem(pList, SPresetTemplate{pixmap, PresetKindGobo, strName, strPath, 0, 0, 0}, icon, strName);
}

SGoboCache &GoboCache(const QString &strFolder)
{
    static QHash<QString, SGoboCache> caches;
    // The first request for a folder creates an empty cache, which FillGoboList() then fills. Use
    // the reference before asking for another folder, since inserting into a QHash can move its
    // entries.
    return caches[strFolder];
}

void FillGoboList(QListWidget *pList, const QString &strFolder, SGoboCache &cache)
{
    // A changed generation makes the stored pictures stale, so the whole cache is dropped and the
    // new number noted before the folder is read again.
    if (cache.nGeneration != CProgramFolder::Generation()) {
        cache = SGoboCache();
        cache.nGeneration = CProgramFolder::Generation();
    }
    // An empty name list stands for "not read yet", so a folder without pictures is searched again
    // on each call.
    if (cache.names.isEmpty()) {
        const QDir dir(QDir(CProgramFolder::Path()).filePath(strFolder));
        const QFileInfoList files =
            dir.entryInfoList({QStringLiteral("*.png")}, QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &file : files) {
            QString strName = file.fileName();
            if (strName.endsWith(QLatin1String(".png")))
                strName.chop(4);
            const QPixmap pixmap(file.absoluteFilePath());
            // The four lists run in parallel and are later read with one index, so each file must
            // add exactly one entry to each of them.
            cache.names << strName;
            cache.paths << RelativePicturePath(file.absoluteFilePath());
            cache.icons << QIcon(pixmap);
            cache.pixmaps << pixmap;
        }
    }
    // Items are added to what the list already holds, which is not cleared here. With a null list
    // the cache is still filled, as AddGoboItem() skips the adding.
    for (int i = 0; i < cache.names.size(); ++i)
        AddGoboItem(pList, cache.icons[i], cache.pixmaps[i], cache.names[i], cache.paths[i]);
}

void FillGoboList(QListWidget *pList, const QString &strFolder)
{
    FillGoboList(pList, strFolder, GoboCache(strFolder));
}

void PaintHalfColorPixmap(QPixmap &pixmap, const QColor &color, const QColor &color2)
{
    // A new pixmap starts with undefined content. The two halves of 24 pixels cover all 48
    // columns, so no separate fill is needed.
    pixmap = QPixmap(kPictureSize, kPictureSize);
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, kPictureSize / 2, kPictureSize, color);
    painter.fillRect(kPictureSize / 2, 0, kPictureSize / 2, kPictureSize, color2);
}

// --- CPresetsList ---

CPresetsList::CPresetsList(int nIconSize, QWidget *pParent)
    : QListWidget(pParent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(nIconSize, nIconSize));
    setResizeMode(QListView::Adjust);
    setItemDelegate(new CGDListItemDelegate(true, this));
    setSpacing(5);
    // This is what makes the view call startDrag() when an item is pulled.
    setDragEnabled(true);
    setDropIndicatorShown(true);
}

void CPresetsList::startDrag(Qt::DropActions)
{
    // Removes the highlight but leaves the current item in place, which RunDrag() needs in order
    // to find the preset.
    clearSelection();
    RunDrag(true);
}

void CPresetsList::RunDrag(bool bScaled)
{
    SPresetTemplate preset;
    if (!ReadPaletteItem(this, preset))
        return;
    auto *pData = new CInternalMimeData(kPresetDragFormat);
    // The bytes carry the picture in its full size. The scaling below changes only what is shown
    // at the pointer.
    pData->SetBytes(WritePresetDrag(preset));
    QDrag *pDrag = new QDrag(this);
    // The drag takes ownership of the mime data, so it is not deleted here.
    pDrag->setMimeData(pData);
    QPixmap picture = preset.pixmap;
    // A null picture is left out, since there is nothing to scale.
    if (bScaled && picture.size() != QSize(kPictureSize, kPictureSize) && !picture.isNull())
        picture = picture.scaled(kPictureSize, kPictureSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    pDrag->setPixmap(picture);
    // The picture is held by its centre, which is at 24, 24 when scaled and otherwise follows from
    // its own size.
    pDrag->setHotSpot(bScaled ? QPoint(kPictureSize / 2, kPictureSize / 2)
                              : QPoint(picture.width() / 2, picture.height() / 2));
    Prompts()->Drag(*pDrag, Qt::MoveAction, Qt::MoveAction);
}

// --- CColorsList ---

CColorsList::CColorsList(int nIconSize, bool bFill, QWidget *pParent)
    : CPresetsList(nIconSize, pParent)
{
    // The half-colour lists pass false, because they add a single item of their own and set their
    // own size.
    if (!bFill)
        return;
    // Hues as (red, green, blue) component masks, each at six levels.
    static const int kHues[7][3] = {{1, 1, 1}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}};
    static const int kLevels[6] = {255, 216, 178, 140, 102, 64};
    // Seven hues at six levels give 42 swatches. The mask {1, 0, 1} at level 178 gives the colour
    // (178, 0, 178).
    for (const auto &hue : kHues)
        for (int nLevel : kLevels)
            AddColor(QColor(hue[0] * nLevel, hue[1] * nLevel, hue[2] * nLevel));
    setFixedWidth(240);
    // A current item is set from the start, so SetCurrentColor() has a swatch to change before the
    // user has clicked one.
    setCurrentRow(0);
}

void CColorsList::AddColor(const QColor &color)
{
    const QPixmap pixmap = ColorPixmap(color);
    // rgb() includes the opaque alpha byte, so the stored int is negative: pure red, 0xFFFF0000,
    // is kept as -65536. Convert it back to QRgb before taking it apart.
    AddPaletteItem(this, SPresetTemplate{pixmap, PresetKindColor, tr("Color"), tr(""), 0, int(color.rgb()), 0},
                   QIcon(pixmap), ColorTip(color));
}

void CColorsList::SetCurrentColor(const QColor &color)
{
    QListWidgetItem *pItem = currentItem();
    if (!pItem)
        return;
    // The stored pixmap, the colour value, the icon and the tip all show the same colour and have
    // to change together, as a drag reads the first two while the user sees the others.
    const QPixmap pixmap = ColorPixmap(color);
    pItem->setData(kRolePresetPixmap, pixmap);
    pItem->setData(kRolePresetColor, int(color.rgb()));
    pItem->setIcon(QIcon(pixmap));
    pItem->setToolTip(ColorTip(color));
}

void CColorsList::startDrag(Qt::DropActions)
{
    // Unlike the base class, this keeps the selection, so the swatch stays highlighted, and it
    // does not scale, as the swatches are already 48 pixels wide.
    RunDrag(false);
}

// --- CHalfColorList ---

CHalfColorList::CHalfColorList(QWidget *pParent)
    : CColorsList(kPictureSize, false, pParent)
{
    const QColor red(255, 0, 0), blue(0, 0, 255);
    QPixmap pixmap;
    PaintHalfColorPixmap(pixmap, red, blue);
    // The stored name stays the same in every language, and only the tool tip is translated. That
    // is why RetranslateUi() has to touch nothing else.
    AddPaletteItem(this,
                   SPresetTemplate{pixmap, PresetKindHalfColor, QStringLiteral("Half color"), QString(), 0,
                                   int(red.rgb()), int(blue.rgb())},
                   QIcon(pixmap), GetTradString(kTextHalfColor));
    ThemeBackground(this);
}

void CHalfColorList::RetranslateUi()
{
    if (QListWidgetItem *pItem = item(0))
        pItem->setToolTip(GetTradString(kTextHalfColor));
}

void CHalfColorList::SetCurrentColor(const QColor &color)
{
    // The item is not changed here, because the list does not know which half is meant.
    // CHalfColorSelect puts the colour into its chosen square and sends both back to
    // OnColorsChanged().
    emit currentColorChanged(color);
}

void CHalfColorList::OnColorsChanged(QColor color, QColor color2)
{
    QListWidgetItem *pItem = currentItem();
    if (!pItem)
        return;
    QPixmap pixmap;
    PaintHalfColorPixmap(pixmap, color, color2);
    // The picture and both colour values are replaced together, so that a later drag carries what
    // the icon shows.
    pItem->setData(kRolePresetPixmap, pixmap);
    pItem->setData(kRolePresetColor, int(color.rgb()));
    pItem->setData(kRolePresetColor2, int(color2.rgb()));
    pItem->setIcon(QIcon(pixmap));
}

// --- CHalfColorAutoList ---

CHalfColorAutoList::CHalfColorAutoList(QWidget *pParent)
    : CColorsList(kPictureSize, false, pParent)
{
    const QPixmap pixmap(kHalfColorPicture);
    const int nWhite = int(QColor(255, 255, 255).rgb());
    // The kind is the same as in CHalfColorList. The effect value 1 in place of 0 tells the two
    // apart, and both colours start out white.
    AddPaletteItem(
        this, SPresetTemplate{pixmap, PresetKindHalfColor, QStringLiteral("Half color"), QString(), 1, nWhite, nWhite},
        QIcon(pixmap), GetTradString(kTextHalfColorAuto));
    ThemeBackground(this);
}

void CHalfColorAutoList::RetranslateUi()
{
    if (QListWidgetItem *pItem = item(0))
        pItem->setToolTip(GetTradString(kTextHalfColorAuto));
}

// --- CHalfColorSelect ---

CHalfColorSelect::CHalfColorSelect(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedSize(58, 30);
}

void CHalfColorSelect::resizeEvent(QResizeEvent *)
{
    const int nTop = (height() - 24) / 2;
    m_rect0 = QRect(0, nTop, 24, 24);
    // In the fixed size of 58 by 30 the squares start 3 pixels from the top and cover the columns
    // 0 to 23 and 33 to 56.
    m_rect1 = QRect(width() - 1 - 24, nTop, 24, 24);
}

void CHalfColorSelect::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint point = pEvent->position().toPoint();
    // A click in the gap between the squares keeps the current choice and needs no repaint.
    if (m_rect0.contains(point))
        m_nCurrent = 0;
    else if (m_rect1.contains(point))
        m_nCurrent = 1;
    else
        return;
    update();
}

void CHalfColorSelect::OnCurrentColorChanged(QColor color)
{
    (m_nCurrent == 0 ? m_color0 : m_color1) = color;
    update();
    emit colorsChanged(m_color0, m_color1);
}

void CHalfColorSelect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect rects[2] = {m_rect0, m_rect1};
    const QColor colors[2] = {m_color0, m_color1};
    for (int i = 0; i < 2; ++i) {
        painter.fillRect(rects[i], colors[i]);
        painter.setPen(kFrameColor);
        painter.drawRect(rects[i].adjusted(0, 0, -1, -1));
    }
    // The dashed line goes over the grey frame of the chosen square, so it has to be drawn after
    // both frames.
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(rects[m_nCurrent].adjusted(0, 0, -1, -1));
}

// --- CHalfColorCtrl / CHalfColorAutoCtrl ---

CHalfColorCtrl::CHalfColorCtrl(QWidget *pParent)
    : QWidget(pParent)
    , m_pList(new CHalfColorList(this))
    , m_pSelect(new CHalfColorSelect(this))
{
    setFixedWidth(140);
    // These connections carry a colour from the list to the squares and back. They do not loop,
    // because OnColorsChanged() changes the item without emitting anything.
    connect(m_pSelect, &CHalfColorSelect::colorsChanged, m_pList, &CHalfColorList::OnColorsChanged);
    connect(m_pList, &CHalfColorList::currentColorChanged, m_pSelect, &CHalfColorSelect::OnCurrentColorChanged);
    // The 16 pixels before the list are all the space there is: no
    // margins of the layouts on top.
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addSpacing(16);
    auto *pListRow = new QHBoxLayout;
    pListRow->addSpacing(16);
    pListRow->addWidget(m_pList);
    pListRow->addStretch();
    auto *pSelectRow = new QHBoxLayout;
    pSelectRow->addSpacing(16);
    pSelectRow->addWidget(m_pSelect);
    pSelectRow->addStretch();
    pLayout->addLayout(pListRow);
    pLayout->addLayout(pSelectRow);
    pLayout->addStretch();
}

void CHalfColorCtrl::paintEvent(QPaintEvent *)
{
    FrameEdges(this);
}

CHalfColorAutoCtrl::CHalfColorAutoCtrl(QWidget *pParent)
    : QWidget(pParent)
    , m_pList(new CHalfColorAutoList(this))
{
    setFixedWidth(140);
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addSpacing(16);
    auto *pRow = new QHBoxLayout;
    pRow->addSpacing(16);
    pRow->addWidget(m_pList);
    pRow->addStretch();
    pLayout->addLayout(pRow);
    pLayout->addStretch();
}

void CHalfColorAutoCtrl::paintEvent(QPaintEvent *)
{
    FrameEdges(this);
}

// --- CPresetsListWnd ---

CPresetsListWnd::CPresetsListWnd(const QString &strTitle, bool bLargeZoom, QWidget *pParent)
    : QWidget(pParent)
    , m_bLargeZoom(bLargeZoom)
    , m_pList(new CPresetsList(48, this))
{
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->setSpacing(0);
    auto *pTitleRow = new QHBoxLayout;
    pTitleRow->setContentsMargins(0, 0, 0, 0);
    pTitleRow->setSpacing(0);
    auto *pZoomOut = new QToolButton(this);
    pZoomOut->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/ZoomOutList.png")));
    pZoomOut->setIconSize(QSize(22, 22));
    auto *pZoomIn = new QToolButton(this);
    pZoomIn->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/ZoomInList.png")));
    pZoomIn->setIconSize(QSize(22, 22));
    pTitleRow->addWidget(pZoomOut);
    // The stretch of 1 gives the title all the width the two buttons leave, which keeps them at
    // the outer edges.
    pTitleRow->addWidget(new CTitleWnd(strTitle, this), 1);
    pTitleRow->addWidget(pZoomIn);
    pLayout->addLayout(pTitleRow);
    pLayout->addWidget(m_pList);
    // The step is taken on pressed, so the size changes as the button goes down and not on its
    // release.
    connect(pZoomIn, &QToolButton::pressed, this, &CPresetsListWnd::OnZoomIn);
    connect(pZoomOut, &QToolButton::pressed, this, &CPresetsListWnd::OnZoomOut);
}

int CPresetsListWnd::ZoomedSize(int nSize, bool bIn, bool bLargeZoom)
{
    // The top size caps zooming in: from 48 the next step is 96 with the large zoom, and without
    // it the size stays 48. At 24 zooming out changes nothing, and a size that is not in the table
    // comes back as it is.
    const int nTop = bLargeZoom ? 128 : 48;
    static const int kSizes[] = {24, 32, 48, 96, 128};
    const int nCount = int(std::size(kSizes));
    for (int i = 0; i < nCount; ++i) {
        if (kSizes[i] != nSize)
            continue;
        if (bIn)
            return (i + 1 < nCount && kSizes[i + 1] <= nTop) ? kSizes[i + 1] : nSize;
        return (i > 0 && nSize <= nTop) ? kSizes[i - 1] : nSize;
    }
    return nSize;
}

void CPresetsListWnd::SetIconSize(int nSize)
{
    if (nSize == m_nIconSize)
        return;
    // The next zoom step starts from this value and not from the list's own icon size, so the two
    // are set together.
    m_nIconSize = nSize;
    m_pList->setIconSize(QSize(nSize, nSize));
}

void CPresetsListWnd::OnZoomIn()
{
    SetIconSize(ZoomedSize(m_nIconSize, true, m_bLargeZoom));
}

void CPresetsListWnd::OnZoomOut()
{
    SetIconSize(ZoomedSize(m_nIconSize, false, m_bLargeZoom));
}

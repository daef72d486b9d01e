#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class CTitleWnd;
class QToolButton;

// The preset template a palette item holds and "image/gd-preset" carries:
// the picture, preset type, name, picture path, effect type and the two
// colours as QRgb values (0 where the item carries none).
struct SPresetTemplate
{
    QPixmap pixmap;
    int nType = 0;
    QString strName;
    QString strPath;
    int nEffect = 0;
    int nColor = 0;
    int nColor2 = 0;
};

// Item roles of a palette item, in the order the drag stream writes them.
enum PresetPaletteRole
{
    kRolePresetPixmap = Qt::UserRole, // 32
    kRolePresetType,                  // 33
    kRolePresetName,                  // 34
    kRolePresetPath,                  // 35
    kRolePresetEffect,                // 36
    kRolePresetColor,                 // 37
    kRolePresetColor2,                // 38
};

// "image/gd-preset": a QDataStream (default version) of the seven values in
// the order of SPresetTemplate. It travels in a CInternalMimeData.
inline const QString kPresetDragFormat = QStringLiteral("image/gd-preset");
QByteArray WritePresetDrag(const SPresetTemplate &preset);
// False, output untouched, for short or broken bytes.
bool ReadPresetDrag(const QByteArray &bytes, SPresetTemplate &preset);

// The seven values of the list's current item; false without one.
bool ReadPaletteItem(QListWidget *pList, QPixmap &pixmap, int &nType, QString &strName, QString &strPath, int &nEffect,
                     int &nColor, int &nColor2);
bool ReadPaletteItem(QListWidget *pList, SPresetTemplate &preset);

// One preset-kind item whose picture is loaded from the path (relative to
// the program folder).
void AddKindItem(QListWidget *pList, int nType, const QString &strName, const QString &strPath, int nEffect);
// Entry nEntry of kind nKind's palette table, with "%1" in its name and
// picture replaced by nNumber; nothing for a kind or entry outside the table.
void AddKindEntry(QListWidget *pList, int nKind, int nEntry, int nEffect, int nNumber = 0);
void AddGoboItem(QListWidget *pList, const QIcon &icon, const QPixmap &pixmap, const QString &strName,
                 const QString &strPath);

// The pictures of one gobo folder, read once and kept for the program's life
// (dropped when the program folder changes).
struct SGoboCache
{
    QStringList names;
    QStringList paths;
    QList<QIcon> icons;
    QList<QPixmap> pixmaps;
    int nGeneration = -1;
};
// The cache of one of the gobo folders ("System/Gobos", ".../Classic", ...).
SGoboCache &GoboCache(const QString &strFolder);
// Fills the folder's cache when it is empty and adds one gobo item per file.
void FillGoboList(QListWidget *pList, const QString &strFolder, SGoboCache &cache);
void FillGoboList(QListWidget *pList, const QString &strFolder);

// A 48 x 48 picture: the left half in the first colour, the right in the
// second.
void PaintHalfColorPixmap(QPixmap &pixmap, const QColor &color, const QColor &color2);

// Icon view of preset templates; dragging an item carries its template.
class CPresetsList : public QListWidget
{
    Q_OBJECT

public:
    explicit CPresetsList(int nIconSize, QWidget *pParent = nullptr);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    // Writes the current item's template and runs the drag.
    void RunDrag(bool bScaled);
};

class CColorsList : public CPresetsList
{
    Q_OBJECT

public:
    CColorsList(int nIconSize, bool bFill, QWidget *pParent = nullptr);

    virtual void AddColor(const QColor &color);
    virtual void SetCurrentColor(const QColor &color);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

class CHalfColorList : public CColorsList
{
    Q_OBJECT

public:
    explicit CHalfColorList(QWidget *pParent = nullptr);
    void SetCurrentColor(const QColor &color) override;
    // The item's tooltip in the current language.
    void RetranslateUi();

signals:
    void currentColorChanged(QColor color);

public slots:
    void OnColorsChanged(QColor color, QColor color2);
};

class CHalfColorAutoList : public CColorsList
{
    Q_OBJECT

public:
    explicit CHalfColorAutoList(QWidget *pParent = nullptr);
    void SetCurrentColor(const QColor &) override {}
    // The item's tooltip in the current language.
    void RetranslateUi();
};

class CHalfColorSelect : public QWidget
{
    Q_OBJECT

public:
    explicit CHalfColorSelect(QWidget *pParent = nullptr);
    int CurrentSwatch() const { return m_nCurrent; }
    QRect SwatchRect(int n) const { return n == 0 ? m_rect0 : m_rect1; }

signals:
    void colorsChanged(QColor color, QColor color2);

public slots:
    void OnCurrentColorChanged(QColor color);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    int m_nCurrent = 0;
    QRect m_rect0, m_rect1;
    QColor m_color0{255, 0, 0};
    QColor m_color1{0, 0, 255};
};

class CHalfColorCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CHalfColorCtrl(QWidget *pParent = nullptr);
    CHalfColorList *List() const { return m_pList; }
    CHalfColorSelect *Select() const { return m_pSelect; }
    void RetranslateUi() { m_pList->RetranslateUi(); }

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    CHalfColorList *m_pList;
    CHalfColorSelect *m_pSelect;
};

class CHalfColorAutoCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CHalfColorAutoCtrl(QWidget *pParent = nullptr);
    CHalfColorAutoList *List() const { return m_pList; }
    void RetranslateUi() { m_pList->RetranslateUi(); }

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    CHalfColorAutoList *m_pList;
};

// A titled palette list with zoom buttons.
class CPresetsListWnd : public QWidget
{
    Q_OBJECT

public:
    CPresetsListWnd(const QString &strTitle, bool bLargeZoom, QWidget *pParent = nullptr);
    CPresetsList *List() const { return m_pList; }
    int IconSize() const { return m_nIconSize; }
    // The next size up or down, or the same size at the end of the table.
    static int ZoomedSize(int nSize, bool bIn, bool bLargeZoom);

private slots:
    void OnZoomIn();
    void OnZoomOut();

private:
    void SetIconSize(int nSize);

    int m_nIconSize = 48;
    bool m_bLargeZoom;
    CPresetsList *m_pList;
};

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

class CScene;

// The stand-alone window's scene tables: row n of the memory table is the
// show's n-th memory scene with steps, row n of the other table the n-th
// scene with steps kept out of memory. A row without such a scene gets the
// first palette colour and nothing else.

// One thing a properties row draws: a mark at ptPicture, or a text
// left-aligned and vertically centred in rcText.
struct SSaRowEntry
{
    // The nine marks, in the order of their places in the row.
    enum EPicture
    {
        Fade,
        Loop,
        Jump,
        SmallButton,
        Remote,
        Contact,
        DmxIn,
        Repeat,
        Clock,
        PictureCount,
        NoPicture = -1
    };

    int nPicture = NoPicture;
    QPoint ptPicture;
    QString strText;
    QRect rcText;
};

// Resource path of a mark.
QString SaMarkPath(int nPicture);
// What the properties row of a scene draws in rect: fade mark and time, loop
// mark and count ("oo" for ever), the jump mark with a jump, and from the
// right edge a mark per stand-alone trigger that is set, each at its fixed
// place.
QList<SSaRowEntry> SaScenePropertiesLayout(const QRect &rect, const CScene &scene);

// The scene colour under the base painting.
class CSaSceneColorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    void paint(QPainter *pPainter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    CSaSceneColorDelegate(bool bMemory, QObject *pParent);

private:
    bool m_bMemory;
};

class CSaMemSceneColorDelegate : public CSaSceneColorDelegate
{
    Q_OBJECT

public:
    explicit CSaMemSceneColorDelegate(QObject *pParent = nullptr)
        : CSaSceneColorDelegate(true, pParent)
    {}
};

class CSaNoMemSceneColorDelegate : public CSaSceneColorDelegate
{
    Q_OBJECT

public:
    explicit CSaNoMemSceneColorDelegate(QObject *pParent = nullptr)
        : CSaSceneColorDelegate(false, pParent)
    {}
};

// The properties row on the scene colour, or on the highlight when selected.
class CSaScenePropertiesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    void paint(QPainter *pPainter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    CSaScenePropertiesDelegate(bool bMemory, QObject *pParent);

private:
    bool m_bMemory;
};

class CSaMemScenePropertiesDelegate : public CSaScenePropertiesDelegate
{
    Q_OBJECT

public:
    explicit CSaMemScenePropertiesDelegate(QObject *pParent = nullptr)
        : CSaScenePropertiesDelegate(true, pParent)
    {}
};

class CSaNoMemScenePropertiesDelegate : public CSaScenePropertiesDelegate
{
    Q_OBJECT

public:
    explicit CSaNoMemScenePropertiesDelegate(QObject *pParent = nullptr)
        : CSaScenePropertiesDelegate(false, pParent)
    {}
};

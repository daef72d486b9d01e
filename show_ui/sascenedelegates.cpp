/*
 * Paints the rows of the stand-alone scene tables. A paint looks up the scene of its row in the
 * show afresh, so no scene is remembered between paints; the marks and the font are shared. The
 * properties painter fills the background, has SaScenePropertiesLayout turn the scene into a list
 * of marks and texts, and draws that list, which keeps the geometry apart from the drawing. The
 * colour painter fills the background and leaves the rest to the base class. Without a show
 * neither paints anything.
 */
#include "show_ui/sascenedelegates.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "model/show/scene.h"
#include "model/show/show.h"

namespace {

// Offsets from the left edge: mark, then its text 16 pixels on.
constexpr int kFadeX = 4;
// The fade text starts at 4 + 16 = 20 and has 54 pixels before this mark; the loop text starts at
// 90 and has 20 before the jump mark.
constexpr int kLoopX = 74;
constexpr int kJumpX = 110;
constexpr int kTextGap = 16;

// The scene of a row, null past the last one (or without a show).
CScene *SceneOfRow(bool bMemory, int nRow)
{
    const CShow *pShow = GetShow();
    if (!pShow)
        return nullptr;
    return bMemory ? pShow->GetMemoryScene(nRow) : pShow->GetNoMemoryScene(nRow);
}

// Made on the first paint and kept: the tables repaint often.
struct SRowPictures
{
    SRowPictures()
        : font(QStringLiteral("Arial"), 8)
    {
        // The array index is the mark's EPicture value, which lets paint use nPicture as the index
        // directly.
        for (int i = 0; i < SSaRowEntry::PictureCount; ++i)
            pictures[i] = QPixmap(SaMarkPath(i));
    }
    QPixmap pictures[SSaRowEntry::PictureCount];
    QFont font;
};

const SRowPictures &RowPictures()
{
    // Built inside the function because a QPixmap needs the running GUI application, which does
    // not exist yet while namespace-scope objects are constructed.
    static const SRowPictures pictures;
    return pictures;
}

SSaRowEntry Picture(int nPicture, int x, int nTop)
{
    SSaRowEntry entry;
    entry.nPicture = nPicture;
    entry.ptPicture = QPoint(x, nTop + 1);
    return entry;
}

SSaRowEntry Text(const QString &strText, int x, const QRect &rect)
{
    SSaRowEntry entry;
    entry.strText = strText;
    // The cell's rectangle moved, not shrunk: both edges shift by x minus the cell's left. A cell
    // from 100 to 339 with x = 120 gives 120 to 359, one pixel lower.
    entry.rcText = QRect(QPoint(x, rect.top() + 1), QPoint(rect.right() + x - rect.left(), rect.bottom() + 1));
    return entry;
}

} // namespace

QString SaMarkPath(int nPicture)
{
    // Must stay in the order of EPicture, which indexes it.
    static const char *const paths[SSaRowEntry::PictureCount] = {
        ":/GDProject/Images/Live/Fade.png",         ":/GDProject/Images/Live/Loop.png",
        ":/GDProject/Images/Live/Jump.png",         ":/GDProject/Images/StandAlone/SmallButton.png",
        ":/GDProject/Images/StandAlone/Remote.png", ":/GDProject/Images/StandAlone/Contact.png",
        ":/GDProject/Images/StandAlone/DmxIn.png",  ":/GDProject/Images/StandAlone/Repeat.png",
        ":/GDProject/Images/StandAlone/Clock.png"};
    // NoPicture, being -1, also ends here with an empty path.
    if (nPicture < 0 || nPicture >= SSaRowEntry::PictureCount)
        return QString();
    return QString::fromLatin1(paths[nPicture]);
}

QList<SSaRowEntry> SaScenePropertiesLayout(const QRect &rect, const CScene &scene)
{
    const int nLeft = rect.left();
    const int nRight = rect.right();
    const int nTop = rect.top();
    QList<SSaRowEntry> entries;
    entries.append(Picture(SSaRowEntry::Fade, nLeft + kFadeX, nTop));
    entries.append(Text(scene.GetFadeTextShort(), nLeft + kFadeX + kTextGap, rect));
    entries.append(Picture(SSaRowEntry::Loop, nLeft + kLoopX, nTop));
    entries.append(Text(scene.Loops() > 0 ? QString::number(scene.Loops()) : QStringLiteral("oo"),
                        nLeft + kLoopX + kTextGap, rect));
    if (scene.AutoJump() || scene.JumpTarget())
        entries.append(Picture(SSaRowEntry::Jump, nLeft + kJumpX, nTop));

    // Same order as the marks from SmallButton to Clock, because the loop adds the index to
    // SmallButton. Button and contact count from 0, so a negative number means unset; for the
    // remote and the DMX channel 0 does.
    const CSceneTrigger &trigger = scene.trigger;
    const bool triggers[] = {trigger.nButton >= 0,        trigger.ucRemote > 0, trigger.nContact >= 0,
                             trigger.ucDmxInChannel != 0, trigger.bRepeat,      trigger.bStartEnabled};
    // An unset trigger leaves its place empty, so the others do not move. With the right edge at
    // 339 the places run from 221 for the small button to 321 for the clock, 20 apart.
    for (int i = 0; i < 6; ++i)
        if (triggers[i])
            entries.append(Picture(SSaRowEntry::SmallButton + i, nRight - 118 + 20 * i, nTop));
    return entries;
}

CSaSceneColorDelegate::CSaSceneColorDelegate(bool bMemory, QObject *pParent)
    : QStyledItemDelegate(pParent)
    , m_bMemory(bMemory)
{}

void CSaSceneColorDelegate::paint(QPainter *pPainter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const CShow *pShow = GetShow();
    if (!pShow)
        return;
    const CScene *pScene = SceneOfRow(m_bMemory, index.row());
    // Also runs for a row without a scene, with a null pScene. The fill has to come before the
    // base painting, which would otherwise be covered.
    pPainter->fillRect(option.rect, pShow->GetSceneColor(pScene));
    if (pScene)
        QStyledItemDelegate::paint(pPainter, option, index);
}

CSaScenePropertiesDelegate::CSaScenePropertiesDelegate(bool bMemory, QObject *pParent)
    : QStyledItemDelegate(pParent)
    , m_bMemory(bMemory)
{}

void CSaScenePropertiesDelegate::paint(QPainter *pPainter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const CShow *pShow = GetShow();
    if (!pShow)
        return;
    const CScene *pScene = SceneOfRow(m_bMemory, index.row());
    // A selected row without a scene gets the scene colour, not the highlight. The group follows
    // the widget's state, so the highlight differs between an active, an inactive and a disabled
    // table.
    if (pScene && (option.state & QStyle::State_Selected)) {
        const QPalette::ColorGroup group =
            (option.state & QStyle::State_Enabled)
                ? ((option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive)
                : QPalette::Disabled;
        pPainter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    } else {
        pPainter->fillRect(option.rect, pShow->GetSceneColor(pScene));
    }
    if (!pScene)
        return;

    const SRowPictures &pictures = RowPictures();
    // The view uses one painter for its cells, so the font set here must not carry over to the
    // next one.
    pPainter->save();
    pPainter->setFont(pictures.font);
    for (const SSaRowEntry &entry : SaScenePropertiesLayout(option.rect, *pScene)) {
        if (entry.nPicture != SSaRowEntry::NoPicture)
            pPainter->drawPixmap(entry.ptPicture, pictures.pictures[entry.nPicture]);
        else
            pPainter->drawText(entry.rcText, Qt::AlignLeft | Qt::AlignVCenter, entry.strText);
    }
    pPainter->restore();
}

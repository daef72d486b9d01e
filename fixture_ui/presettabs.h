#pragma once

#include <QList>
#include <QWidget>

class CColorPicker;
class CColorsList;
class CHalfColorAutoCtrl;
class CHalfColorCtrl;
class CPresetsListWnd;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

// One page of ready-made presets in the channel preset editor. The current
// list is the palette list whose current item Add and Update take; the
// editor reads it again after every selChanged.
class CPresetTab : public QWidget
{
    Q_OBJECT

public:
    explicit CPresetTab(QWidget *pParent = nullptr);

    QListWidget *CurrentList() const { return m_pCurrentList; }

signals:
    // A palette item is (or no longer is) selected.
    void selChanged(bool bSelected);

protected:
    QListWidget *m_pCurrentList = nullptr;
};

// Colours: a picker above the colour list, the half colour and the half
// colour that takes its two colours from the neighbouring presets.
class CColorTab : public CPresetTab
{
    Q_OBJECT

public:
    explicit CColorTab(QWidget *pParent = nullptr);

    CColorPicker *Picker() const { return m_pPicker; }
    CColorsList *ColorList() const { return m_pColors; }
    CHalfColorCtrl *HalfColor() const { return m_pHalfColor; }
    CHalfColorAutoCtrl *HalfColorAuto() const { return m_pHalfColorAuto; }

public slots:
    void OnColorSelChanged(QListWidgetItem *pItem);
    void OnHalfColorSelChanged(QListWidgetItem *pItem);
    void OnHalfColorAutoSelChanged(QListWidgetItem *pItem);
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);

private:
    // The clicked list becomes the current one; the two others lose their
    // selection.
    void MakeCurrent(QListWidget *pList, QListWidgetItem *pItem);

    CColorPicker *m_pPicker;
    CColorsList *m_pColors;
    CHalfColorCtrl *m_pHalfColor;
    CHalfColorAutoCtrl *m_pHalfColorAuto;
};

// A palette of several titled lists, one per page of a tab widget with the
// tabs on the left side.
class CPagedPresetTab : public CPresetTab
{
    Q_OBJECT

public:
    QTabWidget *Pages() const { return m_pPages; }
    int PageCount() const { return int(m_frames.size()); }
    CPresetsListWnd *Frame(int nPage) const { return m_frames.value(nPage); }
    QListWidget *List(int nPage) const;

public slots:
    void OnTabChanged(int nIndex);
    void OnSelChanged(QListWidgetItem *pItem);

protected:
    CPagedPresetTab(const QStringList &titles, bool bLargeZoom, QWidget *pParent);

private:
    QTabWidget *m_pPages;
    QList<CPresetsListWnd *> m_frames;
};

// The gobo pictures of the five gobo folders of the program folder.
class CGoboTab : public CPagedPresetTab
{
    Q_OBJECT

public:
    explicit CGoboTab(QWidget *pParent = nullptr);

    // The folders, relative to the program folder, in page order.
    static const QStringList &Folders();
};

// The fixed preset kinds: beam, rotations, prisms, undefined colours and the
// rest.
class COtherTab : public CPagedPresetTab
{
    Q_OBJECT

public:
    // One item, or a run of numbered items, of a page: an entry of a preset
    // kind's palette table, the parameter its preset gets and, for an entry
    // with a running number, how many numbers (1 .. count) it takes.
    struct SEntryRow
    {
        int nPage;
        int nKind;
        int nEntry;
        int nParameter;
        int nNumbers;
    };

    explicit COtherTab(QWidget *pParent = nullptr);

    static const QList<SEntryRow> &EntryRows();
};

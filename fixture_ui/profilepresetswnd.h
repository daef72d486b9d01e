/*
 * Declares a channel's preset list and the row widget it is made of. Each row keeps pointers to
 * its preset, its channel and, once SetList has run, the list it belongs to, while the list holds
 * the rows in m_rows together with the range rules, the selected index and the drop marker. A
 * second group of members holds one pending preset with its row, index and placed flag between
 * calls. Edits in a row arrive at its private slots; mouse and drag events arrive at the list.
 */
#pragma once

#include <QLineEdit>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "fixture_ui/presetrangerules.h"

class CPreset;
class CProfileChannel;
class CProfilePresetsWnd;
class IPresetListHost;
class QCheckBox;
class QPushButton;
class QVBoxLayout;

// One preset of the channel preset list: swatch or picture, name, the
// start, default and end edits, the default-preset box and Remove.
class CProfilePresetCtrl : public QWidget
{
    Q_OBJECT

public:
    // The usual height of a row; a larger font makes it taller.
    static constexpr int kHeight = 60;
    static constexpr int kRemoveGuardMs = 500;

    CProfilePresetCtrl(CPreset *pPreset, CProfileChannel *pChannel, const QPixmap &icon, QWidget *pParent = nullptr);

    CPreset *Preset() const { return m_pPreset; }
    // The reference points into the row, so copy the pixmap if it has to outlive the row.
    const QPixmap &Icon() const { return m_icon; }
    void SetIcon(const QPixmap &icon);
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool bSelected);
    void SetList(CProfilePresetsWnd *pList) { m_pList = pList; }

    void UpdateTexts();
    void PushPreviousPresets(int nIndex);
    void PushNextPresets(int nIndex);

    QLineEdit *NameEdit() const { return m_pName; }
    QLineEdit *StartEdit() const { return m_pStart; }
    QLineEdit *DefaultEdit() const { return m_pDefault; }
    QLineEdit *EndEdit() const { return m_pEnd; }
    QCheckBox *DefaultBox() const { return m_pDefaultBox; }
    QPushButton *RemoveButton() const { return m_pRemove; }

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private slots:
    void OnPresetDelete();
    void OnNameChanged();
    void OnStartChanged();
    void OnDefaultChanged();
    void OnEndChanged();
    void OnDefaultPresetChanged(int nState);

private:
    int Index() const;

    QPixmap m_icon;
    // The pointers declared without an initialiser have no usable value until the constructor sets
    // them, so it has to set them before an accessor is called.
    CPreset *m_pPreset;
    CProfileChannel *m_pChannel;
    // Null until SetList is called; code that reaches the list through it must allow for a row
    // that has none yet.
    CProfilePresetsWnd *m_pList = nullptr;
    QLineEdit *m_pName;
    bool m_bSelected = false;
    qint64 m_nCreatedMs = 0;
    QLineEdit *m_pStart;
    QLineEdit *m_pDefault;
    QLineEdit *m_pEnd;
    QCheckBox *m_pDefaultBox;
    QPushButton *m_pRemove;
};

// The presets of one channel, last preset at the top, edited in place; takes
// palette drops and reorders or copies rows by dragging.
class CProfilePresetsWnd : public QWidget
{
    Q_OBJECT

public:
    CProfilePresetsWnd(CProfileChannel *pChannel, IPresetListHost *pHost, QWidget *pParent = nullptr);
    ~CProfilePresetsWnd() override;

    void AddPreset(int nIndex, int nType, const QString &strName, const QString &strIcon, int nEffect, QRgb color,
                   QRgb color2, const QPixmap &pixmap);
    void UpdatePreset(int nIndex, int nType, const QString &strName, const QString &strIcon, int nEffect, QRgb color,
                      QRgb color2, const QPixmap &pixmap);
    // nIndex is passed by reference, so the caller's variable may hold a different position
    // afterwards.
    bool InsertPreset(int &nIndex, CPreset *pPreset, CProfilePresetCtrl *pRow, bool bNeighbourColours);
    void RemovePreset(CProfilePresetCtrl *pRow);
    void StartDrag(int nIndex, bool bCopy);
    void PlacePendingPreset(int nIndex);
    int SelectAt(const QPoint &point);
    int DropIndexAt(const QPoint &point) const;
    QRect DropMarkerRect(const QPoint &point) const;
    void ClearOtherDefaults(CProfilePresetCtrl *pRow, bool bSet);

    CPresetRangeRules &Rules() { return m_rules; }
    // This is the live list, not a copy: a loop that adds or removes rows as it goes needs its own
    // copy to run over.
    const QList<CProfilePresetCtrl *> &Rows() const { return m_rows; }
    int Selected() const { return m_nSelected; }
    QRect DropMarker() const { return m_dropMarker; }

signals:
    void selChanged(int iSel);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;

private:
    void Relayout();
    void RefreshTexts();
    CProfilePresetCtrl *NewRow(CPreset *pPreset, const QPixmap &icon);

    QVBoxLayout *m_pLayout;
    QList<CProfilePresetCtrl *> m_rows;
    CPresetRangeRules m_rules;
    // Starts at -1, which is no row, so test it before using it as an index into m_rows.
    int m_nSelected = -1;
    bool m_bDragStarted = false;
    bool m_bCopyDrag = false;
    IPresetListHost *m_pHost;
    CProfileChannel *m_pChannel;
    QRect m_dropMarker;
    // The next four members describe one pending preset and belong together: with none pending
    // they start as null, null, -1 and false.
    CPreset *m_pPendingPreset = nullptr;
    CProfilePresetCtrl *m_pPendingRow = nullptr;
    int m_nPendingIndex = -1;
    bool m_bPendingPlaced = false;
};

#pragma once

#include <QWidget>

#include "views/presetstriplook.h"

class CProfile;
class CProfileChannel;

// The 33 x 33 square above a channel slider: the colour the channel's group
// makes, or the picture of the preset its level falls in. A right press
// offers the channel's presets (last first); choosing one moves the strip
// to the preset's default value and emits presetChanged with it.
class CDmxPresetCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSize = 33;

    explicit CDmxPresetCtrl(int nUniverse, QWidget *pParent = nullptr);

    void SetUniverse(int nUniverse) { m_nUniverse = nUniverse; }
    // The level last shown; the caller repaints.
    void SetLevel(int nLevel) { m_ucLevel = static_cast<unsigned char>(nLevel); }
    int Level() const { return m_ucLevel; }
    void SetChannel(CProfileChannel *pChannel, CProfile *pProfile);
    // Forgets channel, profile and colour indexes.
    void Forget();
    void SetIndexes(const SPresetStripIndexes &indexes) { m_indexes = indexes; }
    const SPresetStripIndexes &Indexes() const { return m_indexes; }
    CProfileChannel *Channel() const { return m_pChannel; }

signals:
    void presetChanged(int nValue);

public slots:
    // The chosen action of the preset menu (its data is the preset's index).
    void OnContextMenu();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    unsigned char m_ucLevel = 0;
    int m_nUniverse = 0;
    SPresetStripIndexes m_indexes;
    CProfileChannel *m_pChannel = nullptr; // not owned
    CProfile *m_pProfile = nullptr;        // not owned
};

#pragma once

#include <QWidget>

#include <array>

#include "widgets/panes/idmxchannelswnd.h"

class CDmxSliderCtrl;
class CFixture;

// The 512 channel strips of one universe, in a row. The channels of each
// patched fixture are named and tinted (two colour pairs alternating per
// fixture shown), 16-bit halves and colour groups are linked, and the
// strips follow the work buffer without writing it back.
class CDmxChannelsWnd : public QWidget, public IDmxChannelsWnd
{
    Q_OBJECT

public:
    static constexpr int kStripCount = 512;
    // (start, end) of the two tints.
    static const QColor kPairAStart;
    static const QColor kPairAEnd;
    static const QColor kPairBStart;
    static const QColor kPairBEnd;

    explicit CDmxChannelsWnd(int nUniverse, QWidget *pParent = nullptr);

    QWidget *Widget() override { return this; }
    void UpdateLevels() override;
    void UpdateActivModes() override;
    void ShowActivModes() override;
    void HideActivModes() override;
    void UpdateFixtures() override;

    void SetUniverse(int nUniverse);
    int Universe() const { return m_nUniverse; }
    // Strip i shows channel i + 1; null outside 0-511.
    CDmxSliderCtrl *Strip(int nIndex) const;

private:
    // Names, tints and links the strips of one fixture shown in full.
    void AssignFixture(CFixture *pFixture, const QColor &start, const QColor &end);

    int m_nUniverse;
    int m_nCount = kStripCount;
    std::array<CDmxSliderCtrl *, kStripCount> m_strips{};
};

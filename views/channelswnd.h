#pragma once

#include <QWidget>

#include "widgets/panes/ichannelswnd.h"

class CDmxChannelsWnd;
class CGDScrollArea;
class CSelUnivScrollArea;

// The Channels tab: the strips of one universe in a horizontal scroll area,
// beside the universe selector.
class CChannelsWnd : public QWidget, public IChannelsWnd
{
    Q_OBJECT

public:
    static constexpr int kMinimumHeight = 260;

    explicit CChannelsWnd(QWidget *pParent = nullptr);

    QWidget *Widget() override { return this; }
    // Every text it shows is a number.
    void Retranslate() override {}
    int GetScrollPos() override;
    void SetScrollPos(int nPos) override;
    IDmxChannelsWnd *DmxChannels() override;

    CDmxChannelsWnd *Strips() const { return m_pStrips; }
    CSelUnivScrollArea *UniverseSelector() const { return m_pSelector; }
    CGDScrollArea *ScrollArea() const { return m_pScrollArea; }

public slots:
    void OnUniverseChanged(int nIndex);

private:
    CGDScrollArea *m_pScrollArea;
    CDmxChannelsWnd *m_pStrips;
    CSelUnivScrollArea *m_pSelector;
};

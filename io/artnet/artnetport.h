#pragma once

#include <QString>

// One output port of an Art-Net node, as announced in its ArtPollReply.
class CArtNetPort
{
public:
    CArtNetPort(int nUniverse, const QString &strText);

    // Sub-net × 16 + output universe: the number SendArtDmx writes into
    // SubUni and Net, and the show universe the main window sends to it.
    int GetUniverse() const { return m_nUniverse; }
    // "0x0" followed by the output universe as one upper-case hex digit.
    QString GetText() const { return m_strText; }

    void Set(int nUniverse, const QString &strText);

    // An earlier port of the node list sends this universe to the same
    // address already: an ArtDmx for it would only repeat that one.
    bool IsRepeat() const { return m_bRepeat; }
    void SetRepeat(bool bRepeat) { m_bRepeat = bRepeat; }

private:
    int m_nUniverse;
    QString m_strText;
    bool m_bRepeat = false;
};

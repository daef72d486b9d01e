#pragma once

#include <QByteArray>
#include <QString>

class QLocalSocket;

// The blocks that pass between a later start and the running instance: a
// signed 32-bit big-endian count of the bytes that follow, then the string
// as Qt's data stream writes it (a 32-bit byte count, 0xFFFFFFFF for a null
// string, then UTF-16 big-endian). Greeting, project path and
// acknowledgement are all such blocks.

// A block may announce at most this many bytes; a larger (or negative)
// count ends the connection before anything is reserved for it.
inline constexpr qint32 kLocalBlockLimit = 1024 * 1024;

enum class LocalBlock
{
    Complete,
    Incomplete,
    Invalid
};

QByteArray MakeLocalBlock(const QString &strMessage);

// Looks at the start of baBuffer. Complete: *pMessage is the string and
// *pConsumed the length of the block. Incomplete: more bytes must come.
// Invalid: the count is out of range or the string does not fill the block
// exactly; the peer is not one of ours.
LocalBlock ParseLocalBlock(const QByteArray &baBuffer, qsizetype *pConsumed, QString *pMessage);

// Writes one block and waits up to nTimeoutMs for it to leave; false when
// the socket is missing or not connected, or the bytes did not go out.
bool WriteLocalMessage(QLocalSocket *pSocket, const QString &strMessage, int nTimeoutMs);

// Waits up to nTimeoutMs for one whole block and takes it off the socket.
// *pComplete tells whether it came; the text is empty when it did not.
QString ReadLocalMessage(QLocalSocket *pSocket, bool *pComplete, int nTimeoutMs);

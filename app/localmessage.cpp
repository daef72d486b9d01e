/*
 * Packs a string into a length-prefixed block, recognises such a block at the start of a byte
 * buffer, and moves single blocks over a local socket with blocking waits. The reader parses again
 * after each arrival until the block is whole, malformed or out of time. Both socket functions
 * spread one deadline over all their waits, so slow partial progress cannot extend the timeout.
 */
#include "app/localmessage.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QtEndian>

namespace {

// Both sides name the stream version, so a later Qt cannot change the bytes
// under an older running instance.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
constexpr int kCountBytes = 4;

} // namespace

QByteArray MakeLocalBlock(const QString &strMessage)
{
    QByteArray baBlock;
    QDataStream out(&baBlock, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    // The zero holds the place of the count, which is known only once the string is written. For
    // "Hi" the stream adds 4 length bytes and 4 text bytes: 12 in total, so the count becomes 8.
    out << qint32(0) << strMessage;
    qToBigEndian<qint32>(qint32(baBlock.size() - kCountBytes), baBlock.data());
    return baBlock;
}

LocalBlock ParseLocalBlock(const QByteArray &baBuffer, qsizetype *pConsumed, QString *pMessage)
{
    if (baBuffer.size() < kCountBytes)
        return LocalBlock::Incomplete;
    const qint32 nCount = qFromBigEndian<qint32>(baBuffer.constData());
    // Checked before the length test below; otherwise an oversized count would read as Incomplete
    // and keep the caller waiting.
    if (nCount < 0 || nCount > kLocalBlockLimit)
        return LocalBlock::Invalid;
    if (baBuffer.size() - kCountBytes < nCount)
        return LocalBlock::Incomplete;
    const QByteArray baBody = baBuffer.mid(kCountBytes, nCount);
    QDataStream in(baBody);
    in.setVersion(kStreamVersion);
    QString strMessage;
    in >> strMessage;
    // Leftover bytes are refused as well as a short string. The output parameters are written only
    // after this check.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return LocalBlock::Invalid;
    *pConsumed = kCountBytes + nCount;
    *pMessage = strMessage;
    return LocalBlock::Complete;
}

bool WriteLocalMessage(QLocalSocket *pSocket, const QString &strMessage, int nTimeoutMs)
{
    if (!pSocket || pSocket->state() != QLocalSocket::ConnectedState)
        return false;
    const QByteArray baBlock = MakeLocalBlock(strMessage);
    if (pSocket->write(baBlock) != baBlock.size())
        return false;
    QDeadlineTimer deadline(nTimeoutMs);
    while (pSocket->bytesToWrite() > 0) {
        if (deadline.hasExpired() || !pSocket->waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    return true;
}

QString ReadLocalMessage(QLocalSocket *pSocket, bool *pComplete, int nTimeoutMs)
{
    *pComplete = false;
    if (!pSocket || pSocket->state() != QLocalSocket::ConnectedState)
        return QString();
    QDeadlineTimer deadline(nTimeoutMs);
    for (;;) {
        // Peek, so that bytes of a following block stay on the socket.
        const QByteArray baBuffered = pSocket->peek(pSocket->bytesAvailable());
        qsizetype nConsumed = 0;
        QString strMessage;
        const LocalBlock result = ParseLocalBlock(baBuffered, &nConsumed, &strMessage);
        if (result == LocalBlock::Complete) {
            pSocket->skip(nConsumed);
            *pComplete = true;
            return strMessage;
        }
        if (result == LocalBlock::Invalid)
            return QString();
        // Reached only after parsing, so a block that has already arrived is returned without
        // waiting.
        if (deadline.hasExpired() || !pSocket->waitForReadyRead(int(deadline.remainingTime())))
            return QString();
    }
}

#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

// The two drag formats of the profile and patch editors. Both travel in a
// CInternalMimeData (so only this program's running drag is read) with these
// bytes as the format's data.
//
// "image/gd-profile": a QDataStream (default version, big-endian) with the
// profile's name and then its file path, each a QString (a 32-bit byte
// length, all bits set for a null string, then UTF-16 code units).
// "image/gd-channel": a QDataStream (version Qt_4_8, big-endian) with the
// icon shown while dragging (a QPixmap: a 32-bit marker, 1 then a PNG file
// or 0 for none) and the channel type (a 32-bit int).
inline const QString kProfileDragFormat = QStringLiteral("image/gd-profile");
inline const QString kChannelDragFormat = QStringLiteral("image/gd-channel");

QByteArray WriteProfileDrag(const QString &strName, const QString &strPath);
// False, outputs untouched, for bytes that do not hold both strings.
bool ReadProfileDrag(const QByteArray &bytes, QString &strName, QString &strPath);

QByteArray WriteChannelDrag(const QPixmap &icon, int nType);
// False, outputs untouched, for short or broken bytes and for a type
// outside the 35 channel types (0 to 34).
bool ReadChannelDrag(const QByteArray &bytes, QPixmap &icon, int &nType);

#pragma once

#include <QByteArray>
#include <QString>

// The software update's signature check. The update server publishes a
// detached signature of the installer, made with the release key; the
// program carries no key of its own but reads the public key's PEM file
// named in DeviceIo.ini. Only ECDSA on P-256 and RSA of 3072 bits or more
// are accepted.

// Whether strKeyPath holds such a public key; pWhy says why not.
bool IsUsableUpdateKey(const QString &strKeyPath, QString *pWhy = nullptr);

// Whether baSignature is a valid SHA-256 signature of the file's bytes under
// the key at strKeyPath. The file is read in pieces, never whole.
bool VerifyUpdateSignature(const QString &strFilePath, const QByteArray &baSignature, const QString &strKeyPath,
                           QString *pWhy = nullptr);

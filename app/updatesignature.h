#pragma once

#include <QByteArray>
#include <QString>

// The software update's signature check. The update server publishes a
// signed manifest beside the installer (CUpdateManifest), made with the
// release key; the program carries no key of its own but reads the public
// key's PEM file named in DeviceIo.ini. Only ECDSA on P-256 and RSA of 3072
// bits or more are accepted.

// Whether strKeyPath holds such a public key; pWhy says why not.
bool IsUsableUpdateKey(const QString &strKeyPath, QString *pWhy = nullptr);

// Whether baSignature is a valid SHA-256 signature of baData under the key
// at strKeyPath.
bool VerifySignedBytes(const QByteArray &baData, const QByteArray &baSignature, const QString &strKeyPath,
                       QString *pWhy = nullptr);

enum class EUpdateCheck
{
    Verified,
    NotVerified,
    NotNewer
};

// Checks a downloaded installer against its manifest: the manifest is signed
// under the key, names the file's SHA-256 (the file is read in pieces, never
// whole), and its release number is above nOwnRelease. NotNewer only for an
// otherwise verified manifest.
EUpdateCheck CheckUpdate(const QString &strFilePath, const QByteArray &baManifest, const QString &strKeyPath,
                         int nOwnRelease, QString *pWhy = nullptr);

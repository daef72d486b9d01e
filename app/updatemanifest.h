#pragma once

#include <QByteArray>
#include <QString>

// What the update server's "<installer>.sig" holds: a small text that names
// the installer by its SHA-256 and a release number, signed as a whole with
// the release key. Signing the installer alone would let a server hand out
// any older signed release; the release number lets the program refuse one
// that is not newer than itself.
//
//   release=10400
//   sha256=<64 hex digits>
//   signature=<base64 of the signature of the two lines above, newlines included>
//
// The release number of version a.b.c is a * 10000 + b * 100 + c.
class CUpdateManifest
{
public:
    static constexpr qsizetype kMaxBytes = 4096;
    static constexpr int kMaxSignatureBytes = 1024;

    // The two signed lines, as scripts/sign-update writes them.
    static QByteArray SignedPart(int nRelease, const QByteArray &baSha256);
    // a.b.c as a release number.
    static int ReleaseNumber(int nMajor, int nMinor, int nPatch);

    // Reads a manifest; false with pWhy set when it is not exactly one.
    bool Parse(const QByteArray &baText, QString *pWhy = nullptr);

    int nRelease = 0;
    // 32 bytes.
    QByteArray baSha256;
    // The bytes the signature covers.
    QByteArray baSigned;
    QByteArray baSignature;
};

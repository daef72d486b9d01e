#pragma once

// Project files for tests, made without our writer. A source is a
// hand-written XML text in which a level attribute may be written as "@"
// followed by decimal bytes (SLvl="@ 255 0 128"); ExpandLevels replaces it
// by the compressed level text. EncodeProject then stores the text in a
// storage mode the way the container lays it out: 2 hex of UTF-16 LE with
// byte-order mark, 3 qCompress of the same bytes, 1 the document's bytes
// shifted by the test constant (UTF-16 when the text holds level data, which
// UTF-8 cannot carry; else the UTF-8 text as written).

#include <QByteArray>
#include <QString>

class CShow;

QString ReadSource(const QString &strPath); // a UTF-8 text file
QString ExpandLevels(const QString &strSource);
QByteArray EncodeProject(const QString &strText, int nMode);
// Opens bytes as a project file named strPath; the path as Open left it.
QString OpenBytes(CShow &show, const QByteArray &bytes, const QString &strPath);
// Saves into a buffer; empty when Save failed.
QByteArray SaveBytes(CShow &show);
// The document text of a saved project (compressed mode).
QString SavedText(const QByteArray &bytes);

#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file so that it is either complete or not replaced at all: the
// writer fills a QSaveFile, every write and the flush are checked before the
// commit, and any failure cancels the save and leaves the old file as it was.
// The writer answers false when it failed itself. On failure pError (when
// given) receives a text for the user.
using SaveFileWriter = std::function<bool(QIODevice *pDevice)>;

bool SaveFileChecked(const QString &strPath, const SaveFileWriter &writer, QString *pError = nullptr);

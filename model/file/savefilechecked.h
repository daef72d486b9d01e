#pragma once

#include <QString>

#include <functional>

class CSaveFileTarget;
class QIODevice;

// Writes a file so that it is either complete or not replaced at all: the
// writer fills a QSaveFile, every write and the flush are checked before the
// commit, and any failure cancels the save and leaves the old file as it was.
// The writer answers false when it failed itself. On failure pError (when
// given) receives a text for the user.
//
// Every file the program saves goes through here: a full disk must never
// turn a show or a profile into an empty file that was reported as saved.
using SaveFileWriter = std::function<bool(QIODevice *pDevice)>;

bool SaveFileChecked(const QString &strPath, const SaveFileWriter &writer, QString *pError = nullptr);

// True when the folder that would hold strFilePath exists but refuses a new
// file (read-only for this user): a save there fails whatever the file is.
bool IsSaveFolderReadOnly(const QString &strFilePath);

// The same on a target the caller made (tests hand in one that fails).
bool SaveFileChecked(CSaveFileTarget &target, const SaveFileWriter &writer, QString *pError = nullptr);

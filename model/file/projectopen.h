#pragma once

#include <QString>

#include "filecheck/checkedfile.h"

class CShow;
class CShowFile;
class QIODevice;

// Why a project could not be opened, in the user's words (the file's name
// or path; the ceiling in MB for the too-large text).
inline constexpr int kTextOpenMissing = 410;
inline constexpr int kTextOpenNotRegular = 411;
inline constexpr int kTextOpenTooLarge = 412;
inline constexpr int kTextOpenUnreadable = 413;
inline constexpr int kTextOpenEmpty = 414;
inline constexpr int kTextOpenNotProject = 415;
inline constexpr int kTextOpenDamaged = 416;

// What opening a project file did.
enum class EProjectOpen
{
    Opened,
    Empty,           // no byte in the file
    NotProject,      // readable, but none of our documents
    Damaged,         // one of our documents that cannot be used
    TooManyUniverses // needs more universes than this run has
};

// Loads a project from the open device into the show (CShow::Open). The
// file is read and checked before the show is touched: the message of a
// file that cannot be read and the universe question come while the
// current show still stands. From the clear to the host's RefreshAllViews
// nothing waits, so no window ever paints a freed fixture, scene or
// profile; a load that fails half-way is cleared and the windows rebuilt
// before its message waits. strPath is emptied unless the project opened.
EProjectOpen OpenProjectFile(CShow &show, QIODevice &device, QString &strPath);

// The universe count a read document's patch needs: 0 without fixtures,
// and 0 when a fixture names a universe no file may name (that load fails
// as damaged, which is said rather than asked about).
int NeededUniverseCount(CShowFile &file);

// Why the checked reader refused a project file, for the user.
QString ProjectRefusalText(const QString &strPath, CCheckedFile::ERefusal eWhy);

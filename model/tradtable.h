#pragma once

#include <QString>
#include <QStringList>

// Numbered user-interface texts. Line n of the current language's table is
// text n; an empty or missing line falls back to the English table. Tables
// are loaded on demand and at most once each.
void SetTradFolder(const QString &strFolder);
void SetLanguage(int nIndex);
int GetLanguage();
QString GetTradString(int n);
// Text n of language nLanguage with the same English fallback, loading that
// table once; the current language stays as it is.
QString GetTradStringIn(int nLanguage, int n);
QString GetLanguageName(int n);
void LoadTradFile(const QString &strPath, QStringList &list);

// The resource folder the program loads its tables from.
inline constexpr const char *kTradResourceFolder = ":/GDProject/Resources/";
// Number of languages with a table of their own.
inline constexpr int kTradLanguageCount = 12;

// Art-Net beside other programs on one computer.
// "Art-Net could not open UDP port %1 on %2: %3" (port, address, the system's reason).
inline constexpr int kTextArtNetOpenFailed = 386;
// "Another Art-Net program uses UDP port %1 on this computer. ..." (port).
inline constexpr int kTextArtNetPortHeld = 387;
// Tabrino's settings page: the feedback of a wrong lock text. Tabrino reads
// the same tables (it links no model code: remote/tabrinotexts.h repeats the
// number, and its test holds the two equal).
inline constexpr int kTextWrongPassword = 388;
// First use: the live board's window buttons and universe counts.
inline constexpr int kTextMinimize = 389;
inline constexpr int kTextRestoreDown = 390;
inline constexpr int kTextMaximize = 391;
inline constexpr int kTextUniverseCountOne = 392;
inline constexpr int kTextUniverseCountMany = 393;
// Hardening of the window layer: hand-over, downloads, updates.
inline constexpr int kTextProjectNotOpened = 394;
inline constexpr int kTextDownloadStalled = 395;
inline constexpr int kTextUpdateNotNewer = 396;

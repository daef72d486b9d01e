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

// Hardening of the window layer: hand-over, downloads, updates.
inline constexpr int kTextProjectNotOpened = 386;
inline constexpr int kTextDownloadStalled = 387;
inline constexpr int kTextUpdateNotNewer = 388;

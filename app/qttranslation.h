#pragma once

#include <QLocale>
#include <QString>
#include <memory>

class QTranslator;

// Qt's own texts (standard buttons, the file dialog) and the windows' tr()
// texts in the user-interface language: at most one "qtbase_<code>" and one
// "glimdeck_<code>" translation are installed at a time, and English
// installs none. A language without a Qt translation file keeps Qt's English
// texts; that is not an error. Dates, month and day names follow the same
// language through the default locale.
class CQtTranslation
{
public:
    // strFolder: where the qtbase_*.qm files are; empty for Qt's own
    // translations folder. strOwnFolder: where the glimdeck_*.qm files are;
    // empty for the ones compiled into the program.
    explicit CQtTranslation(const QString &strFolder = QString(), const QString &strOwnFolder = QString());
    ~CQtTranslation();
    CQtTranslation(const CQtTranslation &) = delete;
    CQtTranslation &operator=(const CQtTranslation &) = delete;

    // Replaces the installed translation by the one of the language index
    // (0 English ... 11 Japanese) and makes the language's locale the
    // default one. True when Qt's translation is installed afterwards.
    bool Apply(int nLanguage);
    // True when the program's own translation of the language is installed.
    bool HasOwnTranslation() const { return m_pOwnTranslator != nullptr; }
    // The Qt locale code of a language index ("de", "pt_BR", ...), empty for
    // English and unknown indexes.
    static QString LocaleCode(int nLanguage);

private:
    void Remove();

    QString m_strFolder;
    QString m_strOwnFolder;
    // The default locale before the first language was applied, given back
    // at the end.
    QLocale m_initialLocale;
    int m_nLanguage = 0;
    bool m_bApplied = false;
    std::unique_ptr<QTranslator> m_pTranslator;
    std::unique_ptr<QTranslator> m_pOwnTranslator;
};

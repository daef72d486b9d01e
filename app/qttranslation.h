#pragma once

#include <QString>
#include <memory>

class QTranslator;

// Qt's own texts (standard buttons, the file dialog) in the user-interface
// language: at most one "qtbase_<code>" translation is installed at a time,
// and English installs none. A language without a Qt translation file keeps
// Qt's English texts; that is not an error.
class CQtTranslation
{
public:
    // strFolder: where the qtbase_*.qm files are; empty for Qt's own
    // translations folder.
    explicit CQtTranslation(const QString &strFolder = QString());
    ~CQtTranslation();
    CQtTranslation(const CQtTranslation &) = delete;
    CQtTranslation &operator=(const CQtTranslation &) = delete;

    // Replaces the installed translation by the one of the language index
    // (0 English ... 11 Japanese). True when a translation is installed
    // afterwards.
    bool Apply(int nLanguage);
    // The Qt locale code of a language index ("de", "pt_BR", ...), empty for
    // English and unknown indexes.
    static QString LocaleCode(int nLanguage);

private:
    void Remove();

    QString m_strFolder;
    int m_nLanguage = 0;
    std::unique_ptr<QTranslator> m_pTranslator;
};

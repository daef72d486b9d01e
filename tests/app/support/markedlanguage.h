#pragma once

#include <QString>
#include <QTemporaryDir>

// A second language whose every text is the English one behind a mark, so a
// test sees which texts were fetched again after a language change. Install
// after the main window is built (it points the tables at its own folder);
// the marked table is read the first time the language is chosen in the
// process.
class CMarkedLanguage
{
public:
    static constexpr int kIndex = 1;

    CMarkedLanguage();
    void Install() const;
    // Text n as the marked language reads it.
    static QString Text(int n);

private:
    QTemporaryDir m_folder;
};

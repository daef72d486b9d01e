#include "app/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "model/tradtable.h"

namespace {

// In the order of the translation tables.
const char *const kLocaleCodes[kTradLanguageCount] = {
    "", "fr", "de", "nl", "es", "it", "pt_BR", "cs", "zh_CN", "zh_TW", "ko", "ja",
};

// A translator of a file, installed; null when the file is missing or Qt
// refuses it.
std::unique_ptr<QTranslator> Install(const QString &strName, const QString &strFolder)
{
    auto pTranslator = std::make_unique<QTranslator>();
    if (!pTranslator->load(strName, strFolder) || !QCoreApplication::installTranslator(pTranslator.get()))
        return nullptr;
    return pTranslator;
}

} // namespace

CQtTranslation::CQtTranslation(const QString &strFolder, const QString &strOwnFolder)
    : m_strFolder(strFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : strFolder)
    , m_strOwnFolder(strOwnFolder.isEmpty() ? QStringLiteral(":/GDProject/Translations") : strOwnFolder)
    , m_initialLocale(QLocale())
{}

CQtTranslation::~CQtTranslation()
{
    Remove();
    if (m_bApplied)
        QLocale::setDefault(m_initialLocale);
}

QString CQtTranslation::LocaleCode(int nLanguage)
{
    if (nLanguage < 0 || nLanguage >= kTradLanguageCount)
        return QString();
    return QString::fromLatin1(kLocaleCodes[nLanguage]);
}

bool CQtTranslation::Apply(int nLanguage)
{
    if (m_bApplied && nLanguage == m_nLanguage)
        return m_pTranslator != nullptr;
    Remove();
    m_nLanguage = nLanguage;
    m_bApplied = true;
    const QString strCode = LocaleCode(nLanguage);
    // Calendars, month and day names read the default locale. English keeps
    // an English system's own formats; under another language it is US
    // English.
    if (!strCode.isEmpty())
        QLocale::setDefault(QLocale(strCode));
    else if (m_initialLocale.language() == QLocale::English || m_initialLocale.language() == QLocale::C)
        QLocale::setDefault(m_initialLocale);
    else
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (strCode.isEmpty())
        return false;
    m_pOwnTranslator = Install(QStringLiteral("glimdeck_") + strCode, m_strOwnFolder);
    m_pTranslator = Install(QStringLiteral("qtbase_") + strCode, m_strFolder);
    return m_pTranslator != nullptr;
}

void CQtTranslation::Remove()
{
    for (std::unique_ptr<QTranslator> *pSlot : {&m_pTranslator, &m_pOwnTranslator}) {
        if (*pSlot)
            QCoreApplication::removeTranslator(pSlot->get());
        pSlot->reset();
    }
}

#include "app/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "model/tradtable.h"

namespace {

// In the order of the translation tables.
const char *const kLocaleCodes[kTradLanguageCount] = {
    "", "fr", "de", "nl", "es", "it", "pt_BR", "cs", "zh_CN", "zh_TW", "ko", "ja",
};

} // namespace

CQtTranslation::CQtTranslation(const QString &strFolder)
    : m_strFolder(strFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : strFolder)
{}

CQtTranslation::~CQtTranslation()
{
    Remove();
}

QString CQtTranslation::LocaleCode(int nLanguage)
{
    if (nLanguage < 0 || nLanguage >= kTradLanguageCount)
        return QString();
    return QString::fromLatin1(kLocaleCodes[nLanguage]);
}

bool CQtTranslation::Apply(int nLanguage)
{
    if (m_pTranslator && nLanguage == m_nLanguage)
        return true;
    Remove();
    m_nLanguage = nLanguage;
    const QString strCode = LocaleCode(nLanguage);
    if (strCode.isEmpty())
        return false;
    auto pTranslator = std::make_unique<QTranslator>();
    if (!pTranslator->load(QStringLiteral("qtbase_") + strCode, m_strFolder))
        return false;
    if (!QCoreApplication::installTranslator(pTranslator.get()))
        return false;
    m_pTranslator = std::move(pTranslator);
    return true;
}

void CQtTranslation::Remove()
{
    if (!m_pTranslator)
        return;
    QCoreApplication::removeTranslator(m_pTranslator.get());
    m_pTranslator.reset();
}

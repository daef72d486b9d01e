#include "widgets/editionname.h"

#include <QString>

#include "widgets/versiontext.h"

void ApplyEditionName(QString &strText)
{
    static const QString kProductName = QStringLiteral("Glim Deck");
    static const QString kPrefix = QStringLiteral("GD");
    // "GD" is the short form of the product name: a text that spells the
    // name out keeps its other "GD"s (a model number may carry them).
    if (strText.contains(kProductName, Qt::CaseSensitive))
        strText.replace(kProductName, ProductName(), Qt::CaseSensitive);
    else if (strText.contains(kPrefix, Qt::CaseSensitive))
        strText.replace(kPrefix, ProductName(), Qt::CaseSensitive);
}

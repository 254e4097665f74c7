/*
 * Collects up to two parts in a list and joins them last, so no separator stands beside a missing
 * part.
 */
#include "app/ui/widgets/recipecards/searchtexts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

QString searchMetaLine(const AppLocalizations &catalogue, const QString &cookbookId, const RecipeSummary &recipe, const QHash<QString, QString> &cookbookNames)
{
    QStringList parts;
    if (cookbookNames.size() >= 2) {
        // An id without an entry leaves the name out, and the times and servings still show.
        if (const auto name = cookbookNames.constFind(cookbookId); name != cookbookNames.cend()) {
            parts.append(*name);
        }
    }
    if (QString meta = recipeMetaLine(catalogue, recipe); !meta.isEmpty()) {
        parts.append(std::move(meta));
    }
    return parts.join(u" \u00B7 "_s);
}

} // namespace bw

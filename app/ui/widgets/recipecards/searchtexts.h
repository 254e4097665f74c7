#pragma once

#include "app/ui/widgets/recipecards/recipecardtexts.h"

#include <QHash>
#include <QString>

namespace bw {

class AppLocalizations;

// A search result row's meta line: the recipe's cookbook name, only when the library holds two or more
// cookbooks and one of them is the recipe's, then the card meta line (total time and servings), those
// present joined by " · ". cookbookNames maps every cookbook's id to its name.
[[nodiscard]] QString searchMetaLine(
    const AppLocalizations &catalogue, const QString &cookbookId, const RecipeSummary &recipe, const QHash<QString, QString> &cookbookNames);

} // namespace bw

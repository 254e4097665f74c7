#pragma once

#include "app/ui/screens/recipe/libraryenums.h"

#include <QString>

namespace bw {

class AppLocalizations;

// The recipe list of one course or category under its shown name:
// "/recipes?cookbook=starter&course=main&title=Main%20Dish". Every value is encoded as a URI component,
// so an id or a name holding "&", "=" or "#" cannot break the query.
[[nodiscard]] QString browseEntryRoute(const QString &cookbookId, BrowseMode mode, const QString &entryId, const QString &name);

// The recipes without a course or without a category: "/recipes/uncategorized?cookbook=starter&type=course".
[[nodiscard]] QString uncategorizedRoute(const QString &cookbookId, BrowseMode mode);

// A browse card's count: the plain number on wide windows, the catalogue's recipe count ("No recipes",
// "1 recipe", "5 recipes") on narrower ones.
[[nodiscard]] QString browseCardCount(const AppLocalizations &catalogue, int count, bool wide);

} // namespace bw

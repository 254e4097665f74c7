#pragma once

#include "app/database/daos/recipedao.h"
#include "app/database/daos/recipelistpages.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/recipes.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace bw {

class TaxonomyTranslator;

// One tile of a browse section: a course or a category with the name it is shown under.
struct BrowseEntry
{
    QString id;
    QString name;
    QString emoji;

    friend bool operator==(const BrowseEntry &, const BrowseEntry &) = default;
};

// How many of a cookbook's recipes carry each course and each category id, compared exactly, from
// the counts of the recipes' course and category texts. A category text is split at every ","; its
// empty parts are skipped, the others are not trimmed, and an id named twice counts twice. Besides:
// all the recipes, and those whose course text or category text is missing or empty.
struct BrowseCounts
{
    QHash<QString, int> courses;
    QHash<QString, int> categories;
    int total = 0;
    int withoutCourse = 0;
    int withoutCategory = 0;
};

[[nodiscard]] BrowseCounts browseCounts(const QList<RecipeTaxonomyCount> &groups);

// The nine built-in courses in their order, named in the catalogue's language, then the custom ones.
[[nodiscard]] QList<BrowseEntry> courseEntries(const TaxonomyTranslator &translator, const QList<CustomCourse> &custom);
// The 17 built-in categories likewise, then the custom ones.
[[nodiscard]] QList<BrowseEntry> categoryEntries(const TaxonomyTranslator &translator, const QList<CustomCategory> &custom);

// Orders a section: entries with recipes before those without, more recipes first, and otherwise by
// the shown name in UTF-16 code-unit order (upper case before lower case).
void sortBrowseEntries(QList<BrowseEntry> &entries, const QHash<QString, int> &counts);

// The texts that name a course: a built-in course's id, or its English name in any letter case, or
// one of the custom ids exactly as stored. Nothing and "" name none.
[[nodiscard]] TaxonomyNames courseNames(const QSet<QString> &customCourseIds);
// Likewise for the categories; any id of a category text names a category by this rule.
[[nodiscard]] TaxonomyNames categoryNames(const QSet<QString> &customCategoryIds);

// What the uncategorised screen lists: in course mode the recipes without a recognised course, in
// category mode those with neither a recognised course nor a recognised category.
[[nodiscard]] UnrecognisedTaxonomy uncategorizedTaxonomy(bool courseMode, const QSet<QString> &customCourseIds, const QSet<QString> &customCategoryIds);

} // namespace bw

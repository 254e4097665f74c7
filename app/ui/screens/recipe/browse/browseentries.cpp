/*
 * Builds the tiles of the browse screens and the rules for what counts as a recognised course or
 * category. Grouped recipe counts become totals per id, entry lists are made from the built-in and
 * custom taxonomy, and the sort joins the two through the entry id. The names functions feed the
 * uncategorised list instead.
 */
#include "app/ui/screens/recipe/browse/browseentries.h"

#include "app/data/categorydata.h"

#include <algorithm>

namespace bw {

BrowseCounts browseCounts(const QList<RecipeTaxonomyCount> &groups)
{
    BrowseCounts counts;
    for (const RecipeTaxonomyCount &group : groups) {
        const int count = int(group.count);
        counts.total += count;
        if (group.courseId && !group.courseId->isEmpty()) {
            counts.courses[*group.courseId] += count;
        } else {
            counts.withoutCourse += count;
        }
        if (group.categoryId && !group.categoryId->isEmpty()) {
            // A group of 3 recipes with the text "a,,b,a" adds 6 to a and 3 to b, but only 3 to
            // the total, so category counts may sum to more than the total. A text of commas alone
            // adds to no category and not to withoutCategory either.
            for (const QString &part : group.categoryId->split(u',', Qt::SkipEmptyParts)) {
                counts.categories[part] += count;
            }
        } else {
            counts.withoutCategory += count;
        }
    }
    return counts;
}

QList<BrowseEntry> courseEntries(const TaxonomyTranslator &translator, const QList<CustomCourse> &custom)
{
    QList<BrowseEntry> entries;
    for (const Course &course : CourseData::courses()) {
        entries.append({ course.id.toString(), translator.translateCourse(course.name.toString()), course.emoji.toString() });
    }
    // Custom names are shown as stored, without translation.
    for (const CustomCourse &course : custom) {
        entries.append({ course.id(), course.name(), course.emoji() });
    }
    return entries;
}

QList<BrowseEntry> categoryEntries(const TaxonomyTranslator &translator, const QList<CustomCategory> &custom)
{
    QList<BrowseEntry> entries;
    for (const BuiltInCategory &category : CategoryData::categories()) {
        entries.append({ category.id.toString(), translator.translateCategory(category.name.toString()), category.emoji.toString() });
    }
    for (const CustomCategory &category : custom) {
        entries.append({ category.id(), category.name(), category.emoji() });
    }
    return entries;
}

void sortBrowseEntries(QList<BrowseEntry> &entries, const QHash<QString, int> &counts)
{
    std::stable_sort(entries.begin(), entries.end(), [&counts](const BrowseEntry &x, const BrowseEntry &y) {
        // An id missing from the counts reads as 0 and is not inserted. Counts of 0, 5 and 2 come
        // out as 5, 2, 0.
        const int cx = counts.value(x.id);
        const int cy = counts.value(y.id);
        if ((cx > 0) != (cy > 0)) {
            return cx > 0;
        }
        if (cx != cy) {
            return cx > cy;
        }
        // Entries equal in count and name keep their incoming order, so a built-in one stays ahead
        // of a custom one.
        return x.name < y.name;
    });
}

namespace {

template<typename Items>
TaxonomyNames namesOf(const Items &items, const QSet<QString> &custom)
{
    TaxonomyNames names;
    for (const auto &item : items) {
        names.folded.append(item.id.toString());
        names.folded.append(item.name.toString().toLower());
    }
    names.exact = QStringList(custom.cbegin(), custom.cend());
    // A QSet iterates in no fixed order; sorting gives equal sets equal lists.
    names.exact.sort();
    return names;
}

} // namespace

TaxonomyNames courseNames(const QSet<QString> &customCourseIds)
{
    return namesOf(CourseData::courses(), customCourseIds);
}

TaxonomyNames categoryNames(const QSet<QString> &customCategoryIds)
{
    return namesOf(CategoryData::categories(), customCategoryIds);
}

UnrecognisedTaxonomy uncategorizedTaxonomy(bool courseMode, const QSet<QString> &customCourseIds, const QSet<QString> &customCategoryIds)
{
    // An empty categories value means categories play no part, which differs from a list that
    // recognises none.
    return { .courses = courseNames(customCourseIds), .categories = courseMode ? std::nullopt : std::optional(categoryNames(customCategoryIds)) };
}

} // namespace bw

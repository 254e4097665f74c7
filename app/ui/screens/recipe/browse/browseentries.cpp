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
        const int cx = counts.value(x.id);
        const int cy = counts.value(y.id);
        if ((cx > 0) != (cy > 0)) {
            return cx > 0;
        }
        if (cx != cy) {
            return cx > cy;
        }
        return x.name < y.name;
    });
}

namespace {

template<typename Items>
bool namesBuiltIn(const Items &items, const QString &lowered)
{
    return std::any_of(items.begin(), items.end(), [&lowered](const auto &item) { return item.id == lowered || item.name.toString().toLower() == lowered; });
}

} // namespace

bool matchesCourse(const std::optional<QString> &courseId, const QSet<QString> &customCourseIds)
{
    if (!courseId || courseId->isEmpty()) {
        return false;
    }
    return namesBuiltIn(CourseData::courses(), courseId->toLower()) || customCourseIds.contains(*courseId);
}

bool matchesCategory(const std::optional<QString> &categoryIds, const QSet<QString> &customCategoryIds)
{
    if (!categoryIds || categoryIds->isEmpty()) {
        return false;
    }
    const QStringList parts = categoryIds->split(u',', Qt::SkipEmptyParts);
    return std::any_of(parts.cbegin(), parts.cend(), [&customCategoryIds](const QString &part) {
        return namesBuiltIn(CategoryData::categories(), part.toLower()) || customCategoryIds.contains(part);
    });
}

QList<Recipe> uncategorizedRecipes(const QList<Recipe> &recipes, bool courseMode, const QSet<QString> &customCourseIds, const QSet<QString> &customCategoryIds)
{
    QList<Recipe> listed;
    for (const Recipe &recipe : recipes) {
        if (matchesCourse(recipe.courseId(), customCourseIds)) {
            continue;
        }
        if (!courseMode && matchesCategory(recipe.categoryId(), customCategoryIds)) {
            continue;
        }
        listed.append(recipe);
    }
    return listed;
}

} // namespace bw

#pragma once

#include "app/database/tables/customtaxonomy.h"

#include <QList>
#include <QString>

#include <optional>

namespace bw {

class Executor;

// The data access of the user's own courses and recipe categories, over the executor of one job.
// Every read is one query; there are no watched lists, the screens reload after their own writes.
// Edits and removals are recorded for the sync; new rows are known to it by their creation time.
class CustomTaxonomyDao
{
public:
    explicit CustomTaxonomyDao(Executor &executor) : m_executor(executor)
    {
    }

    // The cookbook's rows by name, in SQLite's byte order (Zucchini before apple).
    [[nodiscard]] QList<CustomCategory> getCustomCategories(const QString &cookbookId);
    [[nodiscard]] QList<CustomCourse> getCustomCourses(const QString &cookbookId);

    // The rows not deleted of every cookbook, in row order.
    [[nodiscard]] QList<CustomCategory> getAllLiveCustomCategories();
    [[nodiscard]] QList<CustomCourse> getAllLiveCustomCourses();

    [[nodiscard]] std::optional<CustomCategory> getCustomCategoryById(const QString &id);
    [[nodiscard]] std::optional<CustomCourse> getCustomCourseById(const QString &id);

    // Inserts the record (id, cookbookId and name required); fails on an existing id. Gives the new
    // row's row id.
    qint64 insertCustomCategory(const CustomCategoriesCompanion &record);
    qint64 insertCustomCourse(const CustomCoursesCompanion &record);

    // Writes the record's present fields into the row and records the edit for the sync, also when
    // there is no such row. One transaction.
    void updateCustomCategory(const QString &id, const CustomCategoriesCompanion &changes);
    void updateCustomCourse(const QString &id, const CustomCoursesCompanion &changes);

    // Deletes the row and records its removal for the sync, also when there is no such row. Recipes
    // that name it as their course or category keep the id. One transaction.
    void deleteCustomCategory(const QString &id);
    void deleteCustomCourse(const QString &id);

    // Whether the cookbook has one or more rows of exactly that name apart from letter case (full
    // Unicode case folding, so "ÉCLAIR" matches "éclair"). The name is not trimmed.
    [[nodiscard]] bool customCategoryNameExists(const QString &cookbookId, const QString &name);
    [[nodiscard]] bool customCourseNameExists(const QString &cookbookId, const QString &name);

private:
    Executor &m_executor;
};

} // namespace bw

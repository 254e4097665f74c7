/*
 * Stores custom categories and courses through templates that take the table type, while the
 * public methods pick the table and the journal entity that belong together. Each insert, update
 * and delete runs in one transaction with its journal call, so that a row change and its record
 * for the sync stand or fall together. Reads bypass the journal, and of them just the two that
 * list live rows across cookbooks look at deleted_at.
 */
#include "app/database/daos/customtaxonomydao.h"

#include "app/database/executor.h"
#include "app/database/syncjournal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

// The two tables have the same columns, so each operation is written once for both.
namespace {

template<typename TableT>
QList<typename TableT::Row> rowsOfCookbook(Executor &executor, const QString &cookbookId)
{
    return TableT::select(executor, u"WHERE cookbook_id = ? ORDER BY name ASC"_s, { cookbookId });
}

template<typename TableT>
std::optional<typename TableT::Row> rowById(Executor &executor, const QString &id)
{
    const QList<typename TableT::Row> rows = TableT::select(executor, u"WHERE id = ?"_s, { id });
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

// A new row is journalled as touched too: the sync otherwise finds it by its creation time alone, which
// a clock set back since the last sync puts before that sync, so the row would never be sent.
template<typename TableT>
qint64 insertRow(Executor &executor, QStringView entity, const typename TableT::Companion &record)
{
    return executor.transaction([&](Executor &) {
        TableT::insert(executor, record);
        // Taken before touch, which may insert a row of its own and so change SQLite's last row
        // id.
        const qint64 rowId = executor.lastInsertRowId();
        // The first test asks whether the field was set, the second whether it holds a value; the
        // dereference below needs both.
        if (record.id.isPresent() && record.id.get()) {
            SyncJournal::touch(executor, entity, *record.id.get());
        }
        return rowId;
    });
}

template<typename TableT>
void updateRow(Executor &executor, QStringView entity, const QString &id, const typename TableT::Companion &changes)
{
    // Fields absent from the changes keep their columns. The touch names the id given by the
    // caller, not one read back from the table.
    executor.transaction([&](Executor &) {
        TableT::update(executor, changes, u"id = ?"_s, { id });
        SyncJournal::touch(executor, entity, id);
    });
}

template<typename TableT>
void deleteRow(Executor &executor, QStringView entity, const QString &id)
{
    executor.transaction([&](Executor &) {
        // The table name comes from the table type and is joined into the text because SQL cannot
        // bind it; the id is bound as a parameter.
        executor.execute(u"DELETE FROM "_s % TableT::name() % u" WHERE id = ?"_s, { id });
        SyncJournal::recordDeletion(executor, entity, id);
    });
}

// SQLite's lower() folds only A to Z, so the names are compared here, folded in full.
template<typename TableT>
bool nameExists(Executor &executor, const QString &cookbookId, const QString &name)
{
    // With lower(), "ÉTÉ" would become "ÉtÉ" and "Été" would stay "Été", so they would differ;
    // folded here, both are "été". The wanted name is folded once and each row's name during the
    // search.
    const QString folded = name.toCaseFolded();
    const QList<ResultRow> rows = executor.select(u"SELECT name FROM "_s % TableT::name() % u" WHERE cookbook_id = ?"_s, { cookbookId });
    // The search stops at the first match, and a cookbook without rows gives false.
    return std::any_of(rows.cbegin(), rows.cend(), [&folded](const ResultRow &row) { return row.value(u"name").toText().toCaseFolded() == folded; });
}

} // namespace

QList<CustomCategory> CustomTaxonomyDao::getCustomCategories(const QString &cookbookId)
{
    return rowsOfCookbook<CustomCategoriesTable>(m_executor, cookbookId);
}

QList<CustomCourse> CustomTaxonomyDao::getCustomCourses(const QString &cookbookId)
{
    return rowsOfCookbook<CustomCoursesTable>(m_executor, cookbookId);
}

QList<CustomCategory> CustomTaxonomyDao::getAllLiveCustomCategories()
{
    // Covers all cookbooks at once, so the rows of different cookbooks can be mixed in the result.
    return CustomCategoriesTable::select(m_executor, u"WHERE deleted_at IS NULL ORDER BY rowid"_s);
}

QList<CustomCourse> CustomTaxonomyDao::getAllLiveCustomCourses()
{
    return CustomCoursesTable::select(m_executor, u"WHERE deleted_at IS NULL ORDER BY rowid"_s);
}

std::optional<CustomCategory> CustomTaxonomyDao::getCustomCategoryById(const QString &id)
{
    return rowById<CustomCategoriesTable>(m_executor, id);
}

std::optional<CustomCourse> CustomTaxonomyDao::getCustomCourseById(const QString &id)
{
    return rowById<CustomCoursesTable>(m_executor, id);
}

qint64 CustomTaxonomyDao::insertCustomCategory(const CustomCategoriesCompanion &record)
{
    // The table type and the entity have to name the same table. The entity is a plain string
    // view, so the compiler accepts a mismatched pair, and the change would be journalled under
    // the other table.
    return insertRow<CustomCategoriesTable>(m_executor, JournalEntity::customCategories, record);
}

qint64 CustomTaxonomyDao::insertCustomCourse(const CustomCoursesCompanion &record)
{
    return insertRow<CustomCoursesTable>(m_executor, JournalEntity::customCourses, record);
}

void CustomTaxonomyDao::updateCustomCategory(const QString &id, const CustomCategoriesCompanion &changes)
{
    updateRow<CustomCategoriesTable>(m_executor, JournalEntity::customCategories, id, changes);
}

void CustomTaxonomyDao::updateCustomCourse(const QString &id, const CustomCoursesCompanion &changes)
{
    updateRow<CustomCoursesTable>(m_executor, JournalEntity::customCourses, id, changes);
}

void CustomTaxonomyDao::deleteCustomCategory(const QString &id)
{
    deleteRow<CustomCategoriesTable>(m_executor, JournalEntity::customCategories, id);
}

void CustomTaxonomyDao::deleteCustomCourse(const QString &id)
{
    deleteRow<CustomCoursesTable>(m_executor, JournalEntity::customCourses, id);
}

bool CustomTaxonomyDao::customCategoryNameExists(const QString &cookbookId, const QString &name)
{
    // No row is left out of the comparison, so a caller that checks a name while renaming a
    // category also finds that category's own present name.
    return nameExists<CustomCategoriesTable>(m_executor, cookbookId, name);
}

bool CustomTaxonomyDao::customCourseNameExists(const QString &cookbookId, const QString &name)
{
    return nameExists<CustomCoursesTable>(m_executor, cookbookId, name);
}

} // namespace bw

#pragma once

#include "app/database/tables/cookbooks.h"

#include <QList>
#include <QString>

#include <optional>

namespace bw {

class AppDatabase;
// Only named in the watch* declarations; their callers include watchedquery.h.
template<typename T>
class WatchedQuery;
class Executor;

// The data access of cookbooks, over the executor of one job. The lists hold every row: cookbooks
// another account shares, community cookbooks and rows with deleted_at set alike; callers filter.
// Lists by name are in SQLite's byte order, so capitals sort before small letters.
class CookbookDao
{
public:
    explicit CookbookDao(Executor &executor) : m_executor(executor)
    {
    }

    [[nodiscard]] QList<Cookbook> getAllCookbooks();
    // getAllCookbooks, again after every change to cookbooks.
    [[nodiscard]] static WatchedQuery<QList<Cookbook>> watchAllCookbooks(AppDatabase &database);
    // The number of cookbooks (every row, as getAllCookbooks lists them), again after every change to
    // cookbooks.
    [[nodiscard]] qint64 getCookbookCount();
    [[nodiscard]] static WatchedQuery<qint64> watchCookbookCount(AppDatabase &database);

    [[nodiscard]] std::optional<Cookbook> getCookbookById(const QString &id);
    // Some cookbook, in no defined order, or none when there is no cookbook at all.
    [[nodiscard]] std::optional<Cookbook> getDefaultCookbook();

    // Inserts the record, stamped with the current time as its update time unless it carries one;
    // fails on an existing id. A pending deletion of its id is taken back. Gives the new row's row id.
    qint64 insertCookbook(const CookbooksCompanion &record);

    // Sets the name, description and image path (a null clears them) and stamps the update time. A
    // changed image path drops the server copy of the old image (image_server_path). Gives the
    // number of rows changed: 0 when there is no such cookbook.
    int updateCookbook(const QString &id, const QString &name, const std::optional<QString> &description, const std::optional<QString> &imagePath);

    // Deletes the cookbook with its custom categories and courses, and moves its recipes (those
    // already in the trash too) to the trash with the current time; the sync learns of it from
    // tombstones of the taxonomy rows and the cookbook, written even when there was no such row. A
    // cookbook another account shares is not the user's to delete on the server: it is removed
    // locally instead (removeSharedCookbookLocally). One transaction.
    void deleteCookbook(const QString &id);

    // Removes the cookbook, its recipes with their ingredients, steps, tags and outgoing links, and its
    // custom categories and courses, journaling nothing (as a change applied from the server). Links
    // of other recipes to the removed ones stay. No statement binds more than 500 recipe ids. One
    // transaction.
    void removeSharedCookbookLocally(const QString &id);

private:
    void deleteOwnCookbook(const QString &id);
    void removeRowsOfRecipes(const QStringList &recipeIds);

    Executor &m_executor;
};

} // namespace bw

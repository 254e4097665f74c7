#pragma once

#include "app/database/daos/recipedao.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>

#include <functional>

namespace bw {

class AppDatabase;

// The recipes of a library list for a view, handed over a page at a time: the first page is read when
// the filter is set, and each further page when the view scrolls near the end and asks for it
// (canFetchMore / fetchMore), so a library of 100,000 recipes never becomes one list in memory. Each
// page is one query through an index (RecipeDao::getRecipeListPage), on the database worker.
//
// After a committed change to the recipes, their ingredients or their tags the rows loaded so far are
// read again and the differences go out as row signals (removed, inserted, changed), never as a reset,
// so delegates and the scroll position stay. Setting another filter resets the list.
class RecipeListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        // The title as stored.
        TitleRole,
        // The course id as stored, or an empty text.
        CourseIdRole,
        // The image path as stored, or an empty text.
        ImagePathRole,
        IsFavoriteRole,
    };
    Q_ENUM(Role)

    static constexpr int pageSize = 50;

    // The database must outlive the model.
    explicit RecipeListModel(AppDatabase &database, QObject *parent = nullptr);

    [[nodiscard]] const RecipeListFilter &filter() const
    {
        return m_filter;
    }
    // Starts the list anew with the first page of the filter's recipes.
    void setFilter(const RecipeListFilter &filter);

    // The recipe of a loaded row.
    [[nodiscard]] const Recipe &recipeAt(int row) const
    {
        return m_rows.at(row);
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

    using ListRead = std::function<QList<Recipe>(Executor &)>;

Q_SIGNALS:
    // A read failed; the rows stay as they were, and the next change or fetch tries again.
    void failed(const QString &message);

private:
    void onTablesChanged(const QSet<QString> &tables);
    // Runs the read on the worker, clears the busy flag and hands the rows to apply; a read started
    // under an earlier filter is dropped, and a failure is reported.
    QCoro::Task<> readRows(quint64 generation, ListRead read, bool RecipeListModel::*busy, void (RecipeListModel::*apply)(QList<Recipe>));
    void appendPage(QList<Recipe> page);
    void replaceFirstPage(QList<Recipe> page);
    // Turns the loaded rows into next with row signals: the rows between the common head and tail
    // go and next's come in their place; rows kept in place whose recipe changed report a change.
    void applyRows(QList<Recipe> next);

    QPointer<AppDatabase> m_database;
    RecipeListFilter m_filter;
    QList<Recipe> m_rows;
    // Counts the filters set, so a read started under an earlier one is dropped.
    quint64 m_generation = 0;
    bool m_fetching = false;
    bool m_rereading = false;
    bool m_stale = false;
    bool m_exhausted = true;
};

} // namespace bw

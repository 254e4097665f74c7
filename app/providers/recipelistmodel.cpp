/*
 * Feeds a view with the recipes of one filter, page by page, and keeps the loaded rows in step
 * with the database. setFilter() and fetchMore() lead to a read of the next page and
 * onTablesChanged() to a read of the rows already loaded; both go through readRows(), which hands
 * the result to the member function it was given. The flags m_fetching and m_rereading allow one
 * read at a time. A change that arrives meanwhile sets m_stale and is served after a read that
 * succeeds.
 */
#include "app/providers/recipelistmodel.h"

#include "app/database/appdatabase.h"
#include "app/providers/observablestate.h"
#include "app/utils/diagnostics.h"

#include <algorithm>
#include <exception>
#include <functional>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The tables a library list reads: the recipes, and the ingredients and tags its filter may test.
const QSet<QString> &listedTables()
{
    static const QSet<QString> tables { RecipesTable::name(), IngredientsTable::name(), u"recipe_tags"_s };
    return tables;
}

// The reads, made outside the coroutines that await them.
RecipeListModel::ListRead pageRead(RecipeListFilter filter, std::optional<RecipeListCursor> after)
{
    // A page starts after the last loaded row, not at a row number, so rows added or removed
    // before it neither repeat nor skip a recipe. Without a cursor it is the first page.
    return [filter = std::move(filter), after = std::move(after)](
               Executor &executor) { return RecipeDao(executor).getRecipeListPage(filter, after, RecipeListModel::pageSize); };
}

// The loaded rows again: through the last one, so that a row added or removed before it moves the
// rows after it instead of pushing one out of the window.
RecipeListModel::ListRead loadedRead(RecipeListFilter filter, RecipeListCursor last)
{
    return [filter = std::move(filter), last = std::move(last)](Executor &executor) { return RecipeDao(executor).getRecipeListThrough(filter, last); };
}

} // namespace

RecipeListModel::RecipeListModel(AppDatabase &database, QObject *parent) : QAbstractListModel(parent), m_database(&database)
{
    connect(&database, &AppDatabase::tablesChanged, this, &RecipeListModel::onTablesChanged);
}

void RecipeListModel::setFilter(const RecipeListFilter &filter)
{
    beginResetModel();
    m_filter = filter;
    m_rows.clear();
    ++m_generation;
    // A read still running under the old filter is dropped and never clears its flag, so the flags
    // are cleared here; otherwise fetchMore() below would be refused.
    m_fetching = false;
    m_rereading = false;
    m_stale = false;
    m_exhausted = false;
    endResetModel();
    fetchMore();
}

int RecipeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecipeListModel::data(const QModelIndex &index, int role) const
{
    // The check also refuses a row beyond the loaded ones, which m_rows.at() must never get.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Recipe &recipe = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return recipe.id();
    case Qt::DisplayRole:
    case TitleRole:
        return recipe.title();
    case CourseIdRole:
        return recipe.courseId().value_or(QString());
    case ImagePathRole:
        return recipe.imagePath().value_or(QString());
    case IsFavoriteRole:
        return recipe.isFavorite();
    default:
        return {};
    }
}

QHash<int, QByteArray> RecipeListModel::roleNames() const
{
    return {
        { IdRole, "recipeId" },
        { TitleRole, "title" },
        { CourseIdRole, "courseId" },
        { ImagePathRole, "imagePath" },
        { IsFavoriteRole, "isFavorite" },
    };
}

bool RecipeListModel::canFetchMore(const QModelIndex &parent) const
{
    // m_exhausted starts as true, so a view cannot fetch anything before the first setFilter().
    // During a reread no page may be added, as the rows are about to be compared with the ones
    // read.
    return !parent.isValid() && !m_exhausted && !m_fetching && !m_rereading;
}

void RecipeListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent)) {
        return;
    }
    m_fetching = true;
    std::optional<RecipeListCursor> after;
    if (!m_rows.isEmpty()) {
        // The id goes along because two recipes may have the same title.
        after = RecipeListCursor { m_rows.last().title(), m_rows.last().id() };
    }
    readRows(m_generation, pageRead(m_filter, std::move(after)), &RecipeListModel::m_fetching, &RecipeListModel::appendPage);
}

void RecipeListModel::onTablesChanged(const QSet<QString> &tables)
{
    // Generation 0 means that no filter has been set, so there is no list to keep up to date.
    if (m_generation == 0 || !tables.intersects(listedTables())) {
        return;
    }
    // One read at a time, and a page being added first: the rows to read again are then all known.
    if (m_fetching || m_rereading) {
        m_stale = true;
        return;
    }
    m_stale = false;
    m_rereading = true;
    // Without rows there is no last one to read through, so the first page is read instead.
    if (m_rows.isEmpty()) {
        readRows(m_generation, pageRead(m_filter, std::nullopt), &RecipeListModel::m_rereading, &RecipeListModel::replaceFirstPage);
        return;
    }
    const RecipeListCursor last { m_rows.last().title(), m_rows.last().id() };
    readRows(m_generation, loadedRead(m_filter, last), &RecipeListModel::m_rereading, &RecipeListModel::applyRows);
}

QCoro::Task<> RecipeListModel::readRows(quint64 generation, ListRead read, bool RecipeListModel::*busy, void (RecipeListModel::*apply)(QList<Recipe>))
{
    QPointer<RecipeListModel> guard(this);
    if (!m_database) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        QList<Recipe> rows = co_await m_database->run(std::move(read));
        if (!guard || generation != m_generation) {
            co_return;
        }
        // The flag is cleared before the rows are applied: their signals may make a view ask for
        // the next page at once, which canFetchMore() would refuse while the flag is set.
        this->*busy = false;
        (this->*apply)(std::move(rows));
    } catch (...) {
        failure = std::current_exception();
    }
    // Tested again, since a slot called by the row signals may have deleted the model or set
    // another filter.
    if (!guard || generation != m_generation) {
        co_return;
    }
    if (failure) {
        this->*busy = false;
        const QString message = failureMessage(failure);
        diag(u"Recipes", u"Reading the recipe list failed: "_s % message);
        Q_EMIT failed(message);
        co_return;
    }
    if (m_stale) {
        // Naming all the listed tables gets past the table test. If a slot has already begun
        // another fetch, the call just sets m_stale again.
        onTablesChanged(listedTables());
    }
}

void RecipeListModel::appendPage(QList<Recipe> page)
{
    // A page that is not full is the last: 120 recipes come as 50, 50 and 20. With exactly 100, a
    // third, empty page tells the end.
    m_exhausted = page.size() < pageSize;
    if (!page.isEmpty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
        m_rows.append(std::move(page));
        endInsertRows();
    }
}

void RecipeListModel::replaceFirstPage(QList<Recipe> page)
{
    // Only a read of the first page can tell the end; one through the last row holds what was loaded.
    m_exhausted = page.size() < pageSize;
    applyRows(std::move(page));
}

void RecipeListModel::applyRows(QList<Recipe> next)
{
    const auto sameRecipe = [](const Recipe &a, const Recipe &b) { return a.id() == b.id(); };
    // With rows A B C D and next A X C D, head is 1 and tail is 2: row 1 is removed, then X is
    // inserted at row 1.
    qsizetype head = 0;
    while (head < m_rows.size() && head < next.size() && sameRecipe(m_rows.at(head), next.at(head))) {
        ++head;
    }
    qsizetype tail = 0;
    // Both lengths are reduced by head, so that no row counts for both ends: for A against A, head
    // is 1 and tail stays 0.
    while (tail < m_rows.size() - head && tail < next.size() - head && sameRecipe(m_rows.at(m_rows.size() - 1 - tail), next.at(next.size() - 1 - tail))) {
        ++tail;
    }
    // The rows kept in place: those of the head and of the tail.
    // Both lists have the same rows there once the middle is replaced, at the same positions.
    const auto reportChanges = [this, &next](qsizetype from, qsizetype to) {
        for (qsizetype row = from; row < to; ++row) {
            if (!(m_rows.at(row) == next.at(row))) {
                m_rows[row] = next.at(row);
                const QModelIndex changed = index(int(row));
                Q_EMIT dataChanged(changed, changed);
            }
        }
    };
    // The head has the same positions in both lists now; the tail has them only after the removal
    // and the insertion, so it is compared last.
    reportChanges(0, head);
    const qsizetype removedEnd = m_rows.size() - tail;
    if (removedEnd > head) {
        beginRemoveRows({}, int(head), int(removedEnd - 1));
        m_rows.remove(head, removedEnd - head);
        endRemoveRows();
    }
    const qsizetype insertedEnd = next.size() - tail;
    if (insertedEnd > head) {
        beginInsertRows({}, int(head), int(insertedEnd - 1));
        // After the removal m_rows holds just the head and the tail, and the new rows go between
        // them.
        m_rows = m_rows.first(head) + next.sliced(head, insertedEnd - head) + m_rows.sliced(head);
        endInsertRows();
    }
    reportChanges(insertedEnd, m_rows.size());
}

} // namespace bw

#include "moc_recipelistmodel.cpp"

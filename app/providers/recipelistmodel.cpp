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

using ListRead = std::function<QList<Recipe>(Executor &)>;

// The reads, made outside the coroutines that await them.
ListRead pageRead(RecipeListFilter filter, std::optional<RecipeListCursor> after)
{
    return [filter = std::move(filter), after = std::move(after)](
               Executor &executor) { return RecipeDao(executor).getRecipeListPage(filter, after, RecipeListModel::pageSize); };
}

// The loaded rows again: through the last one, so that a row added or removed before it moves the
// rows after it instead of pushing one out of the window; the first page when none is loaded.
ListRead loadedRead(RecipeListFilter filter, std::optional<RecipeListCursor> last)
{
    if (!last) {
        return pageRead(std::move(filter), std::nullopt);
    }
    return [filter = std::move(filter), last = std::move(*last)](Executor &executor) { return RecipeDao(executor).getRecipeListThrough(filter, last); };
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
        after = RecipeListCursor { m_rows.last().title(), m_rows.last().id() };
    }
    readNextPage(m_generation, std::move(after));
}

QCoro::Task<> RecipeListModel::readNextPage(quint64 generation, std::optional<RecipeListCursor> after)
{
    QPointer<RecipeListModel> guard(this);
    if (!m_database) {
        co_return;
    }
    try {
        QList<Recipe> page = co_await m_database->run(pageRead(m_filter, std::move(after)));
        if (!guard || generation != m_generation) {
            co_return;
        }
        m_fetching = false;
        m_exhausted = page.size() < pageSize;
        if (!page.isEmpty()) {
            beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
            m_rows.append(std::move(page));
            endInsertRows();
        }
    } catch (...) {
        if (guard && generation == m_generation) {
            m_fetching = false;
            const QString message = failureMessage(std::current_exception());
            diag(u"Recipes", u"Reading the recipe list failed: "_s % message);
            Q_EMIT failed(message);
        }
        co_return;
    }
    if (m_stale) {
        onTablesChanged(listedTables());
    }
}

void RecipeListModel::onTablesChanged(const QSet<QString> &tables)
{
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
    std::optional<RecipeListCursor> last;
    if (!m_rows.isEmpty()) {
        last = RecipeListCursor { m_rows.last().title(), m_rows.last().id() };
    }
    reread(m_generation, std::move(last));
}

QCoro::Task<> RecipeListModel::reread(quint64 generation, std::optional<RecipeListCursor> last)
{
    QPointer<RecipeListModel> guard(this);
    if (!m_database) {
        co_return;
    }
    try {
        const bool firstPage = !last.has_value();
        QList<Recipe> rows = co_await m_database->run(loadedRead(m_filter, std::move(last)));
        if (!guard || generation != m_generation) {
            co_return;
        }
        m_rereading = false;
        // Through the last row, the list holds what it held; only a first page can tell the end.
        if (firstPage) {
            m_exhausted = rows.size() < pageSize;
        }
        applyRows(std::move(rows));
    } catch (...) {
        if (guard && generation == m_generation) {
            m_rereading = false;
            const QString message = failureMessage(std::current_exception());
            diag(u"Recipes", u"Reading the recipe list again failed: "_s % message);
            Q_EMIT failed(message);
        }
        co_return;
    }
    if (m_stale) {
        onTablesChanged(listedTables());
    }
}

void RecipeListModel::applyRows(QList<Recipe> next)
{
    const auto sameRecipe = [](const Recipe &a, const Recipe &b) { return a.id() == b.id(); };
    qsizetype head = 0;
    while (head < m_rows.size() && head < next.size() && sameRecipe(m_rows.at(head), next.at(head))) {
        ++head;
    }
    qsizetype tail = 0;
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
        m_rows = m_rows.first(head) + next.sliced(head, insertedEnd - head) + m_rows.sliced(head);
        endInsertRows();
    }
    reportChanges(insertedEnd, m_rows.size());
}

} // namespace bw

#include "moc_recipelistmodel.cpp"

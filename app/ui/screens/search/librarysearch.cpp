#include "app/ui/screens/search/librarysearch.h"

#include "app/database/appdatabase.h"
#include "app/database/tables/ingredients.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/recipe/collections/reciperowroles.h"
#include "app/ui/screens/search/searchcomputation.h"
#include "app/ui/widgets/oneshottimers.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace bw {

const QList<Recipe> &SearchResultsModel::recipes() const
{
    return m_recipes;
}

void SearchResultsModel::setRecipes(QList<Recipe> recipes)
{
    const qsizetype before = m_recipes.size();
    beginResetModel();
    m_recipes = std::move(recipes);
    endResetModel();
    if (before != m_recipes.size()) {
        Q_EMIT countChanged();
    }
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_recipes.size());
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    return recipeRows::data(m_recipes.at(index.row()), role);
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const
{
    return recipeRows::roleNames();
}

QStringList SearchResultsModel::ids() const
{
    QStringList ids;
    ids.reserve(m_recipes.size());
    for (const Recipe &recipe : m_recipes) {
        ids.append(recipe.id());
    }
    return ids;
}

bool SearchResultsModel::isFavorite(const QString &recipeId) const
{
    for (const Recipe &recipe : m_recipes) {
        if (recipe.id() == recipeId) {
            return recipe.isFavorite();
        }
    }
    return false;
}

LibrarySearch::LibrarySearch(OneShotTimers &timers, std::function<QDateTime()> now, QObject *parent) : QObject(parent), m_timers(timers), m_now(std::move(now))
{
    connect(&m_query, &SearchQuery::textChanged, this, [this] { restart(false); });
}

LibrarySearch::~LibrarySearch() = default;

SearchQuery *LibrarySearch::query()
{
    return &m_query;
}

SearchResultsModel *LibrarySearch::results()
{
    return &m_results;
}

LibrarySearch::Status LibrarySearch::status() const
{
    return m_status;
}

const QString &LibrarySearch::errorText() const
{
    return m_errorText;
}

AppDatabase *LibrarySearch::database() const
{
    return m_database;
}

const QString &LibrarySearch::selectedCookbookId() const
{
    return m_selectedCookbookId;
}

void LibrarySearch::setDatabase(AppDatabase *database)
{
    if (database != m_database) {
        disconnect(m_databaseChanges);
        m_database = database;
        forgetIndex();
        if (database != nullptr) {
            m_databaseChanges = connect(database, &AppDatabase::tablesChanged, this, [this](const QSet<QString> &tables) {
                if (tables.contains(RecipesTable::name()) || tables.contains(IngredientsTable::name())) {
                    forgetIndex();
                }
            });
        }
        restart(false);
    }
}

void LibrarySearch::forgetIndex()
{
    m_index.reset();
    ++m_indexChanges;
}

void LibrarySearch::setSelectedCookbookId(const QString &cookbookId)
{
    if (cookbookId != m_selectedCookbookId) {
        m_selectedCookbookId = cookbookId;
        restart(false);
    }
}

void LibrarySearch::refresh()
{
    restart(true);
}

void LibrarySearch::restart(bool keepShown)
{
    // Whatever runs now belongs to an older generation and will be dropped when it comes back.
    ++m_generation;
    if (searchText(m_query.text()).isEmpty()) {
        m_results.setRecipes({});
        setStatus(Status::Data);
        Q_EMIT resultsReplaced();
        return;
    }
    if (!keepShown || m_status == Status::Error) {
        setStatus(Status::Loading);
    }
    // The waits cannot be cancelled: one that a later change overtook finds its generation gone and
    // reads nothing, so only the wait after the last change reads.
    m_timers.after(std::chrono::milliseconds(waitMilliseconds), this, [this, generation = m_generation] {
        if (generation == m_generation) {
            compute(generation);
        }
    });
}

QCoro::Task<> LibrarySearch::compute(int generation)
{
    QPointer<LibrarySearch> guard(this);
    QPointer<AppDatabase> database = m_database;
    const QString query = m_query.text();
    const QString selectedCookbookId = m_selectedCookbookId;
    const QDateTime now = m_now();
    std::shared_ptr<const SearchIndex> index = m_index;
    const int indexChanges = m_indexChanges;
    QList<Recipe> found;
    std::exception_ptr failure;
    try {
        if (!database) {
            throw std::runtime_error("No database");
        }
        if (!index) {
            QCoro::Task<SearchRows> reading = database->run([](Executor &executor) { return readSearchRows(executor); });
            SearchRows rows = co_await reading;
            if (!guard || generation != m_generation) {
                co_return;
            }
            QFuture<std::shared_ptr<const SearchIndex>> folding
                = QtConcurrent::run([rows = std::move(rows), now]() mutable { return std::make_shared<const SearchIndex>(std::move(rows), now); });
            index = co_await folding;
            if (!guard) {
                co_return;
            }
            if (indexChanges == m_indexChanges) {
                m_index = index;
            }
            if (generation != m_generation) {
                co_return;
            }
        }
        QFuture<QList<Recipe>> computing = QtConcurrent::run([index, query, selectedCookbookId] { return searchResults(*index, query, selectedCookbookId); });
        found = co_await computing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard || generation != m_generation) {
        co_return;
    }
    if (failure) {
        setStatus(Status::Error, failureMessage(failure));
        co_return;
    }
    m_results.setRecipes(std::move(found));
    setStatus(Status::Data);
    Q_EMIT resultsReplaced();
}

void LibrarySearch::setStatus(Status status, QString errorText)
{
    if (status != m_status || errorText != m_errorText) {
        m_status = status;
        m_errorText = std::move(errorText);
        Q_EMIT statusChanged();
    }
}

} // namespace bw

#include "moc_librarysearch.cpp"

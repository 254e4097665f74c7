/*
 * Runs the library search and presents its result as rows. A change of query, cookbook or
 * database, or a refresh, goes through restart(), which raises the generation and, for a query
 * with text, sets a timer that leads to compute(). That coroutine first lets catchUp() read
 * database changes if the counts of changes heard and read differ, then searches on the thread
 * pool and hands the list to the model. Members are touched on the object's own thread; the pool
 * gets copies and a shared pointer to the index. After each wait the coroutines check that the
 * object still exists before using its members.
 */
#include "app/ui/screens/search/librarysearch.h"

#include "app/database/appdatabase.h"
#include "app/database/tables/ingredients.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/recipe/collections/reciperowroles.h"
#include "app/ui/widgets/oneshottimers.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <stdexcept>

namespace bw {

SearchResultsModel::~SearchResultsModel() = default;

const SearchResultList &SearchResultsModel::list() const
{
    return m_list;
}

void SearchResultsModel::setList(SearchResultList list, const QDateTime &now)
{
    const qsizetype before = m_list.size();
    beginResetModel();
    m_list = std::move(list);
    m_now = now;
    // Records are built from both the row and m_now, so all are dropped with the old list.
    // Clearing before resizing leaves an empty slot per row, which recipe() fills on demand.
    m_records.clear();
    m_records.resize(std::size_t(m_list.size()));
    endResetModel();
    // Sent after the reset, so a listener reads the new count. Replacing three rows by three
    // others resets the model but sends no countChanged.
    if (before != m_list.size()) {
        Q_EMIT countChanged();
    }
}

// The row must be in range, as nothing is checked here. The reference holds until the next
// setList(), which destroys the records.
const Recipe &SearchResultsModel::recipe(int row) const
{
    std::unique_ptr<const Recipe> &record = m_records[std::size_t(row)];
    if (!record) {
        record = std::make_unique<const Recipe>(searchRowToRecipe(m_list.row(row), m_now));
    }
    return *record;
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.size());
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    // Turns away indexes that are out of range, have a parent or belong to another model, before
    // recipe() uses the row unchecked.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    return recipeRows::data(recipe(index.row()), role);
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const
{
    return recipeRows::roleNames();
}

QStringList SearchResultsModel::ids() const
{
    QStringList ids;
    ids.reserve(m_list.size());
    for (qsizetype row = 0; row < m_list.size(); ++row) {
        ids.append(m_list.row(row).id);
    }
    return ids;
}

bool SearchResultsModel::isFavorite(const QString &recipeId) const
{
    for (qsizetype row = 0; row < m_list.size(); ++row) {
        if (m_list.row(row).id == recipeId) {
            return m_list.row(row).isFavorite;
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
        // Another library: its index starts with a read of the whole of it.
        m_index = database != nullptr ? std::make_shared<KeptSearchIndex>() : nullptr;
        // Makes the counts differ, so the next search or prepare() reads even if no change is ever
        // reported. With 4 changes heard, 3 count as read.
        m_changesRead = m_changesHeard - 1;
        if (database != nullptr) {
            // A change is only counted here. The rows shown stay as they are until something calls
            // restart().
            m_databaseChanges = connect(database, &AppDatabase::tablesChanged, this, [this](const QSet<QString> &tables) {
                if (tables.contains(RecipesTable::name()) || tables.contains(IngredientsTable::name())) {
                    ++m_changesHeard;
                }
            });
        }
        restart(false);
    }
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
    // A query of nothing but spaces counts as empty too: the list is cleared at once, with no wait
    // and no need for a database.
    if (searchText(m_query.text()).isEmpty()) {
        m_results.setList({}, m_now());
        setStatus(Status::Data);
        Q_EMIT resultsReplaced();
        return;
    }
    // After an error there is no valid list to keep showing, so even a refresh goes through
    // Loading, which also clears the error text.
    if (!keepShown || m_status == Status::Error) {
        setStatus(Status::Loading);
    }
    // The waits cannot be cancelled: one that a later change overtook finds its generation gone and
    // reads nothing, so only the wait after the last change reads.
    m_timers.after(std::chrono::milliseconds(waitMilliseconds), this, [this, generation = m_generation] {
        // Typing at 0 ms and again at 100 ms makes generations 1 and 2. The first wait ends at 180
        // ms, finds 2 and does nothing; the second ends at 280 ms and searches.
        if (generation == m_generation) {
            compute(generation);
        }
    });
}

void LibrarySearch::prepare()
{
    if (m_database && m_index && m_changesHeard != m_changesRead && !m_preparing) {
        prepareIndex();
    }
}

QCoro::Task<> LibrarySearch::catchUp(AppDatabase *database, std::shared_ptr<KeptSearchIndex> index)
{
    QPointer<LibrarySearch> guard(this);
    // Taken before reading starts. If 5 changes were heard by now and a sixth arrives during the
    // read, 5 is noted as read, so the next search reads again.
    const int changes = m_changesHeard;
    // Queued after the jobs whose changes were heard of, so it reads what they wrote. A whole library
    // is read a piece a job, so that the jobs sent meanwhile (a screen's first page) run between them.
    const QPointer<AppDatabase> alive(database);
    for (bool done = false; !done;) {
        // Checked before each piece, since the database may be destroyed while the previous one is
        // awaited.
        if (!alive) {
            throw std::runtime_error("No database");
        }
        // The job holds its own share of the index, which therefore outlives a change of database
        // during the read.
        QCoro::Task<bool> reading = alive->run([index](Executor &executor) { return index->catchUpPart(executor); });
        done = co_await reading;
    }
    // If setDatabase() has put another index in place meanwhile, this read says nothing about it,
    // and the new library must still count as unread.
    if (guard && index == m_index) {
        m_changesRead = changes;
    }
}

QCoro::Task<> LibrarySearch::prepareIndex()
{
    QPointer<LibrarySearch> guard(this);
    // Set before the first wait, so a second prepare() in the meantime starts nothing.
    m_preparing = true;
    const std::shared_ptr<KeptSearchIndex> index = m_index;
    try {
        co_await catchUp(m_database, index);
        // Taken in on the pool, so that the first search finds the index made.
        QFuture<void> takingIn = QtConcurrent::run([index] { index->takeInReads(); });
        co_await takingIn;
    } catch (...) {
        // The search that follows reads again and shows the failure.
    }
    // Reached after a failure as well, so a later prepare() can try again.
    if (guard) {
        m_preparing = false;
    }
}

QCoro::Task<> LibrarySearch::compute(int generation)
{
    QPointer<LibrarySearch> guard(this);
    QPointer<AppDatabase> database = m_database;
    // The inputs are copied before the first wait, so the whole computation works on one
    // consistent set whatever changes meanwhile.
    const QString query = m_query.text();
    const QString selectedCookbookId = m_selectedCookbookId;
    std::shared_ptr<KeptSearchIndex> index = m_index;
    SearchResultList found;
    std::exception_ptr failure;
    try {
        // The index outlives a destroyed database, so both are tested. A missing one takes the
        // same way to the Error status as a failed read.
        if (!database || !index) {
            throw std::runtime_error("No database");
        }
        if (m_changesHeard != m_changesRead) {
            co_await catchUp(database, index);
            if (!guard || generation != m_generation) {
                co_return;
            }
        }
        QFuture<SearchResultList> computing = QtConcurrent::run([index, query, selectedCookbookId] { return index->search(query, selectedCookbookId); });
        found = co_await computing;
    } catch (...) {
        // Only kept for now: a failure of an overtaken computation must be dropped like its
        // result, which the generation check below decides.
        failure = std::current_exception();
    }
    // The guard comes first, because m_generation may not be read once the object is gone.
    if (!guard || generation != m_generation) {
        co_return;
    }
    if (failure) {
        setStatus(Status::Error, failureMessage(failure));
        co_return;
    }
    // The list goes in before the status, so whoever reacts to Data finds the new rows. After a
    // refresh the status was Data all along and statusChanged stays silent; resultsReplaced is
    // still sent.
    m_results.setList(std::move(found), m_now());
    setStatus(Status::Data);
    Q_EMIT resultsReplaced();
}

// One signal serves both properties, so it is sent when either differs. Leaving out the text
// clears an earlier message.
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

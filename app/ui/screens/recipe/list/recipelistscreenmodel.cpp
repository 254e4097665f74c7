#include "app/ui/screens/recipe/list/recipelistscreenmodel.h"

#include "app/database/appdatabase.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/utils/diagnostics.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace bw {

namespace {

std::optional<QString> optionalId(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

RecipeListOrder orderOf(RecipeSortMode mode)
{
    switch (mode) {
    case RecipeSortMode::AToZ:
        return RecipeListOrder::TitleAscending;
    case RecipeSortMode::ZToA:
        return RecipeListOrder::TitleDescending;
    case RecipeSortMode::Newest:
        return RecipeListOrder::NewestFirst;
    case RecipeSortMode::Oldest:
        return RecipeListOrder::OldestFirst;
    case RecipeSortMode::Rating:
        return RecipeListOrder::BestRatedFirst;
    case RecipeSortMode::Quickest:
        return RecipeListOrder::QuickestFirst;
    case RecipeSortMode::Favorites:
        return RecipeListOrder::FavoritesFirst;
    }
    return RecipeListOrder::TitleAscending;
}

// The tables whose changes may change the list: the recipes, and the tags its filter tests.
const QSet<QString> &listedTables()
{
    static const QSet<QString> tables { RecipesTable::name(), u"recipe_tags"_s };
    return tables;
}

// A page's worth of rows or more: whole pages, so that the next read starts where a page ends.
int wholePages(int rows)
{
    const int pages = (std::max(rows, 1) + RecipeListScreenModel::pageSize - 1) / RecipeListScreenModel::pageSize;
    return pages * RecipeListScreenModel::pageSize;
}

} // namespace

RecipeListScreenModel::RecipeListScreenModel(DatabaseProviders &databases, CookbookSelection &selection, QObject *parent)
    : RecipeListScreenModel(databases, &selection, parent)
{
}

RecipeListScreenModel::RecipeListScreenModel(DatabaseProviders &databases, CookbookSelection *selection, QObject *parent)
    : QAbstractListModel(parent), m_databases(databases), m_selection(selection)
{
    // Every change of the rows' number goes through these.
    const auto rowsChanged = [this] {
        ++m_rowsVersion;
        Q_EMIT countChanged();
    };
    connect(this, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(this, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(&m_databases.database(), &AppDatabase::tablesChanged, this, &RecipeListScreenModel::onTablesChanged);
    if (m_selection) {
        // The selected cookbook is watched, and repaired when it vanishes, from the list's first showing.
        (void)m_selection->selectedCookbook();
        connect(m_selection, &CookbookSelection::selectedIdChanged, this, [this] {
            if (m_cookbookId.isEmpty()) {
                follow();
                Q_EMIT sourceChanged();
            }
        });
    }
    // The list is read once the parameters are set, on the next turn of the loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_started) {
                follow();
            }
        },
        Qt::QueuedConnection);
}

RecipeListScreenModel::~RecipeListScreenModel()
{
#if defined(__GLIBC__)
    // The screen's pages, delegates and images are freed as it closes, but glibc keeps freed memory for
    // the next allocations and the process would stay as large as it was with the list open. Once the
    // screen's items have gone too (they go after their model, on the next turns of the event loop), the
    // free memory goes back to the system: a few milliseconds, once per closed screen.
    if (auto *application = QCoreApplication::instance()) {
        QTimer::singleShot(500, application, [] { malloc_trim(0); });
    }
#endif
}

const QString &RecipeListScreenModel::cookbookId() const
{
    return m_cookbookId;
}

void RecipeListScreenModel::setCookbookId(const QString &cookbookId)
{
    if (cookbookId != m_cookbookId) {
        m_cookbookId = cookbookId;
        follow();
        Q_EMIT sourceChanged();
    }
}

const QString &RecipeListScreenModel::courseId() const
{
    return m_courseId;
}

void RecipeListScreenModel::setCourseId(const QString &courseId)
{
    if (courseId != m_courseId) {
        m_courseId = courseId;
        follow();
        Q_EMIT sourceChanged();
    }
}

const QString &RecipeListScreenModel::categoryId() const
{
    return m_categoryId;
}

void RecipeListScreenModel::setCategoryId(const QString &categoryId)
{
    if (categoryId != m_categoryId) {
        m_categoryId = categoryId;
        follow();
        Q_EMIT sourceChanged();
    }
}

QString RecipeListScreenModel::effectiveCookbookId() const
{
    if (!m_cookbookId.isEmpty()) {
        return m_cookbookId;
    }
    const QString selected = m_selection ? m_selection->selectedId() : QString();
    return selected.isEmpty() ? u"starter"_s : selected;
}

const QString &RecipeListScreenModel::searchText() const
{
    return m_search;
}

void RecipeListScreenModel::setSearchText(const QString &text)
{
    const QString lower = text.toLower();
    if (lower != m_search) {
        m_search = lower;
        requery();
        Q_EMIT filterChanged();
    }
}

RecipeSortMode RecipeListScreenModel::sortMode() const
{
    return m_sortMode;
}

void RecipeListScreenModel::setSortMode(RecipeSortMode mode)
{
    if (mode != m_sortMode) {
        m_sortMode = mode;
        requery();
        Q_EMIT filterChanged();
    }
}

QStringList RecipeListScreenModel::selectedTagIds() const
{
    QStringList ids(m_tags.cbegin(), m_tags.cend());
    ids.sort();
    return ids;
}

void RecipeListScreenModel::setSelectedTagIds(const QStringList &tagIds)
{
    const QSet<QString> tags(tagIds.cbegin(), tagIds.cend());
    if (tags != m_tags) {
        m_tags = tags;
        requery();
        Q_EMIT filterChanged();
    }
}

void RecipeListScreenModel::toggleTag(const QString &tagId)
{
    QSet<QString> tags = m_tags;
    if (!tags.remove(tagId)) {
        tags.insert(tagId);
    }
    setSelectedTagIds(QStringList(tags.cbegin(), tags.cend()));
}

void RecipeListScreenModel::clearTags()
{
    setSelectedTagIds({});
}

void RecipeListScreenModel::setScope(const Scope &scope)
{
    if (!(scope == m_scope)) {
        m_scope = scope;
        requery();
    }
}

void RecipeListScreenModel::leaveOut(const QString &recipeId)
{
    if (m_leftOut.contains(recipeId)) {
        return;
    }
    m_leftOut.append(recipeId);
    m_query.excludedIds = m_leftOut;
    if (const int row = loadedRow(recipeId); row >= 0) {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row - m_start);
        --m_count;
        endRemoveRows();
    }
    // A read under way may still bring the row, and one not loaded leaves its place: the read again
    // puts the rows where the list has them.
    m_stale = m_started;
    schedule();
}

void RecipeListScreenModel::takeBack(const QString &recipeId)
{
    if (m_leftOut.removeAll(recipeId) > 0) {
        m_query.excludedIds = m_leftOut;
        m_stale = m_started;
        schedule();
    }
}

bool RecipeListScreenModel::isFiltered() const
{
    return !m_search.isEmpty() || !m_tags.isEmpty();
}

bool RecipeListScreenModel::isLoading() const
{
    return !m_hasPage && !hasFailed();
}

bool RecipeListScreenModel::isCounted() const
{
    return m_counted;
}

bool RecipeListScreenModel::hasFailed() const
{
    return !m_error.isEmpty();
}

QString RecipeListScreenModel::errorText() const
{
    return m_error;
}

const RecipePageQuery &RecipeListScreenModel::query() const
{
    return m_query;
}

int RecipeListScreenModel::loadedFrom() const
{
    return m_start;
}

QStringList RecipeListScreenModel::loadedIds() const
{
    QStringList ids;
    ids.reserve(m_rows.size());
    for (const ListedRecipe &row : m_rows) {
        ids.append(row.recipe.id());
    }
    return ids;
}

bool RecipeListScreenModel::isWhollyLoaded() const
{
    return m_counted && m_start == 0 && m_rows.size() == m_count;
}

const Recipe *RecipeListScreenModel::loadedRecipe(const QString &recipeId) const
{
    const int row = loadedRow(recipeId);
    return row < 0 ? nullptr : &m_rows.at(row - m_start).recipe;
}

int RecipeListScreenModel::loadedRow(const QString &recipeId) const
{
    for (qsizetype at = 0; at < m_rows.size(); ++at) {
        if (m_rows.at(at).recipe.id() == recipeId) {
            return m_start + int(at);
        }
    }
    return -1;
}

std::optional<QString> RecipeListScreenModel::loadedId(int row) const
{
    if (row < m_start || row >= m_start + m_rows.size()) {
        return std::nullopt;
    }
    return m_rows.at(row - m_start).recipe.id();
}

quint64 RecipeListScreenModel::rowsVersion() const
{
    return m_rowsVersion;
}

int RecipeListScreenModel::firstShownRow() const
{
    return m_firstShown;
}

void RecipeListScreenModel::setFirstShownRow(int row)
{
    m_firstShown = std::max(row, 0);
}

void RecipeListScreenModel::prefetch(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, m_count - 1);
    for (int row = first; row <= last; ++row) {
        if (!loadedId(row)) {
            // Asking for the ends is enough: the read covers what lies between.
            (void)data(index(row), RecipeIdRole);
            (void)data(index(last), RecipeIdRole);
            return;
        }
    }
}

int RecipeListScreenModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant RecipeListScreenModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const int row = index.row();
    // The views ask for their own roles (a model tester for the display role, say, does not scroll).
    m_askedFar = m_askedFar || (row >= pageSize && role >= Qt::UserRole);
    if (row >= m_start && row < m_start + m_rows.size()) {
        return recipeRows::data(m_rows.at(row - m_start).recipe, role);
    }
    // A placeholder: its page is read, and the row tells of its recipe once it has come.
    m_wantedFirst = m_wantedFirst < 0 ? row : std::min(m_wantedFirst, row);
    m_wantedLast = std::max(m_wantedLast, row);
    m_lastWanted = row;
    schedule();
    return {};
}

QHash<int, QByteArray> RecipeListScreenModel::roleNames() const
{
    return recipeRows::roleNames();
}

void RecipeListScreenModel::follow()
{
    m_started = true;
    m_hasPage = false;
    m_resetsNext = true;
    requery();
    Q_EMIT statusChanged();
}

void RecipeListScreenModel::requery()
{
    if (!m_started) {
        return;
    }
    QStringList tags(m_tags.cbegin(), m_tags.cend());
    tags.sort();
    m_query = RecipePageQuery { .cookbookId = m_scope.everyCookbook ? QString() : effectiveCookbookId(),
        .courseId = optionalId(m_courseId),
        .categoryId = optionalId(m_categoryId),
        .text = m_search,
        .tagIds = tags,
        .favoritesOnly = m_scope.favoritesOnly,
        .unrecognised = m_scope.unrecognised,
        .excludedIds = m_leftOut,
        .order = m_scope.order.value_or(orderOf(m_sortMode)) };
    ++m_generation;
    m_wantsFirstPage = true;
    m_stale = false;
    m_wantedFirst = m_wantedLast = m_lastWanted = -1;
    schedule();
}

void RecipeListScreenModel::onTablesChanged(const QSet<QString> &tables)
{
    if (m_started && tables.intersects(listedTables())) {
        m_stale = true;
        schedule();
    }
}

void RecipeListScreenModel::schedule() const
{
    if (m_pumpQueued) {
        return;
    }
    m_pumpQueued = true;
    auto *self = const_cast<RecipeListScreenModel *>(this);
    QMetaObject::invokeMethod(
        self, [self] { self->pump(); }, Qt::QueuedConnection);
}

void RecipeListScreenModel::pump()
{
    m_pumpQueued = false;
    if (m_reading || !m_started) {
        return;
    }
    const RecipePageQuery query = m_query;
    if (m_wantsFirstPage) {
        m_wantsFirstPage = false;
        // Without a text or tags an index counts the list in a few milliseconds, and the first page comes
        // with its count; a search's count reads every recipe of the cookbook, so it follows apart.
        struct FirstPage
        {
            QList<ListedRecipe> rows;
            std::optional<int> count;
        };
        const bool countsAlong = query.text.isEmpty() && query.tagIds.isEmpty();
        read<FirstPage>(
            [query, countsAlong](Executor &executor) {
                RecipeListPages pages(executor);
                FirstPage first { .rows = pages.page(query, std::nullopt, RecipeListPages::Direction::Forward, pageSize), .count = std::nullopt };
                if (countsAlong && first.rows.size() == pageSize) {
                    first.count = int(pages.count(query));
                }
                return first;
            },
            [this](FirstPage first) {
                applyFirstPage(std::move(first.rows));
                if (first.count) {
                    countWith(*first.count);
                }
            });
        return;
    }
    if (m_stale) {
        m_stale = false;
        // Where the first loaded row's key now stands, and as many rows from it as are loaded.
        struct Reread
        {
            int count = 0;
            int start = 0;
            QList<ListedRecipe> rows;
        };
        const std::optional<SqlValues> first = m_rows.isEmpty() || !m_hasPage ? std::nullopt : std::optional(m_rows.first().key);
        const int length = wholePages(int(m_rows.size()));
        read<Reread>(
            [query, first, length](Executor &executor) {
                RecipeListPages pages(executor);
                Reread reread { .count = int(pages.count(query)), .start = 0, .rows = {} };
                if (first) {
                    reread.start = int(pages.countBefore(query, *first));
                }
                reread.rows = pages.page(query, first, RecipeListPages::Direction::Forward, length, true);
                return reread;
            },
            [this](Reread reread) { applyReread(reread.count, reread.start, std::move(reread.rows)); });
        return;
    }
    if (m_hasPage && !m_counted) {
        read<qint64>([query](Executor &executor) { return RecipeListPages(executor).count(query); }, [this](qint64 count) { countWith(int(count)); });
        return;
    }
    if (m_hasPage && m_lastWanted >= 0) {
        readWanted();
    }
}

template<typename Result>
QCoro::Task<> RecipeListScreenModel::read(std::function<Result(Executor &)> job, std::function<void(Result)> apply)
{
    QPointer<RecipeListScreenModel> guard(this);
    const quint64 generation = m_generation;
    m_reading = true;
    std::optional<Result> result;
    std::exception_ptr failure;
    try {
        result = co_await m_databases.database().run(std::move(job));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    m_reading = false;
    if (generation == m_generation) {
        if (failure) {
            fail(failureMessage(failure));
        } else {
            const bool failedBefore = hasFailed();
            m_error.clear();
            apply(std::move(*result));
            if (failedBefore) {
                Q_EMIT statusChanged();
            }
        }
    }
    schedule();
}

void RecipeListScreenModel::readWanted()
{
    // The rows a view asked for, or, when they lie far apart (the view moved on meanwhile), the page
    // of the last one.
    int first = std::clamp(m_wantedFirst, 0, std::max(m_count - 1, 0));
    int last = std::clamp(m_wantedLast, 0, std::max(m_count - 1, 0));
    const int asked = std::clamp(m_lastWanted, 0, std::max(m_count - 1, 0));
    const int askedFirst = first;
    const int askedLast = last;
    m_wantedFirst = m_wantedLast = m_lastWanted = -1;
    if (m_count == 0) {
        return;
    }
    if (last - first >= 3 * pageSize) {
        first = asked - asked % pageSize;
        last = std::min(first + pageSize - 1, m_count - 1);
    }
    const int end = m_start + int(m_rows.size());
    // Skip what is loaded already.
    if (first >= m_start && first < end) {
        first = end;
    }
    if (last >= m_start && last < end) {
        last = m_start - 1;
    }
    // Rows asked for but not read now are asked again of the views, which ask for those they still show.
    const auto askAgain = [this, askedFirst, askedLast] { placeholdersChanged(askedFirst, askedLast); };
    if (first > last) {
        return;
    }
    const RecipePageQuery query = m_query;
    const int count = m_count;
    using Direction = RecipeListPages::Direction;
    std::function<QList<ListedRecipe>(Executor &)> job;
    int from = first;
    const int reach = 2 * pageSize;
    if (!m_rows.isEmpty() && first >= end && first - end <= reach) {
        // On after the loaded rows, from the last one's key.
        from = end;
        job = [query, key = m_rows.last().key, limit = wholePages(last - end + 1)](
                  Executor &executor) { return RecipeListPages(executor).page(query, key, Direction::Forward, limit); };
    } else if (!m_rows.isEmpty() && last < m_start && m_start - last <= reach) {
        // Back before the loaded rows, from the first one's key.
        const int limit = std::min(wholePages(m_start - first), m_start);
        from = m_start - limit;
        job = [query, key = m_rows.first().key, limit](Executor &executor) { return RecipeListPages(executor).page(query, key, Direction::Backward, limit); };
    } else {
        // A place far from the loaded rows: read at its place, from the nearer end of the list.
        from = first - first % pageSize;
        job = [query, from, limit = wholePages(last - from + 1), count](
                  Executor &executor) { return RecipeListPages(executor).pageAt(query, from, limit, count); };
    }
    read<QList<ListedRecipe>>(std::move(job), [this, from, first, last, askAgain](QList<ListedRecipe> rows) {
        fill(from, std::move(rows));
        trim(first, last);
        askAgain();
    });
}

void RecipeListScreenModel::countWith(int count)
{
    const bool countedBefore = m_counted;
    m_counted = true;
    setCount(count);
    if (!countedBefore) {
        Q_EMIT statusChanged();
    }
}

void RecipeListScreenModel::applyFirstPage(QList<ListedRecipe> rows)
{
    const bool loadingBefore = isLoading();
    const bool countedBefore = m_counted;
    m_hasPage = true;
    // A list shorter than a page is counted by its first page.
    m_counted = rows.size() < pageSize;
    // Rows replaced in place keep the views' delegates, which costs a search far less than making them
    // anew. A view scrolled down first loses the rows above the first one it shows, so that its
    // delegates stand at the top of the list when the new page takes their place: it shows the page's
    // first rows where it stood, without a jump. A view that does not tell where it stands and may be
    // past the first page would, as the rows after its delegates shrink to a page and then come back
    // counted, make a delegate for every row from the page down to where it stands: a reset brings
    // the views back to the top.
    if (m_resetsNext || (m_firstShown < 0 && (m_start != 0 || m_askedFar))) {
        m_resetsNext = false;
        m_askedFar = false;
        // The views go back to the top.
        m_firstShown = std::min(m_firstShown, 0);
        beginResetModel();
        m_rows = std::move(rows);
        m_start = 0;
        m_count = int(m_rows.size());
        endResetModel();
    } else {
        const bool removedAbove = removeAboveShown();
        replaceInPlace(std::move(rows));
        if (removedAbove) {
            Q_EMIT shownRowsAtTop();
        }
    }
    if (loadingBefore || countedBefore != m_counted) {
        Q_EMIT statusChanged();
    }
}

void RecipeListScreenModel::applyReread(int count, int start, QList<ListedRecipe> rows)
{
    if (!m_hasPage) {
        applyFirstPage(std::move(rows));
        countWith(count);
        return;
    }
    // The rows before the loaded ones, counted: placeholders come or go just before them.
    if (start > m_start) {
        beginInsertRows({}, m_start, start - 1);
        m_count += start - m_start;
        m_start = start;
        endInsertRows();
    } else if (start < m_start) {
        beginRemoveRows({}, start, m_start - 1);
        m_count -= m_start - start;
        m_start = start;
        endRemoveRows();
    }
    replaceLoaded(std::move(rows));
    countWith(count);
}

void RecipeListScreenModel::replaceLoaded(QList<ListedRecipe> next)
{
    const auto sameRecipe = [](const ListedRecipe &a, const ListedRecipe &b) { return a.recipe.id() == b.recipe.id(); };
    qsizetype head = 0;
    while (head < m_rows.size() && head < next.size() && sameRecipe(m_rows.at(head), next.at(head))) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < m_rows.size() - head && tail < next.size() - head && sameRecipe(m_rows.at(m_rows.size() - 1 - tail), next.at(next.size() - 1 - tail))) {
        ++tail;
    }
    // The rows kept in place, those of the head and of the tail, stand at the same places in both
    // lists once the middle is replaced.
    const auto reportChanges = [this, &next](qsizetype from, qsizetype to) {
        for (qsizetype at = from; at < to; ++at) {
            if (!(m_rows.at(at) == next.at(at))) {
                m_rows[at] = next.at(at);
                const QModelIndex changed = index(m_start + int(at));
                Q_EMIT dataChanged(changed, changed);
            }
        }
    };
    reportChanges(0, head);
    const qsizetype removedEnd = m_rows.size() - tail;
    if (removedEnd > head) {
        beginRemoveRows({}, m_start + int(head), m_start + int(removedEnd - 1));
        m_rows.remove(head, removedEnd - head);
        m_count -= int(removedEnd - head);
        endRemoveRows();
    }
    const qsizetype insertedEnd = next.size() - tail;
    if (insertedEnd > head) {
        beginInsertRows({}, m_start + int(head), m_start + int(insertedEnd - 1));
        m_rows = m_rows.first(head) + next.sliced(head, insertedEnd - head) + m_rows.sliced(head);
        m_count += int(insertedEnd - head);
        endInsertRows();
    }
    reportChanges(insertedEnd, m_rows.size());
}

bool RecipeListScreenModel::removeAboveShown()
{
    const int above = std::min(m_firstShown, m_count);
    if (above <= 0) {
        return false;
    }
    beginRemoveRows({}, 0, above - 1);
    const qsizetype dropped = std::clamp<qsizetype>(above - m_start, 0, m_rows.size());
    m_rows.remove(0, dropped);
    m_start = std::max(m_start - above, 0);
    m_count -= above;
    m_firstShown = 0;
    endRemoveRows();
    return true;
}

void RecipeListScreenModel::replaceInPlace(QList<ListedRecipe> next)
{
    // The rows past the new ones go, loaded or not; a loaded stretch that does not start at the top is
    // let go, as every row it would keep changes anyway.
    const int size = int(next.size());
    if (m_count > size) {
        setCount(size);
    }
    if (m_start != 0) {
        m_rows.clear();
        m_start = 0;
    }
    qsizetype firstChanged = -1;
    qsizetype lastChanged = -1;
    for (qsizetype at = 0; at < m_count; ++at) {
        if (at >= m_rows.size() || !(m_rows.at(at) == next.at(at))) {
            firstChanged = firstChanged < 0 ? at : firstChanged;
            lastChanged = at;
        }
    }
    m_rows = next.first(m_count);
    if (firstChanged >= 0) {
        Q_EMIT dataChanged(index(int(firstChanged)), index(int(lastChanged)));
    }
    if (size > m_count) {
        beginInsertRows({}, m_count, size - 1);
        m_rows = std::move(next);
        m_count = size;
        endInsertRows();
    }
}

void RecipeListScreenModel::setCount(int count)
{
    if (count > m_count) {
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else if (count < m_count) {
        // The list is shorter than the rows shown: those past its end go, loaded or not.
        beginRemoveRows({}, count, m_count - 1);
        if (m_start >= count) {
            m_rows.clear();
            m_start = 0;
        } else if (m_start + m_rows.size() > count) {
            m_rows.remove(count - m_start, m_rows.size() - (count - m_start));
        }
        m_count = count;
        endRemoveRows();
    }
}

void RecipeListScreenModel::fill(int first, QList<ListedRecipe> rows)
{
    // A change may have shortened the list since the rows were counted; the read again after it puts
    // everything in its place.
    if (rows.isEmpty() || first >= m_count) {
        return;
    }
    if (rows.size() > m_count - first) {
        rows.remove(m_count - first, rows.size() - (m_count - first));
    }
    const int end = m_start + int(m_rows.size());
    const int last = first + int(rows.size()) - 1;
    if (!m_rows.isEmpty() && first == end) {
        m_rows.append(std::move(rows));
    } else if (!m_rows.isEmpty() && last == m_start - 1) {
        m_rows = std::move(rows) + m_rows;
        m_start = first;
    } else {
        // Far from the loaded rows: they go, and these are the loaded rows.
        const int droppedFirst = m_start;
        const int droppedLast = end - 1;
        m_rows = std::move(rows);
        m_start = first;
        if (droppedLast >= droppedFirst) {
            placeholdersChanged(droppedFirst, droppedLast);
        }
    }
    Q_EMIT dataChanged(index(first), index(last));
}

void RecipeListScreenModel::trim(int wantedFirst, int wantedLast)
{
    const qsizetype excess = m_rows.size() - keptRows;
    if (excess <= 0) {
        return;
    }
    const int end = m_start + int(m_rows.size());
    if (wantedFirst - m_start >= end - 1 - wantedLast) {
        // The rows asked for lie towards the end: the first rows go.
        const int droppedFirst = m_start;
        m_rows.remove(0, excess);
        m_start += int(excess);
        placeholdersChanged(droppedFirst, m_start - 1);
    } else {
        m_rows.remove(m_rows.size() - excess, excess);
        placeholdersChanged(end - int(excess), end - 1);
    }
}

void RecipeListScreenModel::placeholdersChanged(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, m_count - 1);
    if (first <= last) {
        Q_EMIT dataChanged(index(first), index(last));
    }
}

void RecipeListScreenModel::fail(const QString &message)
{
    diag(u"Recipes", u"Reading the recipe list failed: "_s % message);
    m_error = message.isEmpty() ? u"?"_s : message;
    Q_EMIT statusChanged();
}

QCoro::Task<std::optional<QString>> RecipeListScreenModel::idAt(int row)
{
    if (std::optional<QString> loaded = loadedId(row)) {
        co_return loaded;
    }
    if (row < 0) {
        co_return std::nullopt;
    }
    const QStringList ids = co_await readIds(row, 1);
    co_return ids.isEmpty() ? std::nullopt : std::optional(ids.first());
}

QCoro::Task<int> RecipeListScreenModel::rowOf(QString recipeId)
{
    if (const int loaded = loadedRow(recipeId); loaded >= 0 || isWhollyLoaded()) {
        co_return loaded;
    }
    const RecipePageQuery query = m_query;
    try {
        const qint64 row = co_await m_databases.database().run([query, recipeId](Executor &executor) {
            RecipeListPages pages(executor);
            const std::optional<SqlValues> key = pages.keyOf(query, recipeId);
            return key ? pages.countBefore(query, *key) : qint64(-1);
        });
        co_return int(row);
    } catch (...) {
        diag(u"Recipes", u"Finding a recipe in the list failed: "_s % failureMessage(std::current_exception()));
    }
    co_return -1;
}

QCoro::Task<QStringList> RecipeListScreenModel::idsBetween(int first, int last)
{
    if (first > last) {
        std::swap(first, last);
    }
    if (first >= m_start && last < m_start + m_rows.size()) {
        co_return loadedIds().mid(first - m_start, last - first + 1);
    }
    co_return co_await readIds(first, last - first + 1);
}

QCoro::Task<QStringList> RecipeListScreenModel::allIds()
{
    if (isWhollyLoaded()) {
        co_return loadedIds();
    }
    co_return co_await readIds(0, -1);
}

QCoro::Task<QStringList> RecipeListScreenModel::readIds(int offset, int limit)
{
    const RecipePageQuery query = m_query;
    try {
        co_return co_await m_databases.database().run(
            [query, offset, limit](Executor &executor) { return RecipeListPages(executor).ids(query, offset, limit); });
    } catch (...) {
        diag(u"Recipes", u"Reading the list's recipe ids failed: "_s % failureMessage(std::current_exception()));
    }
    co_return QStringList();
}

} // namespace bw

#include "moc_recipelistscreenmodel.cpp"

/*
 * Serves recipes to a list view page by page, narrowed by a search text. Setting the services or
 * the search restarts the list with a first page, the view asks for further pages through
 * fetchMore, and a change to the recipes table reads the loaded stretch again. All of these go
 * through readRows, which drops the result of a read begun before the latest restart. m_reading
 * holds back further reads while one runs, and m_stale remembers a table change that came
 * meanwhile.
 */
#include "app/ui/screens/planner/plannerrecipelist.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/utils/diagnostics.h"
#include "app/utils/text/textutils.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

PlannerRecipeList::PlannerRecipeList(QObject *parent) : KeyedListModel(parent)
{
}

PlannerRecipeList::~PlannerRecipeList() = default;

PlannerServices *PlannerRecipeList::services() const
{
    return m_services;
}

const AppLocalizations &PlannerRecipeList::l10n() const
{
    // Texts are available before the services are set, from the unconnected catalogue.
    return m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
}

void PlannerRecipeList::setServices(PlannerServices *services)
{
    if (services == m_services) {
        return;
    }
    disconnect(m_databaseChanges);
    if (m_services) {
        // Reaches into the old services, so they must still exist when they are replaced or
        // cleared.
        disconnect(&m_services->dependencies().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    if (services) {
        m_databaseChanges = connect(&services->dependencies().databases.database(), &AppDatabase::tablesChanged, this, &PlannerRecipeList::onTablesChanged);
        connect(&services->dependencies().catalogue, &Catalogue::languageChanged, this, [this] {
            // The rows hold recipes and data words them on request, so a new language needs a
            // repaint and no read. The test avoids an index of -1 on an empty list.
            if (!m_rows.isEmpty()) {
                Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
            }
            Q_EMIT rowsChanged();
        });
    }
    Q_EMIT servicesChanged();
    restart();
}

QString PlannerRecipeList::search() const
{
    return m_search;
}

void PlannerRecipeList::setSearch(const QString &search)
{
    if (search == m_search) {
        return;
    }
    m_search = search;
    Q_EMIT searchChanged();
    restart();
}

bool PlannerRecipeList::empty() const
{
    return m_rows.isEmpty();
}

QString PlannerRecipeList::emptyText() const
{
    return m_search.isEmpty() ? l10n().noRecipesYet() : l10n().recipeSearchNoResults();
}

int PlannerRecipeList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PlannerRecipeList::data(const QModelIndex &index, int role) const
{
    const Recipe *recipe = rowAt(m_rows, index);
    return recipe && role == RowRole ? QVariant(rowOf(*recipe)) : QVariant();
}

QHash<int, QByteArray> PlannerRecipeList::roleNames() const
{
    return { { RowRole, "row" } };
}

QVariantMap PlannerRecipeList::rowOf(const Recipe &recipe) const
{
    // title is the normalised form and fullTitle the stored one. A missing image, course or
    // category becomes an empty string.
    return {
        { u"id"_s, recipe.id() },
        { u"title"_s, normalizeTitle(recipe.title()).title },
        { u"fullTitle"_s, recipe.title() },
        { u"meta"_s, recipeTimesLine(l10n(), recipe) },
        { u"imagePath"_s, recipe.imagePath().value_or(QString()) },
        { u"courseId"_s, recipe.courseId().value_or(QString()) },
        { u"categoryId"_s, recipe.categoryId().value_or(QString()) },
    };
}

bool PlannerRecipeList::canFetchMore(const QModelIndex &parent) const
{
    // Until the first page is in, m_loaded keeps the view from asking for a second one.
    return !parent.isValid() && m_services && m_loaded && !m_exhausted && !m_reading;
}

void PlannerRecipeList::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent)) {
        return;
    }
    m_reading = true;
    // The last row is there to be read: a first read that finds nothing marks the list exhausted,
    // and canFetchMore then refuses. The next page continues after this recipe's update time and
    // id, not after a number of rows.
    const RecipeUpdateCursor after { m_rows.last().updatedAt(), m_rows.last().id() };
    // The search and cursor travel as copies, because m_search and the rows may change before the
    // read runs.
    readRows(
        m_generation,
        [search = m_search, after](Executor &executor) { return RecipeDao(executor).getRecipesByUpdate(search, after, pageSize); },
        &PlannerRecipeList::appendPage);
}

std::optional<Recipe> PlannerRecipeList::recipe(const QString &recipeId) const
{
    // Searches the loaded rows only, so a recipe on a page not fetched yet gives nullopt.
    for (const Recipe &each : m_rows) {
        if (each.id() == recipeId) {
            return each;
        }
    }
    return std::nullopt;
}

bool PlannerRecipeList::loaded() const
{
    return m_loaded;
}

void PlannerRecipeList::restart()
{
    // Makes a read still running out of date, which is why m_reading can be cleared although that
    // read has not ended. With services set, the old rows stay until the new ones replace them.
    ++m_generation;
    m_loaded = false;
    m_stale = false;
    m_reading = false;
    if (!m_services) {
        replaceRows({});
        return;
    }
    m_reading = true;
    m_asked = pageSize;
    readRows(
        m_generation,
        [search = m_search](Executor &executor) { return RecipeDao(executor).getRecipesByUpdate(search, std::nullopt, pageSize); },
        &PlannerRecipeList::replaceRows);
}

void PlannerRecipeList::onTablesChanged(const QSet<QString> &tables)
{
    if (!m_services || !tables.contains(RecipesTable::name())) {
        return;
    }
    // One read at a time: the rows to read again are known once the one running has ended.
    if (m_reading) {
        m_stale = true;
        return;
    }
    m_reading = true;
    // As many rows as are loaded, from the first: a recipe edited moves to the top, one added comes in.
    const int loadedRows = int(std::max<qsizetype>(m_rows.size(), pageSize));
    // replaceRows compares its result with this number. With two full pages loaded and a recipe
    // added, the read again fills both pages, so the list is not marked exhausted and the recipe
    // pushed off the end can still be fetched.
    m_asked = loadedRows;
    readRows(
        m_generation,
        [search = m_search, loadedRows](Executor &executor) { return RecipeDao(executor).getRecipesByUpdate(search, std::nullopt, loadedRows); },
        &PlannerRecipeList::replaceRows);
}

QCoro::Task<> PlannerRecipeList::readRows(quint64 generation, PageRead read, void (PlannerRecipeList::*apply)(QList<Recipe>))
{
    // The list may be destroyed while the read is awaited; the guard then turns null and no member
    // may be touched.
    QPointer<PlannerRecipeList> guard(this);
    AppDatabase &database = m_services->dependencies().databases.database();
    std::exception_ptr failure;
    try {
        QList<Recipe> rows = co_await database.run(std::move(read));
        if (!guard || generation != m_generation) {
            co_return;
        }
        // Still reading while the rows go in: a view that asks for more as they do waits for the end.
        (this->*apply)(std::move(rows));
        m_reading = false;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed read arrives here unchecked, so one that is out of date ends without a message and
    // leaves the newer read's flags alone.
    if (!guard || generation != m_generation) {
        co_return;
    }
    if (failure) {
        // Frees the list for another attempt; the rows shown so far stay.
        m_reading = false;
        diag(u"Planner", u"Reading the recipes to plan failed: "_s % failureMessage(failure));
    }
    if (m_stale) {
        // Cleared before the call, which starts a new read. This happens after a failure too, so a
        // change noted meanwhile is not lost.
        m_stale = false;
        onTablesChanged({ RecipesTable::name() });
    }
}

void PlannerRecipeList::appendPage(QList<Recipe> page)
{
    // A short page is the last one. If the recipes end exactly on a page boundary, one more read
    // comes back empty and ends the list here without inserting anything.
    m_exhausted = page.size() < pageSize;
    if (!page.isEmpty()) {
        // The last index is inclusive: 20 recipes added to 40 become rows 40 to 59.
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
        m_rows.append(std::move(page));
        endInsertRows();
        Q_EMIT rowsChanged();
    }
}

void PlannerRecipeList::replaceRows(QList<Recipe> rows)
{
    // A read of the first rows ends the list only when it found fewer than it asked for.
    m_exhausted = rows.size() < m_asked;
    // Stays false when restart empties the list for want of services.
    m_loaded = m_services != nullptr;
    publish(m_rows, rows, [](const Recipe &recipe) { return recipe.id(); });
    Q_EMIT rowsChanged();
}

QString recipeTimesLine(const AppLocalizations &localizations, const Recipe &recipe)
{
    QStringList parts;
    // A time of 0 is no time worth telling.
    if (const std::optional<qint64> prep = recipe.prepTimeMinutes(); prep && *prep > 0) {
        parts.append(QString::number(*prep) % localizations.minutesPrepSuffix());
    }
    if (const std::optional<qint64> cook = recipe.cookTimeMinutes(); cook && *cook > 0) {
        parts.append(QString::number(*cook) % localizations.minutesCookSuffix());
    }
    // The separator stands only between two parts: prep 10 and cook 25 give both, prep 0 and cook
    // 25 give the cook time alone, and no times give an empty text.
    return parts.join(u" \u2022 "_s);
}

} // namespace bw

#include "moc_plannerrecipelist.cpp"

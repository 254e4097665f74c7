/*
 * Joins the search, the library, the services and the router into the state that a QML search
 * screen binds to: texts, results, selection, detail pane and prompts. Inputs arrive through
 * setters in any order, and start connects everything once the component is complete and a search
 * is set. Signals from the search and its query then end or refresh the selection. Bulk actions
 * run as coroutines that put their questions through ask, which emits a request and hands back a
 * future that answerPrompt or dismissPrompt finishes.
 */
#include "app/ui/screens/search/searchscreenview.h"

#include "app/database/daos/recipedao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/router/approuter.h"
#include "app/router/routepaths.h"
#include "app/ui/neighbours/recipeneighbourset.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/list/recipelistactions.h"
#include "app/ui/screens/recipe/list/recipelistkeys.h"
#include "app/ui/screens/recipe/recipescreenview.h"
#include "app/ui/screens/search/librarysearch.h"
#include "app/ui/screens/search/searchscreenstate.h"
#include "app/ui/widgets/appsnackbar.h"

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Tells a dismissed prompt from an answered one: dismissal finishes with an invalid QVariant,
// which becomes nullopt, while any other non-null answer comes back as its string.
std::optional<QString> searchAnswer(const QVariant &answer)
{
    if (answer.isNull() || !answer.isValid()) {
        return std::nullopt;
    }
    return answer.toString();
}

} // namespace

// Lets the recipe list actions ask their questions through the view's single prompt. It holds a
// plain reference to the view, which owns it.
class SearchScreenView::Prompts final : public RecipeListPrompts
{
public:
    explicit Prompts(SearchScreenView &view) : m_view(view)
    {
    }

    [[nodiscard]] bool isShown() const override
    {
        return m_view.m_shown;
    }

    // A dismissed prompt gives an invalid QVariant, whose toBool is false, so only an explicit yes
    // deletes.
    QCoro::Task<bool> confirmDelete(int count) override
    {
        const AppLocalizations &texts = m_view.catalogue();
        QFuture<QVariant> asking = m_view.ask(u"delete"_s,
            { { u"title"_s, texts.deleteCountRecipes(count) },
                { u"message"_s, texts.confirmDeleteMessage() },
                { u"cancel"_s, texts.actionCancel() },
                { u"confirm"_s, texts.actionDelete() } });
        const QVariant answer = co_await asking;
        co_return answer.toBool();
    }

    // Each cookbook goes to the prompt as a map of id and name, and the answer is read as one
    // string. The copy flag changes nothing but the title.
    QCoro::Task<std::optional<QString>> chooseCookbook(bool copy, QList<Cookbook> cookbooks) override
    {
        const AppLocalizations &texts = m_view.catalogue();
        QVariantList rows;
        for (const Cookbook &cookbook : cookbooks) {
            rows.append(QVariantMap { { u"id"_s, cookbook.id() }, { u"name"_s, cookbook.name() } });
        }
        QFuture<QVariant> asking
            = m_view.ask(u"cookbook"_s, { { u"title"_s, copy ? texts.copyToCookbook() : texts.moveToCookbook() }, { u"cookbooks"_s, rows } });
        const QVariant answer = co_await asking;
        co_return searchAnswer(answer);
    }

    // The search's bar has no course or category action.
    QCoro::Task<std::optional<QString>> chooseCourse() override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> chooseCategory() override
    {
        co_return std::nullopt;
    }

    QCoro::Task<std::optional<QStringList>> chooseSubRecipes(SubRecipeAction action, QStringList recipeIds) override
    {
        QCoro::Task<std::optional<QStringList>> choosing = m_view.chooseSubRecipes(static_cast<int>(action), std::move(recipeIds));
        std::optional<QStringList> chosen = co_await choosing;
        co_return chosen;
    }

private:
    SearchScreenView &m_view;
};

SearchScreenView::SearchScreenView(QObject *parent) : QObject(parent), m_prompts(std::make_unique<Prompts>(*this))
{
}

SearchScreenView::~SearchScreenView()
{
    // Ends an open prompt as dismissed, so that a coroutine awaiting its answer is not left
    // suspended: confirmDelete then reads no, chooseCookbook no choice.
    m_prompt.finish({});
}

void SearchScreenView::classBegin()
{
}

// QML has set the initial properties by now, so start sees the route query whatever order they
// were assigned in.
void SearchScreenView::componentComplete()
{
    m_complete = true;
    start();
}

// Called from componentComplete and from setSearch, and takes effect in whichever call finds both
// conditions met. The m_state test makes it run once, so the connections below are never doubled.
void SearchScreenView::start()
{
    if (!m_complete || m_state || !m_search) {
        return;
    }
    m_state = std::make_unique<SearchScreenState>(*m_search->query(), m_routeQuery);
    connect(m_state.get(), &SearchScreenState::fieldTextChanged, this, &SearchScreenView::fieldTextChanged);
    connect(m_state.get(), &SearchScreenState::shownQueryChanged, this, &SearchScreenView::shownQueryChanged);
    // results, isLoading and hasFailed all depend on readiness, so becoming ready changes them
    // even if the search itself has not moved.
    connect(m_state.get(), &SearchScreenState::readyChanged, this, &SearchScreenView::resultsChanged);
    connect(m_state.get(), &SearchScreenState::focusRequested, this, &SearchScreenView::focusRequested);
    // A new query, an empty list or a failure takes the list, and its selection, away.
    connect(m_search->query(), &SearchQuery::textChanged, this, &SearchScreenView::exitSelection);
    connect(m_search, &LibrarySearch::statusChanged, this, &SearchScreenView::resultsUpdated);
    connect(m_search, &LibrarySearch::resultsReplaced, this, &SearchScreenView::resultsUpdated);
    makeActions();
    // The library is read while the query is typed, not after it.
    m_search->prepare();
    // Until now the getters answered from the route query or with nothing; these signals make
    // bindings read them again from the new state.
    Q_EMIT fieldTextChanged();
    Q_EMIT shownQueryChanged();
    Q_EMIT resultsChanged();
}

// Builds the delete, move and copy actions from the present inputs, or drops them when one is
// lacking; bulk then does nothing for those three. The dependencies are taken at the time of the
// call, so it must run again whenever the library, the services or the language changes.
void SearchScreenView::makeActions()
{
    RecipeNeighbourSet *set = neighbourSet();
    if (!m_services || !set || !m_library || !set->neighbours().collaboration) {
        m_actions.reset();
        return;
    }
    m_actions = std::make_unique<RecipeListActions>(RecipeListActions::Dependencies { .databases = m_library->databases(),
        .snackbar = m_services->parts().snackbar,
        .catalogue = m_services->parts().catalogue.texts(),
        .collaboration = *set->neighbours().collaboration,
        .prompts = *m_prompts });
}

RecipeNeighbourSet *SearchScreenView::neighbourSet() const
{
    return m_services ? m_services->neighbourSet() : nullptr;
}

LibrarySearch *SearchScreenView::search() const
{
    return m_search;
}

// Ignored once the state exists, because the state holds a reference to this search's query and
// the connections belong to this search.
void SearchScreenView::setSearch(LibrarySearch *search)
{
    if (search != m_search && !m_state) {
        m_search = search;
        start();
        Q_EMIT inputsChanged();
    }
}

LibraryLists *SearchScreenView::library() const
{
    return m_library;
}

void SearchScreenView::setLibrary(LibraryLists *library)
{
    if (library != m_library) {
        m_library = library;
        makeActions();
        Q_EMIT inputsChanged();
    }
}

RecipeScreenServices *SearchScreenView::services() const
{
    return m_services;
}

void SearchScreenView::setServices(RecipeScreenServices *services)
{
    if (services != m_services) {
        m_services = services;
        // The former catalogue must no longer call retext. On the first call the connection is
        // still empty and disconnecting it does nothing.
        disconnect(m_languageConnection);
        if (m_services) {
            m_languageConnection = connect(&m_services->parts().catalogue, &Catalogue::languageChanged, this, &SearchScreenView::retext);
        }
        makeActions();
        Q_EMIT inputsChanged();
        // Count, error and selection texts all come from the catalogue and are empty without
        // services, so each group of bindings has to be read again.
        Q_EMIT textsChanged();
        Q_EMIT resultsChanged();
        Q_EMIT selectionChanged();
    }
}

AppRouter *SearchScreenView::router() const
{
    return m_router;
}

void SearchScreenView::setRouter(AppRouter *router)
{
    if (router != m_router) {
        m_router = router;
        Q_EMIT inputsChanged();
    }
}

QString SearchScreenView::routeQuery() const
{
    return m_routeQuery;
}

// The state copies the route query when it is made, so a later change would have no effect and is
// refused.
void SearchScreenView::setRouteQuery(const QString &query)
{
    if (query != m_routeQuery && !m_state) {
        m_routeQuery = query;
        Q_EMIT inputsChanged();
    }
}

void SearchScreenView::retext()
{
    // The actions hold the texts they were made with and keep no state, so new ones take over.
    m_actions.reset();
    makeActions();
    Q_EMIT textsChanged();
    // The count and error texts are announced with the results, and the select-all text with the
    // selection, so textsChanged alone would leave them in the old language.
    Q_EMIT resultsChanged();
    Q_EMIT selectionChanged();
}

bool SearchScreenView::twoPane() const
{
    return m_twoPane;
}

void SearchScreenView::setTwoPane(bool twoPane)
{
    if (twoPane != m_twoPane) {
        m_twoPane = twoPane;
        Q_EMIT twoPaneChanged();
    }
}

bool SearchScreenView::isShown() const
{
    return m_shown;
}

void SearchScreenView::setShown(bool shown)
{
    if (shown != m_shown) {
        m_shown = shown;
        Q_EMIT shownChanged();
    }
}

QString SearchScreenView::fieldText() const
{
    return m_state ? m_state->fieldText() : m_routeQuery;
}

// Text that arrives before start is dropped, and fieldText goes on giving the route query.
void SearchScreenView::setFieldText(const QString &text)
{
    if (m_state) {
        m_state->setFieldText(text);
    }
}

QString SearchScreenView::shownQuery() const
{
    return m_state ? m_state->shownQuery() : m_routeQuery;
}

bool SearchScreenView::isReady() const
{
    return m_state && m_state->isReady();
}

// Null until ready, which is how the first frame gets an empty list even if the search already
// holds results; count turns that null into 0.
SearchResultsModel *SearchScreenView::results() const
{
    return isReady() && m_search ? m_search->results() : nullptr;
}

bool SearchScreenView::isLoading() const
{
    return isReady() && m_search && m_search->status() == LibrarySearch::Status::Loading;
}

bool SearchScreenView::hasFailed() const
{
    return isReady() && m_search && m_search->status() == LibrarySearch::Status::Error;
}

QString SearchScreenView::errorText() const
{
    return hasFailed() && m_services ? catalogue().somethingWentWrong(m_search->errorText()) : QString();
}

int SearchScreenView::count() const
{
    const SearchResultsModel *listed = results();
    return listed ? listed->rowCount() : 0;
}

QString SearchScreenView::countText() const
{
    // The count belongs to a list at hand: none while the first search of a query runs or failed.
    if (shownQuery().isEmpty() || isLoading() || hasFailed() || !m_services) {
        return {};
    }
    return catalogue().countRecipes(count());
}

bool SearchScreenView::isSelecting() const
{
    return m_selecting;
}

QStringList SearchScreenView::selectedIds() const
{
    return m_selected;
}

// With 2 ids selected out of 5 results the catalogue is given 2 and 5.
QString SearchScreenView::selectionText() const
{
    return m_services ? catalogue().selectAllBar(int(m_selected.size()), count()) : QString();
}

// Compares numbers only, which works because tap, longPress and selectAll never add an id twice.
// The first test keeps an empty list, where 0 equals 0, from counting as all selected.
bool SearchScreenView::allSelected() const
{
    return count() > 0 && m_selected.size() == count();
}

QString SearchScreenView::detailRecipeId() const
{
    return m_detailRecipeId;
}

void SearchScreenView::firstFrameDrawn()
{
    if (m_state) {
        m_state->firstFrameDrawn();
    }
}

// Outside a selection a tap opens the recipe; inside one it toggles the id. Taking out the last id
// also ends the selection, so with only one recipe selected, tapping it returns to normal taps.
void SearchScreenView::tap(const QString &recipeId)
{
    if (!m_selecting) {
        push(routepaths::recipe(recipeId));
        return;
    }
    if (m_selected.removeOne(recipeId)) {
        if (m_selected.isEmpty()) {
            m_selecting = false;
        }
    } else {
        m_selected.append(recipeId);
    }
    Q_EMIT selectionChanged();
}

// Starts a selection or adds to it; unlike tap it never takes an id out.
void SearchScreenView::longPress(const QString &recipeId)
{
    m_selecting = true;
    if (!m_selected.contains(recipeId)) {
        m_selected.append(recipeId);
    }
    Q_EMIT selectionChanged();
}

// Ids already selected keep their places and the others follow in list order.
void SearchScreenView::selectAll()
{
    if (const SearchResultsModel *listed = results()) {
        for (const QString &id : listed->ids()) {
            if (!m_selected.contains(id)) {
                m_selected.append(id);
            }
        }
    }
    Q_EMIT selectionChanged();
}

// Runs on every change of the query, so it returns without a signal when there is nothing to end.
void SearchScreenView::exitSelection()
{
    if (!m_selecting && m_selected.isEmpty()) {
        return;
    }
    m_selecting = false;
    m_selected.clear();
    Q_EMIT selectionChanged();
}

void SearchScreenView::resultsUpdated()
{
    // The selection lives with the result list: a new search, no results or a failure end it.
    if (m_search && (m_search->status() != LibrarySearch::Status::Data || m_search->results()->rowCount() == 0)) {
        exitSelection();
    }
    Q_EMIT resultsChanged();
    // Sent even when the selection was kept, since selectionText and allSelected also depend on
    // the number of results.
    Q_EMIT selectionChanged();
}

void SearchScreenView::open(const QString &recipeId)
{
    if (m_twoPane) {
        setDetail(recipeId);
    } else {
        push(routepaths::recipe(recipeId));
    }
}

void SearchScreenView::closeDetail()
{
    setDetail({});
}

// Returns whether the key is a paging key, not whether anything moved: on an empty list it can
// still be true. With two panes the step starts from the recipe in the detail pane, or from -1
// when that recipe is not listed, and the detail moves along; with one pane it starts from the
// first row shown and only asks for scrolling.
bool SearchScreenView::pageKey(int key, int firstShown, int pageSize)
{
    if (!recipelist::isPagingKey(key)) {
        return false;
    }
    const SearchResultsModel *listed = results();
    const QStringList ids = listed ? listed->ids() : QStringList();
    const qsizetype from = m_twoPane ? ids.indexOf(m_detailRecipeId) : firstShown;
    if (const std::optional<qsizetype> index = recipelist::pagedIndex(key, from, ids.size(), pageSize)) {
        if (m_twoPane) {
            setDetail(ids.at(*index));
        }
        Q_EMIT revealRequested(int(*index), true);
    }
    return true;
}

// An empty id stands for no detail, which is what closeDetail passes.
void SearchScreenView::setDetail(const QString &recipeId)
{
    if (recipeId != m_detailRecipeId) {
        m_detailRecipeId = recipeId;
        Q_EMIT detailChanged();
    }
}

void SearchScreenView::push(const QString &location)
{
    if (m_router) {
        m_router->push(location);
    }
}

// The favourite flag written is the opposite of the one listed. An unknown action does nothing.
void SearchScreenView::menuAction(const QString &recipeId, const QString &action)
{
    if (action == u"view"_s) {
        push(routepaths::recipe(recipeId));
    } else if (action == u"edit"_s) {
        push(routepaths::recipeEdit(recipeId));
    } else if (action == u"favorite"_s && m_search) {
        // Not awaited: the fresh search waits its 180 ms first, by which time the write has been queued
        // before its reads on the one database worker.
        writeFavorite(recipeId, !m_search->results()->isFavorite(recipeId));
        m_search->refresh();
    }
}

// The parameters are taken by value because the coroutine outlives the caller's arguments. Nothing
// of the view is touched after the await, so it needs no guard against the view's end.
QCoro::Task<> SearchScreenView::writeFavorite(QString recipeId, bool favorite)
{
    if (!m_library) {
        co_return;
    }
    try {
        QCoro::Task<int> writing
            = m_library->databases().recipeDao().run([recipeId, favorite](RecipeDao &dao) { return dao.toggleFavorite(recipeId, favorite); });
        co_await writing;
    } catch (...) {
        // The refreshed list shows the flag as it is stored.
    }
}

void SearchScreenView::runBulk(const QString &action)
{
    if (m_selected.isEmpty()) {
        return;
    }
    bulk(action, m_selected);
}

// Works on its own copy of the ids, so taps made while it runs do not change what is processed.
// The selection ends only if the action finished; after a cancelled or failed one it stays for
// another try.
QCoro::Task<> SearchScreenView::bulk(QString action, QStringList ids)
{
    QPointer<SearchScreenView> guard(this);
    if (action == u"favorite"_s) {
        QCoro::Task<bool> marking = bulkFavorite(ids);
        const bool finished = co_await marking;
        if (guard && finished) {
            exitSelection();
        }
        co_return;
    }
    if (!m_actions) {
        co_return;
    }
    // Any action other than favorite, delete and move is run as a copy.
    QCoro::Task<bool> running = action == u"delete"_s ? m_actions->bulkDelete(ids) : action == u"move"_s ? m_actions->bulkMove(ids) : m_actions->bulkCopy(ids);
    const bool finished = co_await running;
    // The guard comes before any use of a member, since the view may have been destroyed during
    // the await.
    if (!guard || !finished) {
        co_return;
    }
    if (m_search) {
        m_search->refresh();
    }
    exitSelection();
}

// Marks every chosen recipe as a favourite unless all of them already are, in which case it clears
// them all. Flags of true, false, true give a target of true and one write, for the second; three
// times true gives false and three writes.
QCoro::Task<bool> SearchScreenView::bulkFavorite(QStringList ids)
{
    QPointer<SearchScreenView> guard(this);
    if (!m_library || !m_search || !m_services) {
        co_return false;
    }
    // The listed results that are selected, in list order, with their flags as listed.
    QList<std::pair<QString, bool>> chosen;
    const SearchResultList &listed = m_search->results()->list();
    for (qsizetype row = 0; row < listed.size(); ++row) {
        if (ids.contains(listed.row(row).id)) {
            chosen.append({ listed.row(row).id, listed.row(row).isFavorite });
        }
    }
    const bool favorite = !std::all_of(chosen.cbegin(), chosen.cend(), [](const auto &entry) { return entry.second; });
    DatabaseProviders &databases = m_library->databases();
    try {
        for (const auto &[id, current] : chosen) {
            if (current == favorite) {
                continue;
            }
            QCoro::Task<int> writing
                = databases.recipeDao().run([recipeId = id, favorite](RecipeDao &dao) { return dao.updateRecipeFields(recipeId, { .isFavorite = favorite }); });
            // One write is awaited at a time, and a failure stops the rest and leaves the
            // selection in place.
            co_await writing;
            if (!guard) {
                co_return false;
            }
        }
    } catch (...) {
        co_return false;
    }
    m_search->refresh();
    // On a hidden screen the writes and the refresh still happen, but no message appears, and the
    // false result keeps bulk from ending the selection.
    if (!m_shown) {
        co_return false;
    }
    m_services->parts().snackbar.success(favorite ? catalogue().recipeFavorite() : catalogue().favoritesRemoved());
    co_return true;
}

void SearchScreenView::answerPrompt(const QVariant &answer)
{
    m_prompt.finish(answer);
}

void SearchScreenView::dismissPrompt()
{
    m_prompt.finish({});
}

// One prompt is open at a time: an earlier one is finished as dismissed and withdrawn from the
// screen first. The new future is started before the request is emitted, so a handler that answers
// at once finds an open prompt.
QFuture<QVariant> SearchScreenView::ask(const QString &kind, const QVariantMap &data)
{
    if (m_prompt.isOpen()) {
        m_prompt.finish({});
        Q_EMIT promptWithdrawn();
    }
    QFuture<QVariant> answer = m_prompt.start();
    Q_EMIT promptRequested(kind, data);
    return answer;
}

// Without a chooser the ids come back unchanged, so the action goes ahead with just the selected
// recipes. With one, nullopt is passed on as it comes.
QCoro::Task<std::optional<QStringList>> SearchScreenView::chooseSubRecipes(int action, QStringList recipeIds)
{
    RecipeNeighbourSet *set = neighbourSet();
    if (!set || !set->neighbours().subRecipeChooser) {
        co_return recipeIds;
    }
    QCoro::Task<std::optional<QStringList>> choosing = set->neighbours().subRecipeChooser->choose(static_cast<SubRecipeAction>(action), recipeIds);
    std::optional<QStringList> chosen = co_await choosing;
    co_return chosen;
}

// Must not be called without services, as the pointer is not tested here; errorText, countText and
// selectionText test it themselves and give an empty text instead.
const AppLocalizations &SearchScreenView::catalogue() const
{
    return m_services->parts().catalogue.texts();
}

} // namespace bw

#include "moc_searchscreenview.cpp"

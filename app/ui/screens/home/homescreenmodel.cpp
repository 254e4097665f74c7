/*
 * Keeps the data behind the home page current and hands it over as texts, flags and row models.
 * HomeScreenModel starts once, when it receives its services: it makes the week and shopping
 * parts, connects the database states, the settings and the language to its redraw methods, and
 * then runs these by hand. A redraw reads the latest values of the states, passes them through the
 * home rules and replaces the rows. When the selected cookbook changes, followCookbook() swaps the
 * states that belong to it. Writes go to the database and touch no row here; the rows follow when
 * the watched states change.
 */
#include "app/ui/screens/home/homescreenmodel.h"

#include "app/database/daos/customtaxonomydao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/platform/clock.h"
#include "app/providers/activeshoppinglist.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/quickaccessprovider.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/ui/screens/onboarding/onboardingflow.h"
#include "app/ui/screens/planner/selectedplannerdate.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>

#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The favourites a row reads: the desktop shows at most 10 cards, the mobile carousel 12, and one more
// tells that there are others.
constexpr int favoritesRead = 13;

// Runs a write on the worker; a failure is logged, as the home has no banner of its own for it.
template<typename Job>
QCoro::Task<> write(AppDatabase &database, Job job, QString what)
{
    // The callers drop the returned task, so nobody could receive an exception; it has to end
    // here. The job and its description are copies held by the coroutine, but the database is a
    // reference and must outlive the write.
    try {
        co_await database.run(std::move(job));
    } catch (...) {
        diag(u"Home", u"Could not "_s + what + u": "_s + failureMessage(std::current_exception()));
    }
}

QColor colorOf(Argb argb)
{
    // fromRgba() keeps the alpha channel, which the plain QColor constructor for such a value
    // would ignore.
    return QColor::fromRgba(argb.value);
}

Argb argbOf(const QColor &color)
{
    return Argb(color.rgba());
}

template<typename T>
T valueOr(const ObservableState<T> *state, T fallback = {})
{
    // A missing state and one without a value yet both give the fallback, so the redraws may run
    // before anything is loaded. The result is a copy and stays valid when the state changes.
    return state && state->value() ? *state->value() : std::move(fallback);
}

} // namespace

void FirstFrameGate::release()
{
}

// The dependencies are references to objects owned elsewhere, which must outlive this one. The
// jump-back-in family is made here once, so pages that use the same services get their states from
// the same family.
HomeServices::HomeServices(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_dependencies(dependencies)
    , m_jumpBackIn(std::make_unique<JumpBackInFamily>(
          JumpBackInState::Dependencies { .databases = dependencies.databases, .settings = dependencies.settings, .clock = dependencies.clock }))
{
}

HomeServices::~HomeServices() = default;

const HomeServices::Dependencies &HomeServices::dependencies() const
{
    return m_dependencies;
}

JumpBackInFamily &HomeServices::jumpBackIn()
{
    return *m_jumpBackIn;
}

bool HomeServices::firstFrameScheduled() const
{
    // The flag is kept with the services and not with a page, so a home page made later does not
    // run the first-frame steps again. Nothing here sets it back.
    return m_firstFrameScheduled;
}

void HomeServices::markFirstFrameScheduled()
{
    m_firstFrameScheduled = true;
}

// HomeWeek

HomeWeek::HomeWeek(HomeServices &services, QObject *parent) : QObject(parent), m_services(services)
{
    // A new language changes only labels and titles, so a redraw of the entries already read is
    // enough and no new query is made.
    connect(&services.dependencies().catalogue, &Catalogue::languageChanged, this, &HomeWeek::redraw);
    watchWeek();
}

HomeWeek::~HomeWeek() = default;

HomeWeekDaysModel *HomeWeek::days()
{
    return &m_days;
}

int HomeWeek::selectedIndex() const
{
    return m_selectedIndex;
}

void HomeWeek::setSelectedIndex(int index)
{
    // An index outside 0 to 6 is ignored, not clamped. redraw() uses the selected index in
    // buckets.at(), which would throw on a wrong one.
    if (index < 0 || index >= home::weekDays || index == m_selectedIndex) {
        return;
    }
    m_selectedIndex = index;
    redraw();
}

QString HomeWeek::selectedLabel() const
{
    return m_selectedLabel;
}

HomeMealRowsModel *HomeWeek::selectedMeals()
{
    return &m_selectedMeals;
}

QColor HomeWeek::accent() const
{
    return m_accent;
}

void HomeWeek::setAccent(const QColor &accent)
{
    if (accent == m_accent) {
        return;
    }
    m_accent = accent;
    Q_EMIT accentChanged();
    // The rows hold finished colours, and meals without a colour of their own take the accent, so
    // a new accent means building them again.
    redraw();
}

QDate HomeWeek::today() const
{
    return m_today;
}

void HomeWeek::choosePlannerDay(int dayIndex)
{
    // Unlike the selection, an index out of range is clamped here: 9 becomes 6, the last day of
    // the week shown.
    m_services.dependencies().plannerDate.setDay(m_today.addDays(std::clamp(dayIndex, 0, home::weekDays - 1)));
}

void HomeWeek::recheckDate()
{
    // The query covers fixed dates and does not move on at midnight by itself. This check renews
    // it when the date has changed; on the same day it costs no query.
    if (m_services.dependencies().clock.nowLocal().date() != m_today) {
        watchWeek();
    }
}

int HomeWeek::queriesMade() const
{
    return m_queries;
}

void HomeWeek::watchWeek()
{
    // The date is set first because the range of the query and the buckets in redraw() are both
    // worked out from it.
    m_today = m_services.dependencies().clock.nowLocal().date();
    // The old connection is cut before the state is replaced, so that only the current range leads
    // to redraws. On the first call the connection is empty and disconnect() merely returns false.
    disconnect(m_weekConnection);
    m_week = m_services.dependencies().databases.mealPlansForRange(home::localMidnight(m_today), home::weekEnd(m_today));
    ++m_queries;
    m_weekConnection = connect(m_week.get(), &ObservableStateBase::changed, this, &HomeWeek::redraw);
    // The state may hold a value already, in which case no change would be signalled. If it holds
    // none, the seven days are shown without meals.
    redraw();
}

void HomeWeek::redraw()
{
    const AppLocalizations &texts = m_services.dependencies().catalogue.texts();
    const QString locale = texts.localeName();
    const Argb primary = argbOf(m_accent);
    // There are seven buckets whatever the state holds, so the loops below need no check for
    // missing data.
    const auto buckets = home::weekBuckets(home::localMidnight(m_today), valueOr<QList<MealPlanWithRecipe>>(m_week.get()));

    QList<HomeWeekDaysModel::Row> days;
    for (int index = 0; index < home::weekDays; ++index) {
        const QDate date = m_today.addDays(index);
        const QList<MealPlanWithRecipe> &meals = buckets.at(std::size_t(index));
        QVariantList chips;
        // first() must not be asked for more than the list has, hence the minimum. The row's
        // mealCount still carries the full number, from which the "+n" text can be worked out.
        for (const MealPlanWithRecipe &meal : meals.first(std::min<qsizetype>(meals.size(), home::chipsPerColumn))) {
            // The chip is a map read by key, so renaming a key here means renaming it where the
            // chips are drawn.
            chips.append(QVariantMap { { u"title"_s, home::mealTitle(texts, meal, home::MealTitleFallback::StoredType) },
                { u"tooltip"_s, home::mealTooltip(meal) },
                { u"route"_s, home::mealRoute(meal) },
                { u"color"_s, colorOf(home::mealColor(meal, primary)) },
                { u"hasRecipe"_s, meal.recipe.has_value() } });
        }
        days.append({ .date = date,
            .today = index == 0,
            .selected = index == m_selectedIndex,
            .columnLabel = home::weekColumnLabel(texts, date, index == 0, locale),
            .cellWeekday = home::dayCellWeekday(date, locale),
            .accessibleLabel = home::longDate(date, locale),
            .mealCount = static_cast<int>(meals.size()),
            .chips = chips });
    }
    m_days.setRows(days);

    QList<HomeMealRowsModel::Row> rows;
    // The selected day shows all its meals, not just the first two, and falls back to the
    // translated type where the chips use the stored one.
    for (const MealPlanWithRecipe &meal : buckets.at(std::size_t(m_selectedIndex))) {
        rows.append({ .entryId = meal.mealPlan.id(),
            .title = home::mealTitle(texts, meal, home::MealTitleFallback::TypeLabel),
            .typeLabel = mealTypeLabel(texts, meal.mealPlan.mealType()).toUpper(),
            .color = colorOf(home::mealColor(meal, primary)),
            .route = home::mealRoute(meal),
            .recipe = meal.recipe });
    }
    m_selectedMeals.setRows(rows);

    const QString label = home::selectedDayLabel(texts, m_today.addDays(m_selectedIndex), m_selectedIndex == 0, locale);
    m_selectedLabel = label;
    // Sent on every redraw, not only when the index changes, because the label also depends on the
    // date and the language. It comes after the rows and the label are in place, so a listener
    // reads the new ones.
    Q_EMIT selectedChanged();
}

// HomeShopping

HomeShopping::HomeShopping(HomeServices &services, QObject *parent) : QObject(parent), m_services(services)
{
    connect(&services.dependencies().catalogue, &Catalogue::languageChanged, this, &HomeShopping::redraw);
    // The title is looked up among the lists, so a renamed list has to announce a change although
    // its items are the same.
    connect(&services.dependencies().databases.shoppingLists(), &ObservableStateBase::changed, this, &HomeShopping::redraw);
    // This only starts the search; the id arrives later, and until then resolved() is false.
    resolve();
}

HomeShopping::~HomeShopping() = default;

bool HomeShopping::resolved() const
{
    // True as soon as a list is chosen, which can be before its items have been read.
    return m_listId.has_value();
}

QString HomeShopping::listId() const
{
    return m_listId.value_or(QString());
}

QString HomeShopping::title() const
{
    const ObservableState<QList<ShoppingList>> &lists = m_services.dependencies().databases.shoppingLists();
    return home::shoppingTitle(m_services.dependencies().catalogue.texts(), valueOr<QList<ShoppingList>>(&lists), listId());
}

int HomeShopping::openCount() const
{
    return m_openCount;
}

bool HomeShopping::allCaughtUp() const
{
    // A list whose items have not been read yet counts as 0 open items, so it gives true as well.
    return m_openCount == 0;
}

QString HomeShopping::toBuyText() const
{
    return home::toBuyText(m_services.dependencies().catalogue.texts(), m_openCount);
}

HomeShoppingItemsModel *HomeShopping::cardItems()
{
    return &m_cardItems;
}

HomeShoppingItemsModel *HomeShopping::panelItems()
{
    return &m_panelItems;
}

QString HomeShopping::panelMoreText() const
{
    return home::panelMoreText(m_services.dependencies().catalogue.texts(), m_openCount);
}

void HomeShopping::check(const QString &itemId)
{
    // The item is set to checked, not flipped, so a second call for the same item does no harm.
    // The row stays until the watched items report the change; after a failed write it simply
    // remains.
    write(
        m_services.dependencies().databases.database(),
        [itemId](Executor &executor) { ShoppingDao(executor).toggleItemChecked(itemId, true); },
        u"tick off a shopping item"_s);
}

void HomeShopping::followList(const QString &listId)
{
    m_listId = listId;
    // The query is kept when the same list is named again; only another id opens a new one.
    // Replacing the state destroys the old one and its connection with it.
    if (!m_items || m_itemsListId != listId) {
        m_items
            = std::make_unique<WatchedState<QList<ShoppingListItem>>>(ShoppingDao::watchItemsInList(m_services.dependencies().databases.database(), listId));
        m_itemsListId = listId;
        ++m_queries;
        connect(m_items.get(), &ObservableStateBase::changed, this, &HomeShopping::redraw);
    }
    // Needed even when the query is kept, because resolved() may just have become true.
    redraw();
}

int HomeShopping::queriesMade() const
{
    return m_queries;
}

QCoro::Task<> HomeShopping::resolve()
{
    // The page can be closed while the search runs. The guard becomes null then, and after the
    // wait no member may be touched before it has been checked.
    QPointer<HomeShopping> guard(this);
    const std::optional<QString> remembered = rememberedShoppingListId(m_services.dependencies().preferences);
    QString listId;
    try {
        // The remembered id is read before the wait and copied into the job, so the job does not
        // reach back into this object.
        listId = co_await m_services.dependencies().databases.database().run(
            [remembered](Executor &executor) { return activeShoppingListId(executor, remembered); });
    } catch (...) {
        diag(u"Home", u"Could not find the shopping list: "_s + failureMessage(std::current_exception()));
        // After a failure the card still follows a list, rather than staying unresolved for good.
        listId = u"list_default"_s;
    }
    if (guard) {
        followList(listId);
    }
}

void HomeShopping::redraw()
{
    QList<HomeShoppingItemsModel::Row> open;
    for (const ShoppingListItem &item : valueOr<QList<ShoppingListItem>>(m_items.get())) {
        // Only items neither checked nor deleted are open; the rest are left out of the count as
        // well as the rows.
        if (!item.isChecked() && !item.deletedAt()) {
            open.append({ .id = item.id(), .name = item.name(), .detail = home::glanceItemDetail(item) });
        }
    }
    // The count covers all open items, not only the rows: with 7 open, the card lists 5, and the
    // panel lists 4 and speaks of 3 more. It must be set before the signal, as the texts are
    // worked out from it when read.
    m_openCount = static_cast<int>(open.size());
    m_cardItems.setRows(open.first(std::min<qsizetype>(open.size(), home::cardItemRows)));
    m_panelItems.setRows(open.first(std::min<qsizetype>(open.size(), home::panelItemRows)));
    Q_EMIT changed();
}

// HomeScreenModel

// What the page follows of the database, for the cookbook it shows. The states of the container are
// shared with the rest of the program and live as long as it; the first favourites and the custom
// taxonomy are the page's own.
class HomeScreenModel::Data
{
public:
    // The id that the states below were fetched for; followCookbook() compares against it to see
    // whether they can be kept.
    QString cookbookId;
    // Receives the per-cookbook connections; replaced when the cookbook changes.
    std::unique_ptr<QObject> cookbookContext;
    // Borrowed pointers, not to be deleted here. They are null until followCookbook() first runs,
    // which is why readers go through valueOr() or test for null.
    WatchedState<qint64> *recipeCount = nullptr;
    WatchedState<QList<RecipeTaxonomyCount>> *taxonomyCounts = nullptr;
    std::shared_ptr<JumpBackInState> jumpBackIn;
    std::unique_ptr<ReadOnceState<std::pair<QList<CustomCourse>, QList<CustomCategory>>>> customTaxonomy;
    std::unique_ptr<WatchedState<QList<Recipe>>> favorites;
};

HomeScreenModel::HomeScreenModel(QObject *parent) : QObject(parent), m_data(std::make_unique<Data>())
{
}

HomeScreenModel::~HomeScreenModel() = default;

HomeServices *HomeScreenModel::services() const
{
    return m_services;
}

void HomeScreenModel::setServices(HomeServices *services)
{
    // The first services given stay for good. A second start() would connect every signal twice
    // and replace the week and shopping parts.
    if (m_services || !services) {
        return;
    }
    m_services = services;
    start();
    // Sent after start(), so that a listener finds the parts and rows already made.
    Q_EMIT servicesChanged();
}

void HomeScreenModel::start()
{
    const HomeServices::Dependencies &deps = m_services->dependencies();
    // The time is taken once and kept: the greeting, the date and today() stay the same until
    // noteRebuild() takes a new one.
    m_now = deps.clock.nowLocal();
    findHomePage();
    m_week = std::make_unique<HomeWeek>(*m_services);
    m_shopping = std::make_unique<HomeShopping>(*m_services);
    // The favourites do not depend on the cookbook, so they are set up here and survive a change
    // of it.
    m_data->favorites = std::make_unique<WatchedState<QList<Recipe>>>(RecipeDao::watchFirstFavoriteRecipes(deps.databases.database(), favoritesRead));

    CookbookSelection &selection = deps.selection;
    connect(&selection.selectedCookbook(), &ObservableStateBase::changed, this, &HomeScreenModel::followCookbook);
    connect(&selection.cookbooks(), &ObservableStateBase::changed, this, &HomeScreenModel::redrawCookbooks);
    // The list of cookbooks marks the selected one, so it is rebuilt both when the cookbooks
    // change and when only the selection does.
    connect(&selection, &CookbookSelection::selectedIdChanged, this, &HomeScreenModel::redrawCookbooks);
    connect(&deps.databases.favoriteCount(), &ObservableStateBase::changed, this, &HomeScreenModel::redrawFavorites);
    connect(&deps.databases.cookbookCount(), &ObservableStateBase::changed, this, &HomeScreenModel::countsChanged);
    connect(m_data->favorites.get(), &ObservableStateBase::changed, this, &HomeScreenModel::redrawFavorites);
    connect(&deps.settings, &SettingsNotifier::settingsChanged, this, &HomeScreenModel::resections);
    // Only the page's own texts and chips are renewed here; the week and the shopping parts listen
    // to the language themselves.
    connect(&deps.catalogue, &Catalogue::languageChanged, this, [this] {
        retexts();
        rebrowse();
    });
    connect(&deps.collaboration, &neighbours::CollabService::revisionChanged, this, [this] {
        // The number goes up with each signal, so that a binding which reads it is worked out
        // again.
        ++m_collabRevision;
        Q_EMIT collabRevisionChanged();
    });
    // The states may have been filled before the connections were made and would then send
    // nothing, so the first drawing is done by hand.
    followCookbook();
    redrawCookbooks();
    redrawFavorites();
}

void HomeScreenModel::findHomePage()
{
    // This page is the topmost home page on the stacks when it is made.
    for (const RoutePage &page : m_services->dependencies().router.pages()) {
        // The loop goes on after a match, so the last page at "/" wins. Without a match the key
        // keeps its value, and firstFrameShown() looks again if it is negative.
        if (page.location == u"/") {
            m_homePageKey = page.key;
        }
    }
}

void HomeScreenModel::followCookbook()
{
    const QString id = cookbookId();
    // Sent even when the id is the same, as the name, the image or the status may have changed.
    Q_EMIT cookbookChanged();
    // firstFrameShown() does nothing unless the page is ready, so a page that is loading or has
    // failed releases the gate here. The gate can therefore be released more than once.
    if (status() != Status::Ready) {
        m_services->dependencies().firstFrame.release();
    }
    Q_EMIT firstFrameDueChanged();
    // With the same cookbook the queries are kept, and only the texts are renewed, since the name
    // is part of them. The test of the context lets the first call through, when no states have
    // been fetched.
    if (m_data->cookbookContext && id == m_data->cookbookId) {
        retexts();
        return;
    }
    const HomeServices::Dependencies &deps = m_services->dependencies();
    m_data->cookbookId = id;
    // Destroying the old context removes the connections made for the previous cookbook. The
    // shared states live on, so without this their changes would still set off redraws here, one
    // more set after each switch.
    m_data->cookbookContext = std::make_unique<QObject>();
    QObject *context = m_data->cookbookContext.get();
    m_data->recipeCount = &deps.databases.recipeCountInCookbook(id);
    m_data->taxonomyCounts = &deps.databases.taxonomyCounts(id);
    m_data->jumpBackIn = m_services->jumpBackIn().get(id);
    m_data->customTaxonomy
        = std::make_unique<ReadOnceState<std::pair<QList<CustomCourse>, QList<CustomCategory>>>>(deps.databases.database(), [id](Executor &executor) {
              CustomTaxonomyDao dao(executor);
              return std::pair(dao.getCustomCourses(id), dao.getCustomCategories(id));
          });
    // The sections are announced along with the count because showCraving() depends on whether
    // there is any recipe.
    connect(m_data->recipeCount, &ObservableStateBase::changed, context, [this] {
        Q_EMIT countsChanged();
        retexts();
        resections();
    });
    connect(m_data->taxonomyCounts, &ObservableStateBase::changed, context, [this] { rebrowse(); });
    connect(m_data->customTaxonomy.get(), &ObservableStateBase::changed, context, [this] { rebrowse(); });
    connect(m_data->jumpBackIn.get(), &ObservableStateBase::changed, context, [this] { redrawJumpBackIn(); });
    // Everything is redrawn at once: a shared state may already have its value and send no signal,
    // and the rows of the previous cookbook must go. States still loading give empty rows until
    // they report.
    Q_EMIT countsChanged();
    retexts();
    resections();
    rebrowse();
    redrawJumpBackIn();
    redrawCookbooks();
}

void HomeScreenModel::retexts()
{
    const AppLocalizations &texts = m_services->dependencies().catalogue.texts();
    const std::optional<QString> name = hasCookbook() ? std::optional(cookbookName()) : std::nullopt;
    // The hour and the date come from the same stored moment, so the greeting and the subtitle
    // agree even around midnight.
    m_greeting = home::homeGreeting(texts, m_now.time().hour());
    m_subtitle = home::desktopSubtitle(texts, name, recipeCount(), m_now.date(), texts.localeName());
    Q_EMIT textsChanged();
}

void HomeScreenModel::resections()
{
    // The rows are worked out from the settings whenever they are read, so there is nothing to
    // store, only a change to announce.
    Q_EMIT sectionsChanged();
}

void HomeScreenModel::rebrowse()
{
    const AppLocalizations &texts = m_services->dependencies().catalogue.texts();
    const QList<RecipeTaxonomyCount> groups = valueOr<QList<RecipeTaxonomyCount>>(m_data->taxonomyCounts);
    const auto custom = valueOr<std::pair<QList<CustomCourse>, QList<CustomCategory>>>(m_data->customTaxonomy.get());
    // This is the id the counts were fetched for, so the routes lead to the cookbook whose numbers
    // the chips show.
    const QString id = m_data->cookbookId;
    const auto rows = [&](const QList<home::BrowseChip> &chips, home::BrowseKind kind) {
        QList<HomeBrowseModel::Row> result;
        for (const home::BrowseChip &chip : chips) {
            // The translated name goes into the route as its title, so a change of language has to
            // renew the routes too.
            result.append({ .chip = chip, .route = home::browseChipRoute(id, kind, chip.id, chip.name) });
        }
        return result;
    };
    // The desktop passes no custom courses on; only the mobile rows use the second state.
    m_desktopCourses.setRows(rows(home::desktopCourseChips(texts, groups), home::BrowseKind::Course));
    m_mobileCourses.setRows(rows(home::mobileCourseChips(texts, groups, custom.first), home::BrowseKind::Course));
    m_mobileCategories.setRows(rows(home::mobileCategoryChips(texts, groups, custom.second), home::BrowseKind::Category));
}

void HomeScreenModel::redrawCookbooks()
{
    const CookbookSelection &selection = m_services->dependencies().selection;
    const QString selected = selection.selectedId();
    QList<HomeCookbooksModel::Row> rows;
    for (const Cookbook &cookbook : valueOr<QList<Cookbook>>(&m_services->dependencies().selection.cookbooks())) {
        // The mark follows the selected id itself and not the loaded row that cookbookId() reads.
        // A missing image becomes an empty path.
        rows.append(
            { .id = cookbook.id(), .name = cookbook.name(), .imagePath = cookbook.imagePath().value_or(QString()), .selected = cookbook.id() == selected });
    }
    m_cookbooks.setRows(rows);
    Q_EMIT countsChanged();
}

void HomeScreenModel::redrawJumpBackIn()
{
    QList<HomeRecipeRowModel::Row> rows;
    for (const JumpBackInEntry &entry : valueOr<QList<JumpBackInEntry>>(m_data->jumpBackIn.get())) {
        rows.append({ .recipe = entry.recipe, .pinned = entry.source == QuickAccessSource::Pinned });
    }
    m_jumpBackIn.setRows(rows);
}

void HomeScreenModel::redrawFavorites()
{
    QList<HomeRecipeRowModel::Row> rows;
    for (const Recipe &recipe : valueOr<QList<Recipe>>(m_data->favorites.get())) {
        rows.append({ .recipe = recipe });
    }
    // The total comes from a separate count, because the query behind the rows stops at 13: with
    // 40 favourites there are 13 rows and a total of 40. favoriteCount() reads this total, so it
    // has to be set before the signal.
    m_favorites.setRows(rows, valueOr<qint64>(&m_services->dependencies().databases.favoriteCount()));
    Q_EMIT countsChanged();
}

HomeScreenModel::Status HomeScreenModel::status() const
{
    if (!m_services) {
        return Status::Loading;
    }
    const auto &selected = m_services->dependencies().selection.selectedCookbook();
    switch (selected.status()) {
    case ObservableStateBase::Status::Loading:
        // A reload that still has its earlier value counts as ready, so the page does not fall
        // back to its loading look. An error counts as failed even if a value is left.
        return selected.value() ? Status::Ready : Status::Loading;
    case ObservableStateBase::Status::Error:
        return Status::Failed;
    case ObservableStateBase::Status::Data:
        return Status::Ready;
    }
    return Status::Loading;
}

QString HomeScreenModel::errorText() const
{
    if (status() != Status::Failed) {
        return {};
    }
    return m_services->dependencies().catalogue.texts().errorGeneric() % u": " % m_services->dependencies().selection.selectedCookbook().errorText();
}

namespace {

const std::optional<Cookbook> *rowOf(const HomeServices *services)
{
    if (!services) {
        return nullptr;
    }
    const auto &value = services->dependencies().selection.selectedCookbook().value();
    // The value is nested: the outer level is empty until the state is loaded, the inner one when
    // there is no such cookbook. A result that is not null has both, so callers may dereference it
    // fully. Use it at once, as it points into a value that can be replaced.
    return value && *value ? &*value : nullptr;
}

} // namespace

bool HomeScreenModel::hasCookbook() const
{
    return rowOf(m_services) != nullptr;
}

QString HomeScreenModel::cookbookId() const
{
    const auto *row = rowOf(m_services);
    // Without a row there is still an id for the queries and routes; hasCookbook() tells the two
    // cases apart.
    return row ? (*row)->id() : u"starter"_s;
}

QString HomeScreenModel::cookbookName() const
{
    const auto *row = rowOf(m_services);
    return m_services ? home::cookbookTitle(m_services->dependencies().catalogue.texts(), row ? std::optional((*row)->name()) : std::nullopt) : QString();
}

QString HomeScreenModel::cookbookImagePath() const
{
    const auto *row = rowOf(m_services);
    return row ? (*row)->imagePath().value_or(QString()) : QString();
}

bool HomeScreenModel::cookbookHasUpdate() const
{
    const auto *row = rowOf(m_services);
    return row && (*row)->communityUpdateVersion().has_value();
}

bool HomeScreenModel::recipesLoading() const
{
    // A reload with an earlier value is not loading, and neither is an error, for which the count
    // reads as 0.
    return !m_data->recipeCount || (m_data->recipeCount->status() == ObservableStateBase::Status::Loading && !m_data->recipeCount->value());
}

int HomeScreenModel::recipeCount() const
{
    return static_cast<int>(valueOr<qint64>(m_data->recipeCount));
}

QString HomeScreenModel::recipeCountText() const
{
    return m_services ? m_services->dependencies().catalogue.texts().countRecipes(recipeCount()) : QString();
}

int HomeScreenModel::favoriteCount() const
{
    return m_favorites.total();
}

int HomeScreenModel::cookbookCount() const
{
    return m_services ? static_cast<int>(valueOr<qint64>(&m_services->dependencies().databases.cookbookCount())) : 0;
}

QString HomeScreenModel::greeting() const
{
    return m_greeting;
}

QString HomeScreenModel::subtitle() const
{
    return m_subtitle;
}

QString HomeScreenModel::newRecipeTooltip() const
{
    return m_services ? home::newRecipeTooltip(m_services->dependencies().catalogue.texts()) : QString();
}

QDateTime HomeScreenModel::today() const
{
    return home::localMidnight(m_now.date());
}

bool HomeScreenModel::showCraving() const
{
    // The count is 0 while it loads, so this stays false until at least one recipe is known.
    return m_services && m_services->dependencies().settings.settings().showSurpriseMe && recipeCount() > 0;
}

namespace {

QList<HomeSection> hiddenOf(const HomeServices *services)
{
    // Without services nothing counts as hidden, so all rows are listed.
    return services ? services->dependencies().settings.settings().hiddenHomeSections : QList<HomeSection>();
}

} // namespace

QStringList HomeScreenModel::desktopRows() const
{
    return home::desktopRows(hiddenOf(m_services));
}

QStringList HomeScreenModel::mobileRows() const
{
    return home::mobileRows(hiddenOf(m_services));
}

bool HomeScreenModel::desktopAllHidden() const
{
    return home::desktopAllHidden(hiddenOf(m_services));
}

bool HomeScreenModel::mobileAllHidden() const
{
    return home::mobileAllHidden(hiddenOf(m_services));
}

bool HomeScreenModel::showsWeek() const
{
    // The week and the shopping list share one row, which stands while either is shown; this and
    // showsShopping() tell which of them is in it.
    return !hiddenOf(m_services).contains(HomeSection::NextSevenDays);
}

bool HomeScreenModel::showsShopping() const
{
    return !hiddenOf(m_services).contains(HomeSection::ShoppingList);
}

int HomeScreenModel::collabRevision() const
{
    return m_collabRevision;
}

bool HomeScreenModel::firstFrameDue() const
{
    // True only for a ready page, and only until a page with the same services has had its first
    // frame.
    return m_services && status() == Status::Ready && !m_services->firstFrameScheduled();
}

HomeWeek *HomeScreenModel::week() const
{
    return m_week.get();
}

HomeShopping *HomeScreenModel::shopping() const
{
    return m_shopping.get();
}

HomeRecipeRowModel *HomeScreenModel::jumpBackIn()
{
    return &m_jumpBackIn;
}

HomeRecipeRowModel *HomeScreenModel::favorites()
{
    return &m_favorites;
}

HomeBrowseModel *HomeScreenModel::desktopCourses()
{
    return &m_desktopCourses;
}

HomeBrowseModel *HomeScreenModel::mobileCourses()
{
    return &m_mobileCourses;
}

HomeBrowseModel *HomeScreenModel::mobileCategories()
{
    return &m_mobileCategories;
}

HomeCookbooksModel *HomeScreenModel::cookbooks()
{
    return &m_cookbooks;
}

void HomeScreenModel::noteRebuild()
{
    if (!m_services) {
        return;
    }
    // The new time must be in place before retexts(), which takes the greeting and the date from
    // it.
    m_now = m_services->dependencies().clock.nowLocal();
    // The week exists whenever the services do, since start() makes it, so no check is needed.
    m_week->recheckDate();
    retexts();
}

void HomeScreenModel::firstFrameShown()
{
    // Makes repeated calls harmless: after the first one the frame is no longer due.
    if (!firstFrameDue()) {
        return;
    }
    const HomeServices::Dependencies &deps = m_services->dependencies();
    // The flag is set before the gate and the onboarding are called, so anything they trigger
    // already finds the frame not due.
    m_services->markFirstFrameScheduled();
    deps.firstFrame.release();
    // The page may not have been on the router's stacks yet when start() looked for it, so it is
    // looked up once more.
    if (m_homePageKey < 0) {
        findHomePage();
    }
    if (m_homePageKey >= 0) {
        deps.onboarding.openBookIfDue(deps.router, m_homePageKey);
    }
    Q_EMIT firstFrameDueChanged();
}

void HomeScreenModel::toggleFavorite(const QString &recipeId, bool isFavorite)
{
    if (!m_services) {
        return;
    }
    write(
        m_services->dependencies().databases.database(),
        [recipeId, favorite = !isFavorite](Executor &executor) { RecipeDao(executor).toggleFavorite(recipeId, favorite); },
        u"change a favourite"_s);
}

void HomeScreenModel::selectCookbook(const QString &cookbookId)
{
    if (!m_services || cookbookId.isEmpty()) {
        return;
    }
    // Both are told: the selection, whose signals bring the page to the new cookbook, and the
    // settings, which store the choice.
    m_services->dependencies().selection.select(cookbookId);
    m_services->dependencies().settings.setCurrentCookbook(cookbookId);
}

QVariantList HomeScreenModel::pickerCookbooks() const
{
    return m_cookbooks.snapshot();
}

} // namespace bw

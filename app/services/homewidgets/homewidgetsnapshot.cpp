/*
 * Builds the home-screen snapshot as one JSON document from a week of planned meals and a single
 * shopping list. load reads the rows in one database job, while build takes rows its caller
 * already holds; both then go through assemble, which groups meals by local day, sorts them, cuts
 * each list to shownEntries and fills in the labels and links. The week is worked out from the one
 * now passed in, so the query and the grouping speak of the same seven days. Every helper works on
 * values or const references, and the database is touched only inside load's job.
 */
#include "app/services/homewidgets/homewidgetsnapshot.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/mealplandao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/database/fieldcodec.h"
#include "app/database/resultrow.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/utils/json.h"
#include "app/utils/text/textutils.h"

#include <QHash>
#include <QMap>
#include <QTime>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

HomeWidgetLabels HomeWidgetLabels::from(const AppLocalizations &localizations)
{
    return {
        .mealsTitle = localizations.widgetTodaysMealsTitle(),
        .mealsEmpty = localizations.widgetTodaysMealsEmpty(),
        .shoppingTitle = localizations.widgetShoppingListTitle(),
        .shoppingEmpty = localizations.widgetShoppingListEmpty(),
    };
}

Json HomeWidgetLabels::toJson() const
{
    Json labels = Json::object();
    labels["mealsTitle"] = jsonString(mealsTitle);
    labels["mealsEmpty"] = jsonString(mealsEmpty);
    labels["shoppingTitle"] = jsonString(shoppingTitle);
    labels["shoppingEmpty"] = jsonString(shoppingEmpty);
    return labels;
}

namespace homewidgetsnapshot {

namespace {

// What the database job hands back, all as plain values that stay usable once the executor is
// gone. Without a live list, list is empty, openItems stays empty and openCount stays 0.
struct WeekRead
{
    QList<MealPlanWithRecipe> meals;
    std::optional<ShoppingList> list;
    // The list's first open items in its order, and how many are open.
    QList<ShoppingListItem> openItems;
    // Can be larger than openItems: a list with 20 open items gives 8 entries there and 20 here.
    qint64 openCount = 0;
};

// The same condition as the WHERE clauses in load. Change them together, or load and build will
// disagree about the same list.
bool isOpen(const ShoppingListItem &item)
{
    return !item.isChecked() && !item.deletedAt();
}

// A missing text becomes JSON null, so the key is still written; a text that is present but empty
// stays an empty string.
Json textOrNull(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json(nullptr);
}

// A missing text and one of blanks only both come out empty, so callers need a single isEmpty
// test.
QString trimmed(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

// Untimed meals stand where their meal type usually is eaten; types are compared in lower case.
int minuteOfDay(const MealPlan &plan)
{
    if (const std::optional<QDateTime> &time = plan.time()) {
        // Only the local clock time counts, not the date stored with it: 18:30 gives 18 * 60 + 30
        // = 1110.
        const QTime local = time->toLocalTime().time();
        return local.hour() * 60 + local.minute();
    }
    // The values below are minutes after midnight: 480 is 08:00, 900 is 15:00, 1020 is 17:00, 1080
    // is 18:00 and 1170 is 19:30.
    const QString type = plan.mealType().toLower();
    if (type == u"breakfast"_s) {
        return 480;
    }
    if (type == u"snack"_s) {
        return 900;
    }
    if (type == u"appetizer"_s) {
        return 1020;
    }
    if (type == u"dinner"_s) {
        return 1080;
    }
    if (type == u"dessert"_s) {
        return 1170;
    }
    // Noon, for lunch and for every type not named above.
    return 720;
}

// Orders by minute of the day, then by creation. An untimed dinner and a meal timed at 18:00 both
// stand at 1080, so the one created first leads.
bool mealBefore(const MealPlanWithRecipe *left, const MealPlanWithRecipe *right)
{
    const int leftMinute = minuteOfDay(left->mealPlan);
    const int rightMinute = minuteOfDay(right->mealPlan);
    if (leftMinute != rightMinute) {
        return leftMinute < rightMinute;
    }
    return left->mealPlan.createdAt() < right->mealPlan.createdAt();
}

// A recipe in the trash still gives its title; with none of the texts, the type's label does.
QString mealTitle(const MealPlanWithRecipe &entry, const MealTypeLabeller &typeLabelOf)
{
    // In order of preference; the first that is not empty after trimming wins. A recipe whose
    // title comes out empty thus gives way to the plan's name, then to the custom meal.
    const QString candidates[] = {
        entry.recipe ? normalizeTitle(entry.recipe->title()).title.trimmed() : QString(),
        trimmed(entry.mealPlan.name()),
        trimmed(entry.mealPlan.customMeal()),
    };
    for (const QString &candidate : candidates) {
        if (!candidate.isEmpty()) {
            return candidate;
        }
    }
    return typeLabelOf(entry.mealPlan.mealType());
}

Json mealObject(const MealPlanWithRecipe &entry, const MealTypeLabeller &typeLabelOf, const HomeWidgetLinks &links)
{
    const MealPlan &plan = entry.mealPlan;
    std::optional<QString> recipeId;
    // A recipe in the trash, or one whose id the link format rejects, gets no id here. The meal
    // then keeps its title but links to the planner.
    if (entry.recipe && !entry.recipe->deletedAt() && links.isValidRecipeId(entry.recipe->id())) {
        recipeId = entry.recipe->id();
    }
    std::optional<QString> time;
    if (plan.time()) {
        time = plan.time()->toLocalTime().time().toString(u"HH:mm"_s);
    }
    Json meal = Json::object();
    meal["title"] = jsonString(mealTitle(entry, typeLabelOf));
    meal["type"] = jsonString(plan.mealType());
    meal["typeLabel"] = jsonString(typeLabelOf(plan.mealType()));
    meal["time"] = textOrNull(time);
    meal["recipeId"] = textOrNull(recipeId);
    if (recipeId) {
        // Servings beyond int are outside the link's range anyway.
        std::optional<int> servings;
        // A planned 4 goes into the link; 0 or 120 is dropped and the link names the recipe alone.
        // The range is tested before the cast, so the conversion to int can't overflow.
        if (plan.servings() && *plan.servings() >= 1 && *plan.servings() <= 99) {
            servings = int(*plan.servings());
        }
        meal["link"] = jsonString(links.recipe(*recipeId, servings));
    } else {
        meal["link"] = jsonString(links.planner);
    }
    return meal;
}

Json itemObject(const ShoppingListItem &item)
{
    // The parts that are not blank, joined by a space: "2" and "kg" give "2 kg", a unit alone
    // gives "kg", and neither gives null.
    QStringList parts;
    for (const QString &part : { trimmed(item.quantity()), trimmed(item.unit()) }) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    Json object = Json::object();
    object["name"] = jsonString(item.name().trimmed());
    object["detail"] = parts.isEmpty() ? Json(nullptr) : jsonString(parts.join(u' '));
    return object;
}

// The week's entries with the little of their recipes the document uses (id, title, whether in the
// trash): the recipes' other columns would cost more to read than the rest of the snapshot.
QList<MealPlanWithRecipe> weekMeals(Executor &executor, const QDateTime &start, const QDateTime &end)
{
    // Start is included and end is not. Both queries bind these same two values, so the recipes
    // fetched are those the selected plans refer to.
    const SqlValues range { FieldCodec<QDateTime>::toSql(start), FieldCodec<QDateTime>::toSql(end) };
    QHash<QString, Recipe> recipes;
    const QList<ResultRow> rows = executor.select(u"SELECT \"id\", \"cookbook_id\", \"title\", \"deleted_at\" IS NOT NULL FROM \"recipes\" WHERE \"id\" IN "
                                                  u"(SELECT \"recipe_id\" FROM \"meal_plans\" WHERE \"date\" >= ? AND \"date\" < ?)"_s,
        range);
    for (const ResultRow &row : rows) {
        const SqlValues &values = row.values();
        // The other fields keep their defaults, so this Recipe serves only for its id, title and
        // trash state and must not be written back.
        Recipe::Fields fields { .id = values.at(0).toText(), .cookbookId = values.at(1).toText(), .title = values.at(2).toText() };
        if (values.at(3).toInteger() != 0) {
            // Only whether it is in the trash counts here.
            fields.deletedAt = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
        }
        // Copied out first, because fields is moved from in the next statement and its id can't be
        // relied on there.
        const QString id = fields.id;
        recipes.insert(id, Recipe(std::move(fields)));
    }
    QList<MealPlanWithRecipe> meals;
    for (MealPlan &plan : MealPlansTable::select(executor, u"WHERE \"date\" >= ? AND \"date\" < ? ORDER BY \"date\""_s, range)) {
        std::optional<Recipe> recipe;
        if (plan.recipeId()) {
            if (const auto found = recipes.constFind(*plan.recipeId()); found != recipes.constEnd()) {
                // Copied, not moved, since several plans of the week may share one recipe. An id
                // with no row leaves recipe empty, and the title then comes from the plan's own
                // texts.
                recipe = found.value();
            }
        }
        meals.append({ std::move(plan), std::move(recipe) });
    }
    return meals;
}

bool isLive(const std::optional<ShoppingList> &list)
{
    return list && !list->deletedAt();
}

// Each lookup runs only when the ones before it gave no live list, so the full table is read last.
// A remembered list that is now in the trash doesn't end the search: the list marked default is
// tried next.
std::optional<ShoppingList> activeList(ShoppingDao &dao, const std::optional<QString> &lastListId)
{
    if (lastListId) {
        if (std::optional<ShoppingList> remembered = dao.getListById(*lastListId); isLive(remembered)) {
            return remembered;
        }
    }
    if (std::optional<ShoppingList> marked = dao.getDefaultList(); isLive(marked)) {
        return marked;
    }
    if (std::optional<ShoppingList> seeded = dao.getListById(defaultListId.toString()); isLive(seeded)) {
        return seeded;
    }
    for (const ShoppingList &list : dao.getAllLists()) {
        if (!list.deletedAt()) {
            return list;
        }
    }
    return std::nullopt;
}

// Declared ahead because load and build call it before its definition. The count travels apart
// from the items, since load passes only the first few of them.
Json assemble(const HomeWidgetLabels &labels,
    const std::optional<ShoppingList> &activeList,
    const QList<ShoppingListItem> &openItems,
    qint64 openCount,
    const MealTypeLabeller &typeLabelOf,
    const HomeWidgetLinks &links,
    const QList<MealPlanWithRecipe> &meals,
    const QDateTime &now);

} // namespace

// The parameters are taken by value because the coroutine suspends during the read and uses
// labels, typeLabelOf and links afterwards, when a caller's references could be gone.
QCoro::Task<Json> load(QPointer<AppDatabase> database,
    HomeWidgetLabels labels,
    MealTypeLabeller typeLabelOf,
    HomeWidgetLinks links,
    QDateTime now,
    std::optional<QString> lastListId)
{
    // With now at 15:00 on 10 March, the range runs from the start of 10 March to the start of 17
    // March. Adding days to the date, not hours to the start, keeps the end on a day's start when
    // the clocks change.
    const QDate today = now.toLocalTime().date();
    const QDateTime start = today.startOfDay();
    const QDateTime end = today.addDays(7).startOfDay();
    // Thrown inside a coroutine, this reaches the caller when the task is awaited, not at the
    // call.
    if (!database) {
        throw std::runtime_error("the library is closed");
    }
    WeekRead read = co_await database->run([start, end, lastListId](Executor &executor) {
        WeekRead week;
        week.meals = weekMeals(executor, start, end);
        ShoppingDao shopping(executor);
        week.list = activeList(shopping, lastListId);
        // Only the open items the document shows are read whole: a long list would cost more to read
        // than everything else together.
        if (week.list) {
            const SqlValues listId { week.list->id() };
            // The list id is bound as a parameter; the limit is a constant integer of our own and
            // can stand in the text.
            week.openItems = ShoppingListItemsTable::select(executor,
                u"WHERE \"list_id\" = ? AND \"is_checked\" = 0 AND \"deleted_at\" IS NULL ORDER BY \"sort_order\" LIMIT %1"_s.arg(shownEntries),
                listId);
            // A COUNT(*) query yields one row even when nothing matches, so the result is
            // dereferenced without a test. Its conditions must stay those of the select above.
            week.openCount
                = executor
                      .selectFirst(
                          u"SELECT COUNT(*) FROM \"shopping_list_items\" WHERE \"list_id\" = ? AND \"is_checked\" = 0 AND \"deleted_at\" IS NULL"_s, listId)
                      ->values()
                      .first()
                      .toInteger();
        }
        return week;
    });
    co_return assemble(labels, read.list, read.openItems, read.openCount, typeLabelOf, links, read.meals, now);
}

Json build(const HomeWidgetLabels &labels,
    const std::optional<ShoppingList> &activeList,
    const QList<ShoppingListItem> &listItems,
    const MealTypeLabeller &typeLabelOf,
    const HomeWidgetLinks &links,
    const QList<MealPlanWithRecipe> &meals,
    const QDateTime &now)
{
    // Items are not checked against the list's id, so listItems must belong to activeList and
    // already be in display order, which copy_if keeps. No limit applies here; the size is
    // therefore the full open count.
    QList<ShoppingListItem> openItems;
    if (activeList) {
        std::copy_if(listItems.cbegin(), listItems.cend(), std::back_inserter(openItems), isOpen);
    }
    return assemble(labels, activeList, openItems, openItems.size(), typeLabelOf, links, meals, now);
}

namespace {

Json assemble(const HomeWidgetLabels &labels,
    const std::optional<ShoppingList> &activeList,
    const QList<ShoppingListItem> &openItems,
    qint64 openCount,
    const MealTypeLabeller &typeLabelOf,
    const HomeWidgetLinks &links,
    const QList<MealPlanWithRecipe> &meals,
    const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    const QDate end = today.addDays(7);

    // Keys of this form sort in date order, so the map's order is the days' order.
    QMap<QString, QList<const MealPlanWithRecipe *>> groups;
    // Both tests are needed for both callers: load's query also returns deleted plans, and build
    // may be given meals of any date.
    for (const MealPlanWithRecipe &entry : meals) {
        if (entry.mealPlan.deletedAt()) {
            continue;
        }
        const QDate day = entry.mealPlan.date().toLocalTime().date();
        if (day >= today && day < end) {
            // Pointers into meals, which outlives groups and isn't changed here, so sorting moves
            // no plans or recipes.
            groups[dayKey(day)].append(&entry);
        }
    }
    Json days = Json::object();
    // Only days with at least one meal are in the map; an empty day has no key in the document.
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        QList<const MealPlanWithRecipe *> &entries = group.value();
        // Sorting comes before the cut, so the entries kept are the day's earliest. Meals equal in
        // minute and creation time keep their incoming order.
        std::stable_sort(entries.begin(), entries.end(), mealBefore);
        Json items = Json::array();
        for (qsizetype index = 0; index < entries.size() && index < shownEntries; ++index) {
            items.push_back(mealObject(*entries.at(index), typeLabelOf, links));
        }
        Json day = Json::object();
        // Counts every meal of the day, not only those carried: 11 meals give a total of 11 with 8
        // items.
        day["total"] = entries.size();
        day["items"] = std::move(items);
        days[group.key().toStdString()] = std::move(day);
    }

    Json shoppingItems = Json::array();
    for (qsizetype index = 0; activeList && index < openItems.size() && index < shownEntries; ++index) {
        shoppingItems.push_back(itemObject(openItems.at(index)));
    }
    const qint64 unchecked = activeList ? openCount : 0;

    Json mealsObject = Json::object();
    mealsObject["link"] = jsonString(links.planner);
    mealsObject["days"] = std::move(days);

    // Without an active list the object still has all its keys: listId and name are null,
    // unchecked is 0 and items is empty.
    Json shopping = Json::object();
    shopping["link"] = jsonString(links.shopping);
    shopping["listId"] = activeList ? jsonString(activeList->id()) : Json(nullptr);
    shopping["name"] = activeList ? jsonString(activeList->name().trimmed()) : Json(nullptr);
    shopping["unchecked"] = unchecked;
    shopping["items"] = std::move(shoppingItems);

    Json snapshot = Json::object();
    snapshot["v"] = formatVersion;
    snapshot["today"] = jsonString(dayKey(today));
    snapshot["labels"] = labels.toJson();
    snapshot["meals"] = std::move(mealsObject);
    snapshot["shopping"] = std::move(shopping);
    return snapshot;
}

} // namespace

QString dayKey(QDate date)
{
    // The zero padding is what makes text order equal date order: unpadded, "2025-10-1" would sort
    // before "2025-9-30".
    return u"%1-%2-%3"_s.arg(date.year(), 4, 10, QChar(u'0')).arg(date.month(), 2, 10, QChar(u'0')).arg(date.day(), 2, 10, QChar(u'0'));
}

QString resolveLocale(QStringView setting, QStringView deviceLocaleName)
{
    if (setting == u"system") {
        return l10n::catalogueLanguage(deviceLocaleName).value_or(u"en"_s);
    }
    // The setting is compared as it stands, without the mapping the device locale gets above; a
    // code that isn't in the supported list falls back to English.
    return supportedLocales().contains(setting) ? setting.toString() : u"en"_s;
}

} // namespace homewidgetsnapshot

} // namespace bw

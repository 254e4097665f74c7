/*
 * Runs one pass of turning resolved recipes into shopping list items, in up to three steps: 0
 * settles ingredients that link to several recipes, 1 chooses lines and scales, 2 reviews the
 * items and picks the target list. The recipes sit in m_result and the user's choices in
 * m_selection; cards, summaries and aisle groups are worked out from these two on each read, so a
 * setter only stores its value and emits changed(). Lists, pantry matches and existing meal plans
 * arrive through coroutines that start() sets off, and each checks a QPointer to this object after
 * its await. A successful write emits added() and then closed(), on which the owner drops the
 * object.
 */
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorviewmodel.h"

#include "app/data/ingredientimages.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/mealplandao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/databaseerror.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/models/mealtypes.h"
#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/providers/observablestate.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/numbertext.h"
#include "app/utils/text/datetext.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr QStringView diagnosticComponent = u"ShoppingListGenerator";
constexpr QStringView lastListKey = u"shoppingLastListId";
// The scales a recipe card offers.
constexpr std::array<double, 4> cardScales { 0.5, 1, 2, 3 };
// The meal types the meal-plan card offers, in its order.
constexpr std::array<QStringView, 4> offeredMealTypes { u"Breakfast", u"Lunch", u"Dinner", u"Snack" };

// "2.0x": the factor's shortest text, which always has a fractional part.
QString factorTag(double factor)
{
    // A factor of exactly 1 gets no tag.
    return factor == 1 ? QString() : numbertext::toShortestText(factor) + u'x';
}

// "1.5x", "2x", "0.33x": at most two decimals, without trailing zeros; nothing within 0.001 of 1.
QString scaleTag(double scale)
{
    if (std::abs(scale - 1) <= 0.001) {
        return {};
    }
    QString text = numbertext::toFixed(scale, 2);
    // The test for a point ends the chopping at the whole number: "10.00" shrinks to "10." and
    // then "10", and stops there instead of going on to "1".
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.'))) {
        text.chop(1);
    }
    return text + u'x';
}

QString scaleChipLabel(double value)
{
    // Only 0.5 has a fraction sign of its own; other values are rounded to whole numbers, which
    // suits 1, 2 and 3. A new scale such as 1.5 would be labelled "2×".
    return value == 0.5 ? u"½×"_s : QString::number(std::lround(value)) + u'×';
}

QString escaped(const QString &text)
{
    // Names and quantities are set between tags in inlineText, so a "<" or "&" in them has to be
    // escaped or it would be read as markup.
    return text.toHtmlEscaped();
}

QString quantityText(const AmountWithUnit &amount)
{
    // Joining only the parts that are present avoids a stray blank: "2" without a unit stays "2",
    // and a line with neither gives an empty text.
    QStringList parts;
    if (!amount.amount.isEmpty()) {
        parts.append(amount.amount);
    }
    if (!amount.unit.isEmpty()) {
        parts.append(amount.unit);
    }
    return parts.join(u' ');
}

} // namespace

// Today's date is taken once here and stays fixed for the life of the generator, so the labels and
// the date range agree even past midnight. Members are initialised in the order of their
// declaration, so m_today has to be declared before m_mealPlanDate. Adding to the meal plan starts
// switched on only for a recipe launch, because meals that came from the planner are already in
// it.
ShoppingListGeneratorViewModel::ShoppingListGeneratorViewModel(Services services, RecipeResolutionResult result, bool fromMealPlan, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_result(std::move(result))
    , m_fromMealPlan(fromMealPlan)
    , m_addsMealPlan(!fromMealPlan)
    , m_today(services.clock.nowLocal().date())
    , m_mealPlanDate(m_today)
    , m_mealType(u"Dinner"_s)
{
    m_step = firstStep();
    initSelections();
    // The texts are composed on each read, so a change of language needs no more than the signal
    // that makes the views read again.
    if (m_services.catalogue) {
        connect(m_services.catalogue, &Catalogue::languageChanged, this, &ShoppingListGeneratorViewModel::changed);
    }
    if (m_services.userMappings) {
        connect(m_services.userMappings, &ObservableStateBase::changed, this, &ShoppingListGeneratorViewModel::changed);
    }
    if (m_services.settings) {
        // Any setting can raise this signal; comparing with the remembered layout keeps unrelated
        // changes from rebuilding the cards.
        connect(m_services.settings, &SettingsNotifier::settingsChanged, this, [this] {
            if (m_columnar != columnarIngredients()) {
                m_columnar = columnarIngredients();
                Q_EMIT changed();
            }
        });
        // The starting layout is remembered so that the first settings signal is compared with a
        // real value.
        m_columnar = columnarIngredients();
    }
}

bool ShoppingListGeneratorViewModel::columnarIngredients() const
{
    // Without a settings object the inline layout applies.
    return m_services.settings && m_services.settings->settings().ingredientLayout == IngredientLayout::Columnar;
}

ShoppingListGeneratorViewModel::~ShoppingListGeneratorViewModel() = default;

// The loads run side by side and none waits for another, so their answers may arrive in any order.
// The check for recipes already planned is left out for a meal-plan launch, where the answer would
// be of no use.
void ShoppingListGeneratorViewModel::start()
{
    // Each load applies its answer only while the generator is still open.
    loadLists();
    checkPantry(m_result.nodes);
    if (!m_fromMealPlan) {
        checkAlreadyPlanned();
    }
}

const AppLocalizations &ShoppingListGeneratorViewModel::l10n() const
{
    return m_services.catalogue ? m_services.catalogue->texts() : Catalogue::unconnected();
}

QHash<QString, QString> ShoppingListGeneratorViewModel::userMappings() const
{
    // Covers both a missing source and one that holds no value yet; the aisle grouping then works
    // without the user's own mappings.
    if (!m_services.userMappings || !m_services.userMappings->value()) {
        return {};
    }
    return *m_services.userMappings->value();
}

int ShoppingListGeneratorViewModel::firstStep() const
{
    // Without conflicts step 0 does not exist for the user, and 1 is also the step from which
    // going back leaves the generator.
    return m_result.hasConflicts() ? 0 : 1;
}

double ShoppingListGeneratorViewModel::progress() const
{
    // With conflicts steps 0, 1 and 2 give 1/3, 2/3 and 1. Without them there are two steps,
    // numbered 1 and 2, which the subtraction maps to 1/2 and 1.
    const int steps = m_result.hasConflicts() ? 3 : 2;
    const int position = m_result.hasConflicts() ? m_step : m_step - 1;
    return double(position + 1) / steps;
}

// Selects every ingredient of every recipe, opens only the first card and then takes the pantry
// lines out again. It runs at construction and after conflict choices are resolved, so line
// choices made before are dropped at that point.
void ShoppingListGeneratorViewModel::initSelections()
{
    m_selection.chosen.clear();
    for (const ResolvedRecipeNode &node : m_result.nodes) {
        OrderedIdSet &chosen = m_selection.chosen[node.recipeId];
        for (const ResolvedIngredient &ingredient : node.ingredients) {
            chosen.insert(ingredient.row.id());
        }
        // Scales outlive a new resolution: a recipe the user set to 2 stays at 2, and only recipes
        // not seen before start at 1.
        if (!m_selection.userScales.contains(node.recipeId)) {
            m_selection.userScales.insert(node.recipeId, 1.0);
        }
    }
    m_expanded = {};
    if (!m_result.nodes.isEmpty()) {
        m_expanded.insert(m_result.nodes.first().recipeId);
    }
    applyPantry();
}

// Lines the pantry covers stay deselected, also after the selections were made anew.
void ShoppingListGeneratorViewModel::applyPantry()
{
    // An id is removed from every recipe's set, as the pantry answer does not say which recipe a
    // line belongs to.
    for (OrderedIdSet &chosen : m_selection.chosen) {
        for (const QString &id : m_pantryIds) {
            chosen.remove(id);
        }
    }
}

QVariantList ShoppingListGeneratorViewModel::conflicts() const
{
    // Absent optional fields are passed as empty strings, so QML gets a string in each case.
    QVariantList entries;
    for (const MultiLinkConflict &conflict : m_result.conflicts) {
        QVariantList options;
        for (const LinkedRecipeOption &option : conflict.options) {
            options.append(QVariantMap {
                { u"recipeId"_s, option.recipeId },
                { u"title"_s, option.title },
                { u"imagePath"_s, option.imagePath.value_or(QString()) },
                { u"courseId"_s, option.courseId.value_or(QString()) },
                { u"categoryId"_s, option.categoryId.value_or(QString()) },
                { u"tag"_s, factorTag(option.scaleFactor) },
                { u"chosen"_s, conflict.chosenIds.contains(option.recipeId) },
            });
        }
        entries.append(QVariantMap {
            { u"title"_s, conflict.row.name() },
            { u"inRecipe"_s, l10n().listGenInRecipe(conflict.recipeTitle) },
            { u"linksTo"_s, l10n().listGenLinksTo(int(conflict.options.size())) },
            { u"options"_s, options },
        });
    }
    return entries;
}

bool ShoppingListGeneratorViewModel::conflictsSettled() const
{
    // True as well when there are no conflicts, since all_of holds for an empty range.
    return std::all_of(m_result.conflicts.cbegin(), m_result.conflicts.cend(), [](const MultiLinkConflict &conflict) { return !conflict.chosenIds.isEmpty(); });
}

QString ShoppingListGeneratorViewModel::conflictButtonText() const
{
    // Fixed English texts of the generator, not catalogue messages.
    return conflictsSettled() ? u"Continue"_s : u"Select recipes for all ingredients"_s;
}

// Several options of one conflict may be chosen together, and taking out the last one makes the
// conflict unsettled again. An index outside the list is ignored.
void ShoppingListGeneratorViewModel::toggleConflictOption(int conflictIndex, const QString &recipeId)
{
    if (conflictIndex < 0 || conflictIndex >= m_result.conflicts.size()) {
        return;
    }
    OrderedIdSet &chosen = m_result.conflicts[conflictIndex].chosenIds;
    // remove() tells whether the id was in the set; if it was not, this click selects it.
    if (!chosen.remove(recipeId)) {
        chosen.insert(recipeId);
    }
    Q_EMIT changed();
}

void ShoppingListGeneratorViewModel::continueFromConflicts()
{
    // Checked here as well as in the button's text, so a call from another step or with an open
    // conflict does nothing.
    if (m_step != 0 || !conflictsSettled()) {
        return;
    }
    resolveChoices();
}

// Resolves the recipes again with the chosen links, then replaces the result, rebuilds the
// selections and moves to the cards. On an exception the step is left as it is and the error goes
// out through addFailed.
QCoro::Task<> ShoppingListGeneratorViewModel::resolveChoices()
{
    QPointer<ShoppingListGeneratorViewModel> guard(this);
    try {
        QCoro::Task<RecipeResolutionResult> resolving = IngredientResolverService::resolveWithConflictChoices(m_services.database, m_result);
        RecipeResolutionResult resolved = co_await std::move(resolving);
        if (!guard) {
            co_return;
        }
        // Collected before the result is moved into m_result, which would leave resolved.nodes
        // empty. If A and B were checked at the start and the choices bring in C, only C is looked
        // up now; the matches for A and B are still in m_pantryIds.
        QList<ResolvedRecipeNode> added;
        for (const ResolvedRecipeNode &node : resolved.nodes) {
            if (!m_pantryChecked.contains(node.recipeId)) {
                added.append(node);
            }
        }
        m_result = std::move(resolved);
        // Needs the new m_result in place, because the sets and the expanded card are built from
        // its nodes.
        initSelections();
        goToStep(1);
        // The recipes the choices added are checked against the pantry too.
        if (!added.isEmpty()) {
            checkPantry(added);
        }
    } catch (...) {
        if (guard) {
            Q_EMIT addFailed(l10n().errorGeneric() + u": "_s + failureMessage(std::current_exception()));
        }
    }
}

QString ShoppingListGeneratorViewModel::cardsSummary() const
{
    return l10n().shoppingRecipesIngredientsSelected(int(m_result.nodes.size()), totalSelected());
}

QString ShoppingListGeneratorViewModel::limitWarning() const
{
    // Fixed English texts of the generator, not catalogue messages.
    if (m_result.recipeLimitReached) {
        // Only one warning is shown; the recipe limit goes before the depth limit when both were
        // reached.
        return u"Reached maximum of 30 recipes. Some linked recipes may not be shown."_s;
    }
    if (m_result.depthLimitReached) {
        return u"Recipe links are very deep. Some nested recipes may not be shown."_s;
    }
    return {};
}

// A card's fields: recipeId, title, imagePath, courseId, categoryId, detail ("3/5 ingredients"),
// linked, servingsBadge, scaleTag, selectedCount, expanded, scales (label, value, selected),
// ingredients (id, emoji, quantity, name, inlineText, selected, pantry, struck) and linkedLines (name,
// seeBelow, targetId). inlineText is the inline layout's one text in Qt's styled text: the quantity in
// bold, a blank and the name, struck through as the name is.
QVariantList ShoppingListGeneratorViewModel::recipeCards() const
{
    QVariantList cards;
    for (const ResolvedRecipeNode &node : m_result.nodes) {
        // This is the user's factor for the card, kept apart from node.scale, which only supplies
        // the scale tag here.
        const double userScale = m_selection.userScale(node.recipeId);
        // value() gives an empty set for a recipe without an entry and, unlike operator[], adds
        // none.
        const OrderedIdSet chosen = m_selection.chosen.value(node.recipeId);
        QVariantList scales;
        for (const double value : cardScales) {
            // Compared with a tolerance because the values are doubles. A scale that matches none
            // of the four, such as 1.5, leaves all chips unselected.
            scales.append(QVariantMap { { u"label"_s, scaleChipLabel(value) }, { u"value"_s, value }, { u"selected"_s, std::abs(value - userScale) <= 0.01 } });
        }
        QVariantList ingredients;
        for (const ResolvedIngredient &ingredient : node.ingredients) {
            const bool selected = chosen.contains(ingredient.row.id());
            const bool pantry = m_pantryIds.contains(ingredient.row.id());
            const AmountWithUnit amount = lineAmount(ingredient, userScale);
            const QString quantity = quantityText(amount);
            // A line is struck only when the user left it out. One that the pantry covers is
            // deselected too but keeps its plain name, and the pantry flag tells the view why.
            const bool struck = !selected && !pantry;
            // The name is wrapped before the quantity is put in front, so the strike covers the
            // name alone: a deselected line reads "<b>2 cups</b> <s>flour</s>".
            QString inlineText = struck ? u"<s>"_s + escaped(ingredient.row.name()) + u"</s>"_s : escaped(ingredient.row.name());
            if (!quantity.isEmpty()) {
                inlineText = u"<b>"_s + escaped(quantity) + u"</b> "_s + inlineText;
            }
            ingredients.append(QVariantMap {
                { u"id"_s, ingredient.row.id() },
                { u"emoji"_s, IngredientImages::getEmoji(ingredient.row.name(), std::nullopt, QStringView(amount.unit)) },
                { u"quantity"_s, quantity },
                { u"name"_s, ingredient.row.name() },
                { u"inlineText"_s, inlineText },
                { u"selected"_s, selected },
                { u"pantry"_s, pantry },
                { u"struck"_s, struck },
            });
        }
        QVariantList linkedLines;
        for (const LinkedIngredientRef &linked : node.linkedIngredients) {
            // The line names and targets the first option even if there are more. first() requires
            // a list that is not empty.
            const LinkedRecipeOption &first = linked.options.first();
            linkedLines.append(QVariantMap {
                { u"name"_s, linked.row.name() },
                { u"seeBelow"_s, l10n().listGenSeeBelow(first.title) },
                { u"targetId"_s, first.recipeId },
            });
        }
        cards.append(QVariantMap {
            { u"recipeId"_s, node.recipeId },
            { u"title"_s, node.title },
            { u"imagePath"_s, node.imagePath.value_or(QString()) },
            { u"courseId"_s, node.courseId.value_or(QString()) },
            { u"categoryId"_s, node.categoryId.value_or(QString()) },
            { u"detail"_s, l10n().listGenSelectedOf(int(chosen.size()), int(node.ingredients.size())) },
            { u"linked"_s, node.parentRecipeId.has_value() },
            { u"linkedBadge"_s, l10n().listGenLinkedBadge() },
            { u"servingsBadge"_s, node.plannedServings ? l10n().plannedServingsBadge(*node.plannedServings) : QString() },
            { u"scaleTag"_s, scaleTag(node.scale) },
            { u"selectedCount"_s, int(chosen.size()) },
            { u"expanded"_s, m_expanded.contains(node.recipeId) },
            { u"scales"_s, scales },
            { u"ingredients"_s, ingredients },
            { u"linkedLines"_s, linkedLines },
        });
    }
    return cards;
}

// Works for pantry lines too, so the user can put back one that was taken out. The lookup adds an
// empty set if the recipe has none yet.
void ShoppingListGeneratorViewModel::toggleIngredient(const QString &recipeId, const QString &ingredientId)
{
    OrderedIdSet &chosen = m_selection.chosen[recipeId];
    if (!chosen.remove(ingredientId)) {
        chosen.insert(ingredientId);
    }
    Q_EMIT changed();
}

void ShoppingListGeneratorViewModel::selectAll(const QString &recipeId)
{
    const ResolvedRecipeNode *node = m_result.node(recipeId);
    if (!node) {
        return;
    }
    // Built from the node's own lines and swapped in whole, so the set ends in the recipe's order
    // whatever was chosen before. Pantry lines are included.
    OrderedIdSet all;
    for (const ResolvedIngredient &ingredient : node->ingredients) {
        all.insert(ingredient.row.id());
    }
    m_selection.chosen[recipeId] = all;
    Q_EMIT changed();
}

void ShoppingListGeneratorViewModel::selectNone(const QString &recipeId)
{
    // The entry stays with an empty set; write() reads that as a recipe of which nothing is bought
    // and plans no meal for it.
    m_selection.chosen[recipeId] = {};
    Q_EMIT changed();
}

void ShoppingListGeneratorViewModel::toggleExpanded(const QString &recipeId)
{
    if (!m_expanded.remove(recipeId)) {
        m_expanded.insert(recipeId);
    }
    Q_EMIT changed();
}

// Opens the card that a linked line points to and returns its position among the cards, or -1 for
// an id that has none. A card already open stays open and causes no signal.
int ShoppingListGeneratorViewModel::revealRecipe(const QString &recipeId)
{
    for (qsizetype index = 0; index < m_result.nodes.size(); ++index) {
        if (m_result.nodes[index].recipeId == recipeId) {
            if (m_expanded.insert(recipeId)) {
                Q_EMIT changed();
            }
            return int(index);
        }
    }
    return -1;
}

void ShoppingListGeneratorViewModel::setUserScale(const QString &recipeId, double scale)
{
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // values.
    if (!(scale > 0) || m_selection.userScale(recipeId) == scale) {
        return;
    }
    m_selection.userScales.insert(recipeId, scale);
    Q_EMIT changed();
}

QString ShoppingListGeneratorViewModel::reviewButtonText() const
{
    return l10n().reviewAndAddItems(totalSelected());
}

void ShoppingListGeneratorViewModel::goToReview()
{
    // The review can be entered only from the cards and only with something selected.
    if (m_step == 1 && totalSelected() > 0) {
        goToStep(2);
    }
}

void ShoppingListGeneratorViewModel::goToStep(int step)
{
    m_step = step;
    Q_EMIT changed();
}

// Goes one step back, or asks to leave from the first step. With conflicts the way is 2, 1, 0 and
// then exitRequested; without them it is 2, 1 and then exitRequested. While a write is running the
// request is ignored, so the step cannot change under it.
void ShoppingListGeneratorViewModel::requestClose()
{
    if (m_adding) {
        return;
    }
    if (m_step > firstStep()) {
        goToStep(m_step - 1);
        return;
    }
    // Only a request: the generator stays open until exit() is called, which leaves room for a
    // confirmation in between.
    Q_EMIT exitRequested();
}

void ShoppingListGeneratorViewModel::exit()
{
    Q_EMIT closed();
}

QString ShoppingListGeneratorViewModel::reviewSummary() const
{
    const QList<SelectedLine> lines = selectedLines(m_result, m_selection);
    // Counts combined entries rather than selected lines, since one entry can stand for lines of
    // several recipes.
    return l10n().shoppingItemsFromRecipes(int(combineIngredients(lines).size()), distinctRecipeTitles(lines));
}

QVariantList ShoppingListGeneratorViewModel::aisleGroups() const
{
    QVariantList groups;
    for (const AisleGroup &group : groupByAisle(combineIngredients(selectedLines(m_result, m_selection)), userMappings())) {
        QVariantList entries;
        for (const CombinedIngredient &entry : group.entries) {
            entries.append(QVariantMap {
                { u"emoji"_s, IngredientImages::getEmoji(entry.name) },
                { u"quantity"_s, entry.quantityText() },
                { u"name"_s, entry.name },
                { u"sources"_s, entry.sources.size() > 1 ? entry.sources.join(u", "_s) : QString() },
            });
        }
        groups.append(QVariantMap { { u"header"_s, group.header }, { u"count"_s, int(group.entries.size()) }, { u"entries"_s, entries } });
    }
    return groups;
}

QVariantList ShoppingListGeneratorViewModel::lists() const
{
    QVariantList entries;
    for (const ShoppingList &list : m_lists) {
        entries.append(QVariantMap {
            { u"id"_s, list.id() },
            { u"name"_s, list.name() },
            { u"selected"_s, !m_creatingNewList && m_selectedListId == list.id() },
        });
    }
    return entries;
}

void ShoppingListGeneratorViewModel::selectList(const QString &listId)
{
    // An existing list and a new one exclude each other, so this and startNewList() each clear the
    // other's state; write() relies on it to choose its target.
    m_selectedListId = listId;
    m_creatingNewList = false;
    Q_EMIT changed();
}

void ShoppingListGeneratorViewModel::startNewList()
{
    m_creatingNewList = true;
    m_selectedListId = std::nullopt;
    Q_EMIT changed();
}

void ShoppingListGeneratorViewModel::setNewListName(const QString &name)
{
    if (name == m_newListName) {
        return;
    }
    m_newListName = name;
    Q_EMIT changed();
}

void ShoppingListGeneratorViewModel::setAddsMealPlan(bool adds)
{
    // Set before the comparison, so confirming the value already shown also counts as the user's
    // decision, which checkAlreadyPlanned() then leaves alone.
    m_addsMealPlanTouched = true;
    if (adds == m_addsMealPlan) {
        return;
    }
    m_addsMealPlan = adds;
    Q_EMIT changed();
}

void ShoppingListGeneratorViewModel::setMealPlanDate(QDate date)
{
    if (!date.isValid() || date == m_mealPlanDate) {
        return;
    }
    // A date beyond the range ends on its nearest limit instead of being refused. The range runs
    // from the first day of last year to the first day of the year after next.
    m_mealPlanDate = std::clamp(date, earliestMealPlanDate(), latestMealPlanDate());
    Q_EMIT changed();
}

QDate ShoppingListGeneratorViewModel::earliestMealPlanDate() const
{
    return QDate(m_today.year() - 1, 1, 1);
}

QDate ShoppingListGeneratorViewModel::latestMealPlanDate() const
{
    return QDate(m_today.year() + 2, 1, 1);
}

int ShoppingListGeneratorViewModel::firstPickableMonth() const
{
    // Months are numbered in one running count, year times 12 plus a month from 0, so a picker can
    // step over a year's end by adding 1. January 2030 is 24360, and December 2029 is 24359.
    return earliestMealPlanDate().year() * 12 + earliestMealPlanDate().month() - 1;
}

int ShoppingListGeneratorViewModel::lastPickableMonth() const
{
    return latestMealPlanDate().year() * 12 + latestMealPlanDate().month() - 1;
}

bool ShoppingListGeneratorViewModel::isPickableDay(int year, int month, int day) const
{
    // The month counts from 0 here while QDate counts from 1: month 1, day 30 means 30 February,
    // which is invalid and therefore not pickable.
    const QDate date(year, month + 1, day);
    return date.isValid() && date >= earliestMealPlanDate() && date <= latestMealPlanDate();
}

void ShoppingListGeneratorViewModel::pickMealPlanDay(int year, int month, int day)
{
    // Checked first, so a day outside the range is ignored here rather than moved to a limit by
    // setMealPlanDate().
    if (isPickableDay(year, month, day)) {
        setMealPlanDate(QDate(year, month + 1, day));
    }
}

QString ShoppingListGeneratorViewModel::mealPlanDateText() const
{
    return m_mealPlanDate == m_today ? l10n().actionToday() : dateSkeletonText(m_mealPlanDate, u"MMMEd", l10n().localeName());
}

void ShoppingListGeneratorViewModel::setMealType(const QString &mealType)
{
    if (mealType.isEmpty() || mealType == m_mealType) {
        return;
    }
    m_mealType = mealType;
    Q_EMIT changed();
}

QString ShoppingListGeneratorViewModel::mealTypeText() const
{
    return mealTypeLabel(l10n(), m_mealType);
}

QList<MealTypeChoice> ShoppingListGeneratorViewModel::mealTypeChoices() const
{
    // The namespace is needed because this member has the same name and would hide the free
    // function.
    return bw::mealTypeChoices(l10n(), offeredMealTypes, m_mealType);
}

// "Today" and "Tomorrow" are calendar days, so a day of 23 or 25 hours changes nothing.
QString ShoppingListGeneratorViewModel::dayLabel(QDate day) const
{
    if (day == m_today) {
        return l10n().actionToday();
    }
    if (day == m_today.addDays(1)) {
        return l10n().dateTomorrow();
    }
    return dateSkeletonText(day, u"MMMEd", l10n().localeName());
}

// Words the note for recipes that are already in the plan. With a single root recipe it gives just
// the day, such as "Tomorrow"; with several it pairs each planned one with its title, as in "Soup
// (Today), Stew (Tomorrow)".
QString ShoppingListGeneratorViewModel::alreadyPlannedNote() const
{
    if (m_alreadyPlanned.isEmpty()) {
        return {};
    }
    const QList<ResolvedRecipeNode> roots = m_result.rootRecipes();
    QStringList pairs;
    QString single;
    for (const ResolvedRecipeNode &root : roots) {
        const auto found = m_alreadyPlanned.constFind(root.recipeId);
        if (found == m_alreadyPlanned.cend()) {
            continue;
        }
        // Overwritten for each match, which does no harm as it is used only when there is one
        // root.
        single = dayLabel(*found);
        pairs.append(root.title + u" ("_s + single + u')');
    }
    if (pairs.isEmpty()) {
        return {};
    }
    return l10n().shoppingAlreadyPlanned(roots.size() == 1 ? single : pairs.join(u", "_s));
}

QString ShoppingListGeneratorViewModel::addButtonText() const
{
    if (m_adding) {
        return l10n().shoppingAddingToList();
    }
    return l10n().shoppingAddItemsToList(int(combineIngredients(selectedLines(m_result, m_selection)).size()));
}

bool ShoppingListGeneratorViewModel::canAdd() const
{
    if (m_adding || totalSelected() == 0) {
        return false;
    }
    // A name made of blanks does not count; write() trims it in the same way before it is stored.
    return m_creatingNewList ? !m_newListName.trimmed().isEmpty() : m_selectedListId.has_value();
}

void ShoppingListGeneratorViewModel::add()
{
    if (!canAdd()) {
        return;
    }
    // Set before the write starts, so a second click fails canAdd() and the items are not written
    // twice.
    m_adding = true;
    Q_EMIT changed();
    write();
}

// Gathers everything into one request before the first await, so later changes of the selection
// cannot alter what is written. On success the generator ends; on failure Add becomes available
// again and the user's choices are kept.
QCoro::Task<> ShoppingListGeneratorViewModel::write()
{
    QPointer<ShoppingListGeneratorViewModel> guard(this);
    GeneratorWrite request;
    if (m_creatingNewList) {
        request.newListName = m_newListName.trimmed();
    } else {
        request.listId = m_selectedListId.value_or(QString());
    }
    request.recipes = itemsByRecipe(m_result, m_selection, userMappings());
    // Never for meals that came from the planner, whatever the switch says, as that would plan
    // them a second time.
    if (m_addsMealPlan && !m_fromMealPlan) {
        GeneratorWrite::MealPlans plans { m_mealPlanDate, m_mealType, {} };
        for (const ResolvedRecipeNode &root : m_result.rootRecipes()) {
            // Only root recipes are planned, not the linked ones they pull in, and only those with
            // at least one line still selected.
            if (!m_selection.chosen.value(root.recipeId).isEmpty()) {
                plans.recipeIds.append(root.recipeId);
            }
        }
        request.mealPlans = plans;
    }
    // Taken before the await, so the message tells the count as it was when the write began.
    const int selectedCount = totalSelected();
    try {
        if (!m_services.database) {
            // Thrown inside the try block so that a missing database takes the same path as a
            // failed write: logged, Add released and the banner shown.
            throw DatabaseError(DatabaseError::Kind::Closed, u"The database is closed"_s);
        }
        QCoro::Task<GeneratorWriteResult> writing = m_services.database->run([request](Executor &executor) { return writeGeneratorResult(executor, request); });
        const GeneratorWriteResult written = co_await std::move(writing);
        if (!guard) {
            co_return;
        }
        QString message = l10n().addedItemsToList(selectedCount);
        if (written.mealPlansAdded > 0) {
            message += u" · "_s + l10n().shoppingMealPlanAddedCount(written.mealPlansAdded);
        }
        // Still adding until the generator has gone: its close comes later from the event loop, and
        // until then Add stays busy rather than offering the same items a second time.
        Q_EMIT added(message);
        Q_EMIT closed();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Logged before the guard is checked, so the failure is on record even if the generator
        // has gone.
        diag(diagnosticComponent, u"Add failed: "_s + failureMessage(failure));
        if (guard) {
            m_adding = false;
            Q_EMIT changed();
            Q_EMIT addFailed(l10n().errorGeneric() + u": "_s + failureMessage(failure));
        }
    }
}

QCoro::Task<> ShoppingListGeneratorViewModel::loadLists()
{
    QPointer<ShoppingListGeneratorViewModel> guard(this);
    if (!m_services.database) {
        co_return;
    }
    try {
        QCoro::Task<QList<ShoppingList>> reading = m_services.database->run([](Executor &executor) { return ShoppingDao(executor).getAllLists(); });
        QList<ShoppingList> lists = co_await std::move(reading);
        if (!guard) {
            co_return;
        }
        m_lists = std::move(lists);
        // Starts from the list id remembered in the preferences; preferredListId() decides between
        // it and the lists just read.
        m_selectedListId = preferredListId(m_lists, m_services.preferences.string(lastListKey.toString()));
        // With no list to choose from, the user goes straight to naming a new one.
        if (m_lists.isEmpty()) {
            m_creatingNewList = true;
        }
        Q_EMIT changed();
    } catch (...) {
        diag(diagnosticComponent, u"Lists not read: "_s + failureMessage(std::current_exception()));
    }
}

// Asks the pantry which lines it covers and deselects those. The nodes are taken by value because
// the coroutine can outlive its caller's list; resolveChoices() passes a local one.
QCoro::Task<> ShoppingListGeneratorViewModel::checkPantry(QList<ResolvedRecipeNode> nodes)
{
    QPointer<ShoppingListGeneratorViewModel> guard(this);
    QHash<QString, QString> lines;
    for (const ResolvedRecipeNode &node : nodes) {
        // Marked before the await, so resolveChoices() does not look these recipes up again even
        // if the answer is still on its way.
        m_pantryChecked.insert(node.recipeId);
        for (const ResolvedIngredient &ingredient : node.ingredients) {
            lines.insert(ingredient.row.id(), ingredient.row.name());
        }
    }
    if (lines.isEmpty()) {
        co_return;
    }
    try {
        QCoro::Task<QSet<QString>> matching = m_services.pantry.filterPantryMatches(lines);
        const QSet<QString> covered = co_await std::move(matching);
        if (!guard || covered.isEmpty()) {
            co_return;
        }
        // Added to the earlier matches rather than replacing them, since a later check covers only
        // the recipes that were new.
        m_pantryIds.unite(covered);
        applyPantry();
        Q_EMIT changed();
    } catch (...) {
        diag(diagnosticComponent, u"Pantry not read: "_s + failureMessage(std::current_exception()));
    }
}

QCoro::Task<> ShoppingListGeneratorViewModel::checkAlreadyPlanned()
{
    QPointer<ShoppingListGeneratorViewModel> guard(this);
    if (!m_services.database) {
        co_return;
    }
    QStringList rootIds;
    for (const ResolvedRecipeNode &root : m_result.rootRecipes()) {
        rootIds.append(root.recipeId);
    }
    // Counted from the start of today, so a meal planned for earlier today is still found.
    const QDateTime from = m_today.startOfDay();
    try {
        QCoro::Task<QHash<QString, QDateTime>> reading
            = m_services.database->run([rootIds, from](Executor &executor) { return MealPlanDao(executor).nextPlannedDays(rootIds, from); });
        const QHash<QString, QDateTime> days = co_await std::move(reading);
        if (!guard || days.isEmpty()) {
            co_return;
        }
        for (auto day = days.cbegin(); day != days.cend(); ++day) {
            // The stored moment is turned into local time before its date is taken; near midnight
            // a date read in another zone could name the neighbouring day.
            m_alreadyPlanned.insert(day.key(), day.value().toLocalTime().date());
        }
        // One recipe already planned is enough to switch the default off, so it is not planned
        // twice by accident. A choice the user made while the query ran is kept.
        if (!m_addsMealPlanTouched) {
            m_addsMealPlan = false;
        }
        Q_EMIT changed();
    } catch (...) {
        diag(diagnosticComponent, u"Meal plans not read: "_s + failureMessage(std::current_exception()));
    }
}

} // namespace bw

#include "moc_shoppinglistgeneratorviewmodel.cpp"

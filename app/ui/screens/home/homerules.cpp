/*
 * Turns plain values such as widths, counts, dates, meals and lists into what the two homes show:
 * texts, row names, sizes, chips and routes. The functions keep no state of their own between
 * calls. Sizes build on one another: the number of cards comes from the content width, a card's
 * width from that number, and its height from that width. Chips take two steps: the groups' texts
 * are first tallied by entry id, then the entries receive their tallies and are filtered and
 * sorted. Both homes pass their own ordered rows through shownRows(), which drops the hidden ones.
 */
#include "app/ui/screens/home/homerules.h"

#include "app/data/categorydata.h"
#include "app/l10n/applocalizations.h"
#include "app/models/mealtypes.h"
#include "app/theme/mealcolorpalette.h"
#include "app/ui/shell/shortcuts.h"
#include "app/utils/ingredient/plannedservings.h"
#include "app/utils/text/datetext.h"
#include "app/utils/text/durations.h"
#include "app/utils/text/textutils.h"
#include "app/utils/uricomponent.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace bw::home {

namespace {

constexpr QStringView subtitleSeparator = u"  \u00B7  ";
// fitted() and shareOf() rely on the same gap: with a different value in one of them, a card could
// grow wider than its step less 16 before the upper clamp is reached.
constexpr double gap = 16;

bool hides(const QList<HomeSection> &hidden, HomeSection section)
{
    return hidden.contains(section);
}

// The cards or tiles of a row: ceil((W + 16) / step), clamped.
int fitted(double contentWidth, double step, int least, int most)
{
    // One gap is added to the width because n cards have only n − 1 gaps between them. Rounding up
    // keeps a card at most step − 16 wide until the upper clamp holds the count down. A width of
    // 944 with step 246 gives 960 / 246 = 3.9, so 4 cards.
    return std::clamp(static_cast<int>(std::ceil((contentWidth + gap) / step)), least, most);
}

double shareOf(double contentWidth, int count)
{
    // The count must be at least 1; both callers pass one that is clamped to no less than 2 or 3.
    // For 944 and 4 cards this is (944 − 48) / 4 = 224.
    return (contentWidth - (count - 1) * gap) / count;
}

bool blank(const std::optional<QString> &text)
{
    // Trimming serves the test only: callers that go on to show the text show it with its outer
    // blanks.
    return !text || text->trimmed().isEmpty();
}

// The built-in entry whose id or lower-cased English name equals the text lower-cased.
template<typename Entry>
const Entry *builtInMatch(std::span<const Entry> entries, const QString &text)
{
    // The text is lower-cased but not trimmed, so a leading blank prevents a match. The id is
    // compared as it stands, so only an id written in lower case can match this way. The result
    // points into the caller's span.
    const QString lowered = text.toLower();
    for (const Entry &entry : entries) {
        if (entry.id == lowered || entry.name.toString().toLower() == lowered) {
            return &entry;
        }
    }
    return nullptr;
}

// Counts a text toward the built-in entry it names, else toward a custom id equal to it.
template<typename Entry>
void countText(QHash<QString, qint64> &counts, std::span<const Entry> builtIn, const QSet<QString> &customIds, const QString &text, qint64 count)
{
    // The built-in entry is tried first, so a text is counted once even if it is a custom id as
    // well. Tallies are kept under the entry's id: a group of 3 naming it by id and a group of 2
    // naming it by name add up to 5. A text that matches neither is dropped.
    if (const Entry *entry = builtInMatch(builtIn, text)) {
        counts[entry->id.toString()] += count;
    } else if (customIds.contains(text)) {
        counts[text] += count;
    }
}

// The entries with a count, most first; equal counts keep the list's order.
QList<BrowseChip> counted(QList<BrowseChip> entries, const QHash<QString, qint64> &counts)
{
    QList<BrowseChip> kept;
    for (BrowseChip &entry : entries) {
        // An id without a tally reads as 0 and falls out below. The count is set before the entry
        // is moved into the kept list.
        entry.count = counts.value(entry.id);
        if (entry.count > 0) {
            kept.append(std::move(entry));
        }
    }
    // The sort has to be stable: std::sort gives no promise about ties, and chips with equal
    // counts could then change places.
    std::stable_sort(kept.begin(), kept.end(), [](const BrowseChip &a, const BrowseChip &b) { return a.count > b.count; });
    return kept;
}

template<typename Custom>
QSet<QString> idsOf(const QList<Custom> &custom)
{
    QSet<QString> ids;
    for (const Custom &entry : custom) {
        ids.insert(entry.id());
    }
    return ids;
}

QList<BrowseChip> builtInCourses(const AppLocalizations &texts)
{
    const TaxonomyTranslator translator(texts);
    QList<BrowseChip> entries;
    for (const Course &course : CourseData::courses()) {
        // The id stays the same in every language while the name is translated, which is why
        // tallies are matched by id and not by the shown name.
        entries.append({ .id = course.id.toString(), .emoji = course.emoji.toString(), .name = translator.translateCourse(course.name.toString()) });
    }
    return entries;
}

QHash<QString, qint64> courseCounts(const QList<RecipeTaxonomyCount> &groups, const QSet<QString> &customIds)
{
    QHash<QString, qint64> counts;
    for (const RecipeTaxonomyCount &group : groups) {
        // Recipes without a course form a group too, with the id absent or empty; it belongs to no
        // chip.
        if (group.courseId && !group.courseId->isEmpty()) {
            countText(counts, CourseData::courses(), customIds, *group.courseId, group.count);
        }
    }
    return counts;
}

} // namespace

QString homeGreeting(const AppLocalizations &texts, int localHour)
{
    // The hours after midnight count as morning as well, so 2 gives the morning text; 12 and 17
    // give the afternoon, 18 the evening.
    if (localHour < 12) {
        return texts.homeGreetingMorning();
    }
    return localHour >= 18 ? texts.homeGreetingEvening() : texts.homeGreetingAfternoon();
}

QString cookbookTitle(const AppLocalizations &texts, const std::optional<QString> &cookbookName)
{
    // Only an absent name falls back to the app's title; a stored name is shown as it is, even an
    // empty one.
    return cookbookName ? *cookbookName : texts.appTitle();
}

QString newRecipeTooltip(const AppLocalizations &texts)
{
    return texts.shortcutNewRecipe() % u"   " % shortcutLabel(texts, u"N");
}

QString longDate(QDate day, const QString &localeName)
{
    return dateSkeletonText(day, u"MMMMEEEEd", localeName);
}

QString desktopSubtitle(const AppLocalizations &texts, const std::optional<QString> &cookbookName, qint64 recipeCount, QDate today, const QString &localeName)
{
    return cookbookTitle(texts, cookbookName) % subtitleSeparator % texts.countRecipes(static_cast<int>(recipeCount)) % subtitleSeparator
        % longDate(today, localeName);
}

namespace {

// A row of a home and the sections it shows: the row stands while any of them is shown.
struct HomeRow
{
    // Both members are views: the row owns neither the sections nor the name, so it is only good
    // within the call whose argument builds it.
    std::initializer_list<HomeSection> sections;
    QStringView name;
};

QStringList shownRows(std::initializer_list<HomeRow> order, const QList<HomeSection> &hidden)
{
    QStringList rows;
    for (const HomeRow &row : order) {
        if (std::any_of(row.sections.begin(), row.sections.end(), [&](HomeSection section) { return !hides(hidden, section); })) {
            rows.append(row.name.toString());
        }
    }
    // The button that edits the home closes both, whatever is hidden.
    rows.append(u"edit"_s);
    return rows;
}

} // namespace

QStringList desktopRows(const QList<HomeSection> &hidden)
{
    // Hiding only the shopping list keeps "glance", since the week is still in it; hiding both
    // removes the row. A new section needs a row here and in mobileRows(), or it will not appear.
    return shownRows(
        {
            { { HomeSection::CookbookUpdates }, u"cookbookUpdates" },
            { { HomeSection::BackupReminder }, u"backupReminder" },
            { { HomeSection::NextSevenDays, HomeSection::ShoppingList }, u"glance" },
            { { HomeSection::GuidesTip }, u"guidesTip" },
            { { HomeSection::WhatCanIMake }, u"whatCanIMake" },
            { { HomeSection::DinnerIdeas }, u"dinnerIdeas" },
            { { HomeSection::JumpBackIn }, u"jumpBackIn" },
            { { HomeSection::Favorites }, u"favorites" },
            { { HomeSection::Browse }, u"browse" },
            { { HomeSection::CookbookShelf }, u"cookbookShelf" },
        },
        hidden);
}

QStringList mobileRows(const QList<HomeSection> &hidden)
{
    return shownRows(
        {
            { { HomeSection::LibraryChips }, u"libraryChips" },
            { { HomeSection::CookbookUpdates }, u"cookbookUpdates" },
            { { HomeSection::BackupReminder }, u"backupReminder" },
            { { HomeSection::NextSevenDays, HomeSection::ShoppingList }, u"panels" },
            { { HomeSection::GuidesTip }, u"guidesTip" },
            { { HomeSection::WhatCanIMake }, u"whatCanIMake" },
            { { HomeSection::DinnerIdeas }, u"dinnerIdeas" },
            { { HomeSection::JumpBackIn }, u"jumpBackIn" },
            { { HomeSection::Favorites }, u"favorites" },
            { { HomeSection::Browse }, u"browse" },
            { { HomeSection::CookbookShelf }, u"cookbookShelf" },
        },
        hidden);
}

bool desktopAllHidden(const QList<HomeSection> &hidden)
{
    // This relies on the sections being numbered from 0 without gaps, in step with their names. A
    // section added to both is checked here without further change.
    for (std::size_t index = 0; index < MemberNames<HomeSection>::names.size(); ++index) {
        const auto section = static_cast<HomeSection>(index);
        if (section != HomeSection::LibraryChips && !hides(hidden, section)) {
            return false;
        }
    }
    return true;
}

bool mobileAllHidden(const QList<HomeSection> &hidden)
{
    return desktopAllHidden(hidden) && hides(hidden, HomeSection::LibraryChips);
}

double desktopContentWidth(double bodyWidth)
{
    return bodyWidth - 2 * desktopSideMargin;
}

bool glanceStacked(double contentWidth)
{
    // At exactly 760 the cards stand side by side.
    return contentWidth < 760;
}

double glanceCardHeight(double contentWidth)
{
    return glanceStacked(contentWidth) ? 232 : 244;
}

int recipeCardCount(double contentWidth)
{
    // The example goes on from a body of 1000: the content is 944 wide and holds 4 cards of 224.
    // The clamp keeps 2 cards on a very narrow body and stops at 10 on a very wide one.
    return fitted(contentWidth, 246, 2, 10);
}

double recipeCardWidth(double contentWidth)
{
    return shareOf(contentWidth, recipeCardCount(contentWidth));
}

double recipeCardHeight(double cardWidth)
{
    // A card 224 wide is 168 + 84 = 252 high.
    return 0.75 * cardWidth + 84;
}

bool recipeRowSeesAll(double contentWidth, qint64 total)
{
    // A list that just fills the row has nothing more to show: with 4 cards, 4 recipes give false
    // and 5 give true.
    return total > recipeCardCount(contentWidth);
}

int shelfTileCount(double contentWidth)
{
    // For 944 this is 960 / 186 = 5.2, so 6 tiles, each (944 − 80) / 6 = 144 wide.
    return fitted(contentWidth, 186, 3, 12);
}

double shelfTileWidth(double contentWidth)
{
    return shareOf(contentWidth, shelfTileCount(contentWidth));
}

int weekColumnCount(double bodyWidth)
{
    // Rounding down, unlike the card rows, keeps a column from getting narrower than 104 while at
    // least 3 fit: 600 gives 5 columns, and 728 is the first width with all 7.
    return std::clamp(static_cast<int>(std::floor(bodyWidth / 104)), 3, 7);
}

double mobileInset(double width, bool rail)
{
    // Without the lower bound of 0 a window narrower than 1040 would shrink the inset: 800 gives
    // 24, while 1440 gives 200 + 24 = 224.
    return rail ? std::max(0.0, (width - 1040) / 2) + 24 : 16;
}

double mobileCardWidth(bool rail)
{
    return rail ? 196 : 156;
}

double mobileCoverWidth(bool rail)
{
    return rail ? 132 : 112;
}

double editButtonGap(bool allHidden)
{
    return allHidden ? 48 : 24;
}

bool addButtonExtended(bool extended, ScrollDirection direction, double offset)
{
    switch (direction) {
    case ScrollDirection::Idle:
        return extended;
    case ScrollDirection::TowardTop:
        return true;
    case ScrollDirection::TowardBottom:
        // Moving down is judged by the offset alone, whatever the flag was: 39 extends the button
        // and 40 shrinks it.
        return offset < 40;
    }
    return extended;
}

QList<BrowseChip> desktopCourseChips(const AppLocalizations &texts, const QList<RecipeTaxonomyCount> &groups)
{
    // With no custom ids, a text that names no built-in course is not counted at all.
    return counted(builtInCourses(texts), courseCounts(groups, {}));
}

QList<BrowseChip> mobileCourseChips(const AppLocalizations &texts, const QList<RecipeTaxonomyCount> &groups, const QList<CustomCourse> &custom)
{
    QList<BrowseChip> entries = builtInCourses(texts);
    for (const CustomCourse &course : custom) {
        // Custom names are shown as stored, without translation. Being appended last, they come
        // after built-in entries with the same count.
        entries.append({ .id = course.id(), .emoji = course.emoji(), .name = course.name() });
    }
    return counted(std::move(entries), courseCounts(groups, idsOf(custom)));
}

QList<BrowseChip> mobileCategoryChips(const AppLocalizations &texts, const QList<RecipeTaxonomyCount> &groups, const QList<CustomCategory> &custom)
{
    const TaxonomyTranslator translator(texts);
    QList<BrowseChip> entries;
    for (const BuiltInCategory &category : CategoryData::categories()) {
        entries.append({ .id = category.id.toString(), .emoji = category.emoji.toString(), .name = translator.translateCategory(category.name.toString()) });
    }
    for (const CustomCategory &category : custom) {
        entries.append({ .id = category.id(), .emoji = category.emoji(), .name = category.name() });
    }
    const QSet<QString> customIds = idsOf(custom);
    QHash<QString, qint64> counts;
    for (const RecipeTaxonomyCount &group : groups) {
        // Each part receives the group's whole count, so a group of 3 with two categories adds 3
        // to both, and the chips can sum to more than the number of recipes. The split parts are
        // strings of their own and do not depend on the temporary text.
        for (const QString &part : group.categoryId.value_or(QString()).split(u',', Qt::SkipEmptyParts)) {
            countText(counts, CategoryData::categories(), customIds, part, group.count);
        }
    }
    return counted(std::move(entries), counts);
}

QString browseChipRoute(const QString &cookbookId, BrowseKind kind, const QString &entryId, const QString &title)
{
    // Each value is encoded by itself, so that a "&" in a title such as "Soup & Stew" is not taken
    // for the start of the next parameter.
    return u"/recipes?cookbook="_s % encodeUriComponent(cookbookId) % (kind == BrowseKind::Course ? u"&course="_s : u"&category="_s)
        % encodeUriComponent(entryId) % u"&title="_s % encodeUriComponent(title);
}

QDateTime localMidnight(QDate day)
{
    // Where a clock change skips midnight, startOfDay() gives the first moment that the day does
    // have.
    return day.startOfDay();
}

QDateTime weekEnd(QDate today)
{
    // The days are added to the date, not to a time: a week with a clock change can last 167 or
    // 169 hours and still end at the right day.
    return today.addDays(weekDays).startOfDay();
}

std::array<QList<MealPlanWithRecipe>, weekDays> weekBuckets(const QDateTime &today, const QList<MealPlanWithRecipe> &entries)
{
    std::array<QList<MealPlanWithRecipe>, weekDays> buckets;
    for (const MealPlanWithRecipe &entry : entries) {
        const qint64 day = calendarDaysBetween(today, entry.mealPlan.date());
        // The lower bound must be checked before the cast, as −1 would turn into a huge index and
        // at() would throw. Today is 0 and the last day kept is 6.
        if (day >= 0 && day < weekDays) {
            buckets.at(std::size_t(day)).append(entry);
        }
    }
    return buckets;
}

QString mealTitle(const AppLocalizations &texts, const MealPlanWithRecipe &entry, MealTitleFallback fallback)
{
    // A recipe wins even when the plan has a custom meal or a name too.
    if (entry.recipe) {
        return normalizeTitle(entry.recipe->title()).title;
    }
    const MealPlan &plan = entry.mealPlan;
    if (!blank(plan.customMeal())) {
        return *plan.customMeal();
    }
    if (!blank(plan.name())) {
        return *plan.name();
    }
    return fallback == MealTitleFallback::StoredType ? plan.mealType() : mealTypeLabel(texts, plan.mealType());
}

QString mealTooltip(const MealPlanWithRecipe &entry)
{
    return entry.recipe ? entry.mealPlan.mealType() % u" \u00B7 " % entry.recipe->title() : QString();
}

QString mealRoute(const MealPlanWithRecipe &entry)
{
    return entry.recipe ? plannedRecipeLocation(entry.recipe->id(), entry.mealPlan.servings()) : QString();
}

Argb mealColor(const MealPlanWithRecipe &entry, Argb primary)
{
    // Only the primary colour is known here; the other colours of the set keep their defaults. The
    // primary is handed over a second time as an argument of its own.
    AppColors colors;
    colors.primary = primary;
    return resolveMealCardColor(entry.mealPlan.cardColor(), colors, primary);
}

QString weekColumnLabel(const AppLocalizations &texts, QDate day, bool today, const QString &localeName)
{
    return (today ? texts.actionToday() : dateSkeletonText(day, u"E", localeName)).toUpper();
}

QString dayCellWeekday(QDate day, const QString &localeName)
{
    // A weekday shorter than 3 characters stays whole.
    return dateSkeletonText(day, u"E", localeName).left(3);
}

QString selectedDayLabel(const AppLocalizations &texts, QDate day, bool today, const QString &localeName)
{
    return (today ? texts.actionToday() : dateSkeletonText(day, u"MMMEd", localeName)).toUpper();
}

QString moreChipsText(qsizetype entries)
{
    // 5 entries give "+3"; 2 or fewer give an empty text.
    return entries > chipsPerColumn ? u"+"_s + QString::number(entries - chipsPerColumn) : QString();
}

int dayDots(qsizetype entries)
{
    return static_cast<int>(std::min<qsizetype>(entries, 3));
}

QString toBuyText(const AppLocalizations &texts, qsizetype openItems)
{
    return openItems > 0 ? texts.homeToBuy(static_cast<int>(openItems)) : QString();
}

QString panelMoreText(const AppLocalizations &texts, qsizetype openItems)
{
    // 7 open items leave 3 beyond the panel's rows; 4 or fewer give an empty text.
    return openItems > panelItemRows ? texts.homeAndMore(static_cast<int>(openItems - panelItemRows)) : QString();
}

QString glanceItemDetail(const ShoppingListItem &item)
{
    QStringList parts;
    // Collecting the parts first avoids a stray blank: "2" and "kg" give "2 kg", while "2" with a
    // blank unit gives "2".
    for (const std::optional<QString> &part : { item.quantity(), item.unit() }) {
        if (!blank(part)) {
            parts.append(*part);
        }
    }
    return parts.join(u' ');
}

QString shoppingTitle(const AppLocalizations &texts, const QList<ShoppingList> &lists, const QString &listId)
{
    for (const ShoppingList &list : lists) {
        if (list.id() == listId) {
            return list.name();
        }
    }
    // Reached when no list has the id, for example while the lists have not been read yet.
    return texts.navShopping();
}

} // namespace bw::home

#pragma once

#include "app/database/daos/mealplandao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/shoppinglists.h"
#include "app/providers/appsettings.h"
#include "app/theme/appcolors.h"
#include "app/theme/argb.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The home page's rules, free of any screen: what the two homes show and how large, computed here so
// that their QML only draws.
namespace bw {

class AppLocalizations;

namespace home {

// "Good morning" before 12, "Good evening" from 18 on, else "Good afternoon", by the local hour.
[[nodiscard]] QString homeGreeting(const AppLocalizations &texts, int localHour);

// The cookbook's name ("Brindlewick" without a cookbook row), the recipe count ("No recipes",
// "1 recipe", "12 recipes") and today's date ("Thursday, December 10"), joined by "  ·  ".
[[nodiscard]] QString desktopSubtitle(
    const AppLocalizations &texts, const std::optional<QString> &cookbookName, qint64 recipeCount, QDate today, const QString &localeName);
// The cookbook's name, or "Brindlewick" without a row.
[[nodiscard]] QString cookbookTitle(const AppLocalizations &texts, const std::optional<QString> &cookbookName);
// The add button's tooltip: "New recipe", three blanks and the shortcut's label ("Ctrl+N").
[[nodiscard]] QString newRecipeTooltip(const AppLocalizations &texts);
// The date of the header: skeleton "MMMMEEEEd".
[[nodiscard]] QString longDate(QDate day, const QString &localeName);

// The rows of the two homes, each named as QML places it. The desktop: "cookbookUpdates",
// "backupReminder", "glance" (the week and shopping cards, when either is shown), "guidesTip",
// "whatCanIMake", "dinnerIdeas", "jumpBackIn", "favorites", "browse", "cookbookShelf", then "edit"
// always; libraryChips never shows there. The mobile home: "libraryChips", "cookbookUpdates",
// "backupReminder", "panels", "guidesTip", "whatCanIMake", "dinnerIdeas", "jumpBackIn", "favorites",
// "browse", "cookbookShelf", then "edit" always. A hidden section's row is left out.
[[nodiscard]] QStringList desktopRows(const QList<HomeSection> &hidden);
[[nodiscard]] QStringList mobileRows(const QList<HomeSection> &hidden);
// Every section but libraryChips hidden.
[[nodiscard]] bool desktopAllHidden(const QList<HomeSection> &hidden);
// All twelve hidden.
[[nodiscard]] bool mobileAllHidden(const QList<HomeSection> &hidden);

// The layout numbers. W is the desktop body's content width (the body less 56).
inline constexpr double desktopSideMargin = 28;
[[nodiscard]] double desktopContentWidth(double bodyWidth);
// The week and shopping cards stack below W = 760.
[[nodiscard]] bool glanceStacked(double contentWidth);
// 232 high stacked (or one card alone on a narrow body), else 244.
[[nodiscard]] double glanceCardHeight(double contentWidth);
// Recipe row: ceil((W + 16) / 246) cards, 2..10, each (W − (n − 1) · 16) / n wide and 0.75 · w + 84
// high; "See all" only when the list holds more than n.
[[nodiscard]] int recipeCardCount(double contentWidth);
[[nodiscard]] double recipeCardWidth(double contentWidth);
[[nodiscard]] double recipeCardHeight(double cardWidth);
[[nodiscard]] bool recipeRowSeesAll(double contentWidth, qint64 total);
// Cookbook shelf: ceil((W + 16) / 186) tiles, 3..12, (W − (n − 1) · 16) / n wide.
[[nodiscard]] int shelfTileCount(double contentWidth);
[[nodiscard]] double shelfTileWidth(double contentWidth);
// Week card: floor(width / 104) columns, 3..7.
[[nodiscard]] int weekColumnCount(double bodyWidth);
// The mobile home's side inset: max(0, (w − 1040) / 2) + 24 with the rail, else 16.
[[nodiscard]] double mobileInset(double width, bool rail);
// Mobile recipe cards 196 with the rail, else 156; shelf covers 132 or 112, 4 · w / 3 high.
[[nodiscard]] double mobileCardWidth(bool rail);
[[nodiscard]] double mobileCoverWidth(bool rail);
// The mobile carousels show at most 12 recipes.
inline constexpr int carouselLimit = 12;
// The edit button: 48 above it when every section is hidden, else 24.
[[nodiscard]] double editButtonGap(bool allHidden);
// The add button's extended flag after a scroll the user drives: unchanged while idle; extended when
// moving toward the top or while the offset is below 40; otherwise shrunk.
enum class ScrollDirection { Idle, TowardTop, TowardBottom };
[[nodiscard]] bool addButtonExtended(bool extended, ScrollDirection direction, double offset);

// One browse chip: a course or category with its shown name and count.
struct BrowseChip
{
    QString id;
    QString emoji;
    QString name;
    qint64 count = 0;

    friend bool operator==(const BrowseChip &, const BrowseChip &) = default;
};

enum class BrowseKind { Course, Category };

// The desktop's course chips: only the nine built-in courses, a recipe's course id matched lower-cased
// against each built-in id and English name; kept with a count above 0, most first, equal counts in the
// built-in order.
[[nodiscard]] QList<BrowseChip> desktopCourseChips(const AppLocalizations &texts, const QList<RecipeTaxonomyCount> &groups);
// The mobile home's chips: the built-in entries, then the cookbook's custom ones (an unmatched id counts
// when it is a custom id exactly). Category texts are split at "," without trimming, empty parts
// skipped.
[[nodiscard]] QList<BrowseChip> mobileCourseChips(const AppLocalizations &texts, const QList<RecipeTaxonomyCount> &groups, const QList<CustomCourse> &custom);
[[nodiscard]] QList<BrowseChip> mobileCategoryChips(
    const AppLocalizations &texts, const QList<RecipeTaxonomyCount> &groups, const QList<CustomCategory> &custom);
// "/recipes?cookbook=…&course=…&title=…" (or "category=…"), each value one encoded component.
[[nodiscard]] QString browseChipRoute(const QString &cookbookId, BrowseKind kind, const QString &entryId, const QString &title);

// The week from today's local midnight: the seven days' entries, each bucket in stream order; entries
// outside the seven calendar days are left out.
inline constexpr int weekDays = 7;
[[nodiscard]] std::array<QList<MealPlanWithRecipe>, weekDays> weekBuckets(const QDateTime &today, const QList<MealPlanWithRecipe> &entries);
// Today's local midnight, and the local midnight seven calendar days later (never 7 × 24 hours).
[[nodiscard]] QDateTime localMidnight(QDate day);
[[nodiscard]] QDateTime weekEnd(QDate today);

// The title of a planned meal: the recipe's normalised title, else the custom meal, else the name
// (blank texts count as absent), else the stored type on the desktop chip or its label on the mobile row.
enum class MealTitleFallback { StoredType, TypeLabel };
[[nodiscard]] QString mealTitle(const AppLocalizations &texts, const MealPlanWithRecipe &entry, MealTitleFallback fallback);
// The chip's tooltip: the stored type, " · " and the recipe's title as stored; empty without a recipe.
[[nodiscard]] QString mealTooltip(const MealPlanWithRecipe &entry);
// The recipe route of a planned meal ("/recipe/<id>?servings=6"); empty without a recipe.
[[nodiscard]] QString mealRoute(const MealPlanWithRecipe &entry);
// The card colour of the entry's key, the primary colour for "auto", "" and anything unreadable.
[[nodiscard]] Argb mealColor(const MealPlanWithRecipe &entry, Argb primary);

// Day labels: the desktop column's "TODAY" or skeleton "E" upper-cased; the mobile cell's "E" cut to 3
// characters; the mobile panel's "TODAY" or "MMMEd" upper-cased ("FRI, DEC 11").
[[nodiscard]] QString weekColumnLabel(const AppLocalizations &texts, QDate day, bool today, const QString &localeName);
[[nodiscard]] QString dayCellWeekday(QDate day, const QString &localeName);
[[nodiscard]] QString selectedDayLabel(const AppLocalizations &texts, QDate day, bool today, const QString &localeName);
// The desktop column shows two chips and "+n" for the rest; the mobile cell min(count, 3) dots.
inline constexpr int chipsPerColumn = 2;
[[nodiscard]] QString moreChipsText(qsizetype entries);
[[nodiscard]] int dayDots(qsizetype entries);

// Shopping: "7 items to buy" / "1 item to buy"; the card lists 5 open items, the panel 4 and "+n more".
inline constexpr int cardItemRows = 5;
inline constexpr int panelItemRows = 4;
[[nodiscard]] QString toBuyText(const AppLocalizations &texts, qsizetype openItems);
[[nodiscard]] QString panelMoreText(const AppLocalizations &texts, qsizetype openItems);
// Quantity and unit, each only when not blank after trimming, written as stored, joined by one blank.
[[nodiscard]] QString glanceItemDetail(const ShoppingListItem &item);
// The list's name among the lists, else "Shopping".
[[nodiscard]] QString shoppingTitle(const AppLocalizations &texts, const QList<ShoppingList> &lists, const QString &listId);

} // namespace home
} // namespace bw

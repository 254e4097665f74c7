#pragma once

#include "app/database/daos/mealplandao.h"
#include "app/database/tables/shoppinglists.h"
#include "app/utils/jsonfwd.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace bw {

class AppDatabase;
class AppLocalizations;

// The four texts the home-screen items show around the data, in the language of the snapshot.
struct HomeWidgetLabels
{
    QString mealsTitle;
    QString mealsEmpty;
    QString shoppingTitle;
    QString shoppingEmpty;

    [[nodiscard]] static HomeWidgetLabels from(const AppLocalizations &localizations);
    // Exactly these four members in this order.
    [[nodiscard]] Json toJson() const;
};

// The application links the items open. The router owns the link format; the composition root and the
// tests hand its functions in (widgetlinks::forHomeWidgets()).
struct HomeWidgetLinks
{
    QString planner;
    QString shopping;
    // The recipe link, with the planned servings where the link takes them.
    std::function<QString(const QString &recipeId, std::optional<int> plannedServings)> recipe;
    std::function<bool(const QString &recipeId)> isValidRecipeId;
};

// A stored meal type to its label in the snapshot's language.
using MealTypeLabeller = std::function<QString(const QString &mealType)>;

// The one JSON document (format version 1) behind the home-screen items: the meals of today and the
// next six days and the active shopping list. Pure over what it reads; it keeps nothing between calls.
namespace homewidgetsnapshot {

inline constexpr int formatVersion = 1;
// Meals per day and open items of the list that the document carries in full.
inline constexpr int shownEntries = 8;
inline constexpr QStringView defaultListId = u"list_default";

// Reads the week's meals and the active list with its items in one job, then builds. The active list is
// the first that exists without a deletion time of: lastListId, the list marked default,
// "list_default", the first list by name. A database that is gone throws.
[[nodiscard]] QCoro::Task<Json> load(QPointer<AppDatabase> database,
    HomeWidgetLabels labels,
    MealTypeLabeller typeLabelOf,
    HomeWidgetLinks links,
    QDateTime now,
    std::optional<QString> lastListId);

// The document from data already read; entries outside today's week and deleted rows are left out.
[[nodiscard]] Json build(const HomeWidgetLabels &labels,
    const std::optional<ShoppingList> &activeList,
    const QList<ShoppingListItem> &listItems,
    const MealTypeLabeller &typeLabelOf,
    const HomeWidgetLinks &links,
    const QList<MealPlanWithRecipe> &meals,
    const QDateTime &now);

// "YYYY-MM-DD" with at least four digits of year, so that keys sort in date order.
[[nodiscard]] QString dayKey(QDate date);

// The language whose catalogue labels the snapshot: the setting, or with "system" the device locale's
// language (a deprecated code read as its current one), when it is one of the twelve; English otherwise.
[[nodiscard]] QString resolveLocale(QStringView setting, QStringView deviceLocaleName);

} // namespace homewidgetsnapshot

} // namespace bw

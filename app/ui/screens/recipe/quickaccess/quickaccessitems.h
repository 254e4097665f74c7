#pragma once

#include "app/database/tables/recipes.h"
#include "app/providers/quickaccessprovider.h"
#include "app/ui/screens/recipe/libraryenums.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

namespace bw {

class AppDatabase;

// One entry of quick access: the recipe, where it came from and the date its sort modes use (the
// plan's date, the pinned recipe's update time or the last view).
struct QuickAccessItem
{
    Recipe recipe;
    ItemSource source = ItemSource::Recent;
    std::optional<QDateTime> date;
};

// Today as quick access means it: from local midnight of the day to local midnight of the next, both
// built from the calendar date, so a day on which the clocks change lasts 23 or 25 hours.
[[nodiscard]] std::pair<QDateTime, QDateTime> quickAccessDay(const QDate &day);

// The items of the cookbook: today's planned recipes of every cookbook (custom meals, vanished recipes
// and those in the trash left out), then the cookbook's pinned recipes, then the first list of its
// recently viewed ones up to the history count, each recipe once, under the first source that holds
// it. Each source is read only while its setting is on, and in a guard of its own: a failure writes
// its diagnostic line ("Error loading meals: ", "... pinned: ", "... recent: ") and the next source
// still runs. Once the database has closed, the sources not read yet are left out.
QCoro::Task<QList<QuickAccessItem>> loadQuickAccessItems(QPointer<AppDatabase> database, QString cookbookId, QuickAccessSettings settings, QDate today);

// The items shown: those of the filter's source (all for All), in the sort mode's order; items that
// compare equal keep their load order. A missing date counts as 1970-01-01 00:00 local time.
[[nodiscard]] QList<QuickAccessItem> filterAndSortQuickAccess(const QList<QuickAccessItem> &items, QuickAccessFilter filter, QuickAccessSortMode sort);

} // namespace bw

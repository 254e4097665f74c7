/*
 * Turns the database's table changes into one delayed rise of the version, leaving out tables
 * other than the two named here.
 */
#include "app/ui/screens/pantrycooking/recipelibraryversion.h"

#include "app/database/appdatabase.h"
#include "app/ui/widgets/oneshottimers.h"

namespace bw {

using namespace Qt::StringLiterals;

RecipeLibraryVersion::RecipeLibraryVersion(AppDatabase &database, OneShotTimers &timers, QObject *parent) : QObject(parent), m_timers(timers)
{
    connect(&database, &AppDatabase::tablesChanged, this, &RecipeLibraryVersion::tablesChanged);
}

void RecipeLibraryVersion::tablesChanged(const QSet<QString> &tables)
{
    const bool ingredients = tables.contains(u"ingredients"_s);
    if (!ingredients && !tables.contains(u"recipes"_s)) {
        return;
    }
    if (ingredients) {
        Q_EMIT ingredientRowsChanged();
    }
    const quint64 change = ++m_changes;
    // Changes at 0, 200 and 400 ms numbered 1, 2 and 3 end their waits at 500, 700 and 900 ms;
    // only the last finds its number current.
    m_timers.after(settleDelay, this, [this, change] {
        if (change == m_changes) {
            ++m_value;
            Q_EMIT changed();
        }
    });
}

} // namespace bw

#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>

namespace bw {

class AppDatabase;
class OneShotTimers;

// The version of the recipe collection that cook-from-pantry's snapshot follows: it rises once, 500 ms
// after the last of a burst of changes to the recipes or their ingredient lines, so an import or a
// bulk edit rebuilds the snapshot once.
class RecipeLibraryVersion final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds settleDelay { 500 };

    // The database and the timers must outlive the version.
    RecipeLibraryVersion(AppDatabase &database, OneShotTimers &timers, QObject *parent = nullptr);

    [[nodiscard]] int value() const
    {
        return m_value;
    }

Q_SIGNALS:
    void changed();
    // Ingredient lines changed: the rows read before are out of date. Told at once, before the rise.
    void ingredientRowsChanged();

private:
    void tablesChanged(const QSet<QString> &tables);

    OneShotTimers &m_timers;
    int m_value = 0;
    // Every change starts a wait of its own; only the wait of the latest change raises the version.
    quint64 m_changes = 0;
};

} // namespace bw

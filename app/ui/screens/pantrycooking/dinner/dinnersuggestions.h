#pragma once

#include "app/database/daos/mealplandao.h"
#include "app/providers/observablestate.h"
#include "app/services/pantry/dinnersuggestion.h"
#include "app/ui/screens/planner/dinnersuggestions.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>

namespace bw {

class AppDatabase;
class Clock;
class CookHistoryState;
class PantryMatchesProvider;
class PantryNotifier;
class SettingsNotifier;

// The dinner ideas of every day asked for, one list per calendar day, made on the thread pool from
// copies of the ranked matches, the pantry, the planned recipe days, the cook history, the "Show
// others" record and the week's first day. Each day asked for is made again whenever one of those
// changes (of the settings, only the week's first day counts); a list made from older inputs than the
// newest is dropped. Until its first list, and while an input has failed, a day has none. The matches
// and the watch of planned days are made on the first ask, so a session that never asks builds nothing.
class DinnerSuggestions final : public DinnerSuggestionSource
{
    Q_OBJECT

public:
    struct Dependencies
    {
        // Made on the first call.
        std::function<PantryMatchesProvider &()> matches;
        PantryNotifier &pantry;
        CookHistoryState &cookHistory;
        AppDatabase &database;
        SettingsNotifier &settings;
        const Clock &clock;
    };

    // Everything given must outlive it.
    explicit DinnerSuggestions(Dependencies dependencies, QObject *parent = nullptr);
    ~DinnerSuggestions() override;

    // The day's latest list; the first ask of a day starts making it, and changed() tells when it is in.
    [[nodiscard]] QList<pantry::DinnerSuggestion> suggestionsFor(QDate day) override;
    // Marks every recipe of the day's complete list as shown and starts the next round, for every day.
    void shuffle(QDate day) override;

    [[nodiscard]] const pantry::DinnerShuffle &shuffleRecord() const
    {
        return m_shuffle;
    }

private:
    struct Day
    {
        QList<pantry::DinnerSuggestion> suggestions;
        // The inputs' generation of the list being made.
        int making = 0;
    };

    void follow();
    void inputsChanged();
    void make(QDate day);
    QCoro::Task<> makeOnPool(QDate day, pantry::DinnerDayInputs inputs, int generation);
    [[nodiscard]] bool anyInputFailed() const;

    Dependencies m_dependencies;
    PantryMatchesProvider *m_matches = nullptr;
    std::unique_ptr<WatchedState<QList<PlannedRecipeDay>>> m_planned;
    int m_weekStartDay = 1;
    pantry::DinnerShuffle m_shuffle;
    // Raised by every change of an input: a list made from an older generation is dropped.
    int m_generation = 0;
    QHash<QDate, Day> m_days;
};

} // namespace bw

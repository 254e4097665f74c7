/*
 * Makes dinner lists in the background and keeps the latest one for each day asked for.
 * suggestionsFor enters a day in m_days, and inputsChanged raises the generation and sends every
 * entered day through make. That copies the inputs for makeOnPool, which stores the result only if
 * the day still waits for that generation, then emits changed.
 */
#include "app/ui/screens/pantrycooking/dinner/dinnersuggestions.h"

#include "app/database/watchedquery.h"
#include "app/platform/clock.h"
#include "app/providers/cookhistoryprovider.h"
#include "app/providers/pantrynotifier.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/pantrycooking/pantrymatchesprovider.h"
#include "app/ui/screens/pantrycooking/recipelibraryprovider.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace bw {

// The week's first day is read from m_dependencies, as the parameter has been moved from by then.
// This relies on m_dependencies being declared before m_weekStartDay.
DinnerSuggestions::DinnerSuggestions(Dependencies dependencies, QObject *parent)
    : DinnerSuggestionSource(parent), m_dependencies(std::move(dependencies)), m_weekStartDay(m_dependencies.settings.settings().weekStartDay)
{
}

DinnerSuggestions::~DinnerSuggestions() = default;

QList<pantry::DinnerSuggestion> DinnerSuggestions::suggestionsFor(QDate day)
{
    if (!day.isValid()) {
        return {};
    }
    follow();
    const auto known = m_days.constFind(day);
    // An empty list also counts as known: the day is being made or waits for its inputs, so asking
    // again starts no second run.
    if (known != m_days.cend()) {
        return known->suggestions;
    }
    m_days.insert(day, {});
    make(day);
    return {};
}

void DinnerSuggestions::shuffle(QDate day)
{
    // A day never asked for counts as an empty list here and is not entered in m_days.
    m_shuffle = pantry::reshuffleDinner(m_shuffle, m_days.value(day).suggestions);
    inputsChanged();
}

void DinnerSuggestions::follow()
{
    if (m_matches) {
        return;
    }
    // Also marks the following as set up; connecting twice would make every day twice for each
    // change.
    m_matches = &m_dependencies.matches();
    m_planned = std::make_unique<WatchedState<QList<PlannedRecipeDay>>>(MealPlanDao::watchPlannedRecipeDays(m_dependencies.database));
    for (ObservableStateBase *input :
        std::initializer_list<ObservableStateBase *> { m_matches, &m_dependencies.pantry, &m_dependencies.cookHistory, m_planned.get() }) {
        connect(input, &ObservableStateBase::changed, this, &DinnerSuggestions::inputsChanged);
    }
    connect(&m_dependencies.settings, &SettingsNotifier::settingsChanged, this, [this] {
        const int weekStartDay = m_dependencies.settings.settings().weekStartDay;
        if (weekStartDay != m_weekStartDay) {
            m_weekStartDay = weekStartDay;
            inputsChanged();
        }
    });
}

void DinnerSuggestions::inputsChanged()
{
    // Raised before the loop, so that make stamps each day with the new number.
    ++m_generation;
    for (auto it = m_days.cbegin(); it != m_days.cend(); ++it) {
        make(it.key());
    }
}

bool DinnerSuggestions::anyInputFailed() const
{
    // Needs follow to have run, since m_matches and m_planned are null before; make checks that
    // first.
    for (const ObservableStateBase *input :
        std::initializer_list<const ObservableStateBase *> { m_matches, &m_dependencies.pantry, &m_dependencies.cookHistory, m_planned.get() }) {
        if (input->status() == ObservableStateBase::Status::Error) {
            return true;
        }
    }
    return false;
}

void DinnerSuggestions::make(QDate day)
{
    if (!m_matches) {
        return;
    }
    Day &entry = m_days[day];
    // Stamped before the early returns, so a list still under way cannot land after a failed input
    // has cleared the day.
    entry.making = m_generation;
    if (anyInputFailed()) {
        // Tells only of a list that was really cleared. A first ask has none, so suggestionsFor
        // does not emit changed into a caller that is just redrawing.
        if (!entry.suggestions.isEmpty()) {
            entry.suggestions.clear();
            Q_EMIT changed();
        }
        return;
    }
    // The inputs that have not arrived yet make the day once they do.
    if (!m_matches->value() || !m_dependencies.pantry.value() || !m_dependencies.cookHistory.value() || !m_planned->value()) {
        return;
    }
    pantry::DinnerDayInputs inputs { .day = day,
        .currentTime = m_dependencies.clock.nowLocal(),
        .weekStartDay = m_weekStartDay,
        .cookHistory = *m_dependencies.cookHistory.value(),
        .planned = *m_planned->value(),
        .matches = *m_matches->value(),
        .pantryEmpty = m_dependencies.pantry.value()->names().isEmpty(),
        .shuffle = m_shuffle };
    makeOnPool(day, std::move(inputs), m_generation);
}

QCoro::Task<> DinnerSuggestions::makeOnPool(QDate day, pantry::DinnerDayInputs inputs, int generation)
{
    const QPointer<DinnerSuggestions> guard(this);
    // Taken out of the future, as the providers take theirs, so the list has one owner here.
    QList<pantry::DinnerSuggestion> suggestions
        = co_await resultOf(QtConcurrent::run([inputs = std::move(inputs)] { return pantry::suggestDinnerForDay(inputs); }));
    if (!guard) {
        co_return;
    }
    // Looked up afresh after the wait. If generation 3 is under way when the pantry changes, the
    // day is stamped 4 and the result of 3 is dropped.
    const auto entry = m_days.find(day);
    if (entry == m_days.end() || entry->making != generation) {
        co_return;
    }
    entry->suggestions = std::move(suggestions);
    Q_EMIT changed();
}

} // namespace bw

#include "app/ui/screens/planner/plannerservices.h"

using namespace Qt::StringLiterals;

namespace bw {

PlannerServices::PlannerServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(dependencies), m_selectedDate(dependencies.clock)
{
    // Whatever changes the day (a tap in the strip, the calendar, a home screen) ends a selection of
    // the meals of the day before.
    connect(&m_selectedDate, &SelectedPlannerDate::dayChanged, &m_selection, &IdSelection::clear);
}

DinnerSuggestionSource *PlannerServices::dinnerSuggestions()
{
    return m_suggestions.data();
}

void PlannerServices::setDinnerSuggestions(DinnerSuggestionSource *source)
{
    if (source == m_suggestions) {
        return;
    }
    m_suggestions = source;
    Q_EMIT dinnerSuggestionsChanged();
}

void PlannerServices::showAddToMealPlanSheet(
    const QString &recipeId, const QString &title, const std::optional<QString> &courseId, const std::optional<QString> &servings)
{
    Q_EMIT addToMealPlanRequested({ { u"recipeId"_s, recipeId },
        { u"title"_s, title },
        { u"courseId"_s, courseId ? QVariant(*courseId) : QVariant() },
        { u"servings"_s, servings ? QVariant(*servings) : QVariant() } });
}

} // namespace bw

#include "moc_plannerservices.cpp"

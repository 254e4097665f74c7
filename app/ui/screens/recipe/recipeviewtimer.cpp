/*
 * Gives each wait the generation number it began with and reports the recipe only if that number
 * is still current when the wait ends.
 */
#include "app/ui/screens/recipe/recipeviewtimer.h"

#include "app/ui/widgets/oneshottimers.h"

#include <chrono>

namespace bw {

RecipeViewTimer::RecipeViewTimer(OneShotTimers &timers, std::function<void(const QString &)> onViewed, QObject *parent)
    : QObject(parent), m_timers(timers), m_onViewed(std::move(onViewed))
{
}

void RecipeViewTimer::start(const QString &recipeId)
{
    const quint64 generation = ++m_generation;
    m_pending = true;
    m_timers.after(std::chrono::milliseconds(delayMillis), this, [this, generation, recipeId] {
        // After start("a") and start("b") the waits hold 1 and 2 and m_generation is 2, so the
        // first returns here and only "b" is reported.
        if (generation != m_generation) {
            return;
        }
        // Cleared before the callback, so that a start() made from within it keeps its own pending
        // flag.
        m_pending = false;
        m_onViewed(recipeId);
    });
}

void RecipeViewTimer::cancel()
{
    ++m_generation;
    m_pending = false;
}

bool RecipeViewTimer::isPending() const
{
    return m_pending;
}

} // namespace bw

#include "moc_recipeviewtimer.cpp"

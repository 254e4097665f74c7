#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace bw {

class OneShotTimers;

// Marks a recipe as viewed once it has been on screen for three seconds: a recipe left sooner is not
// marked, one shown longer is marked once. A wait cannot be called off, so each start or cancel
// outdates the waits before it, and an outdated wait does nothing when it ends.
class RecipeViewTimer final : public QObject
{
    Q_OBJECT

public:
    static constexpr int delayMillis = 3000;

    RecipeViewTimer(OneShotTimers &timers, std::function<void(const QString &recipeId)> onViewed, QObject *parent = nullptr);

    // Starts the wait for the recipe, outdating a pending one.
    void start(const QString &recipeId);
    // Outdates the pending wait; nothing is recorded.
    void cancel();
    [[nodiscard]] bool isPending() const;

private:
    OneShotTimers &m_timers;
    std::function<void(const QString &)> m_onViewed;
    quint64 m_generation = 0;
    bool m_pending = false;
};

} // namespace bw

#pragma once

#include "app/database/tables/cookbooks.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <concepts>
#include <optional>

namespace bw::nutrition {

// What the account's collaboration seam answers of a shared cookbook.
template<typename Rights>
concept CookbookRights = requires(const Rights &rights, const QString &cookbookId)
{
    {
        rights.canEditCookbook(cookbookId)
        } -> std::convertible_to<bool>;
    {
        rights.isCollabCookbook(cookbookId)
        } -> std::convertible_to<bool>;
};

// Whether this account may have nutrition written into the recipes of the cookbook: always with the
// right to edit it; otherwise never into a cookbook another account owns, nor into a collaboration
// one. So the account's own cookbooks qualify and shared ones only with edit rights. The seam's edit
// right holds for the "add" role too; should add-only collaborators be kept out of rewriting existing
// recipes, that is for the seam to answer, and this rule follows it.
template<CookbookRights Rights>
[[nodiscard]] bool canCalculateNutritionIn(const Cookbook &cookbook, const Rights &rights)
{
    if (rights.canEditCookbook(cookbook.id())) {
        return true;
    }
    if (const std::optional<QString> &owner = cookbook.sharedOwnerId(); owner && !owner->isEmpty()) {
        return false;
    }
    return !rights.isCollabCookbook(cookbook.id());
}

// The stop handle of one bulk run, made when the run starts. The sheet stops it from its stop button
// and as it closes; the run asks before each recipe and ends early once stopped. A run that has ended
// stays as it ended: stopping it then (as closing the sheet does) changes nothing.
class BulkNutritionControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool stopped READ isStopped NOTIFY stoppedChanged FINAL)
    Q_PROPERTY(bool ended READ hasEnded NOTIFY endedChanged FINAL)

public:
    explicit BulkNutritionControl(QObject *parent = nullptr);
    ~BulkNutritionControl() override;

    [[nodiscard]] bool isStopped() const;
    [[nodiscard]] bool hasEnded() const;
    // Asks the run to stop before its next recipe; once stopped it stays stopped.
    Q_INVOKABLE void stop();
    // The run calls this as it ends, stopped or not.
    void end();

Q_SIGNALS:
    void stoppedChanged();
    void endedChanged();

private:
    bool m_stopped = false;
    bool m_ended = false;
};

// The pause of a run between two recipes: done after one turn of the event loop, so the sheet repaints
// its progress while all work stays on the loop.
[[nodiscard]] QCoro::Task<> nextEvent();

} // namespace bw::nutrition

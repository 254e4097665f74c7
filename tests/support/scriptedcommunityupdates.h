#pragma once

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/lifecycle/neighbourservices.h"

#include <QCoro/QCoroTimer>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>
#include <stdexcept>

// The community cookbook updates as a script: the plan planFor answers (or a vanished publication or a
// failure), an apply that waits, downloads photos one at a time, fails or answers none, and every call
// recorded. Like the real service, a vanished publication and a finished apply clear the cookbook's
// pending update version in the database.
namespace bw::test {

class ScriptedCommunityUpdates final : public neighbours::CommunityCookbookUpdates
{
public:
    struct Applied
    {
        QString cookbookId;
        QSet<QString> useNew;
        QSet<QString> remove;
        QSet<QString> skipAdded;
        bool skipAll = false;
    };

    // What planFor answers.
    std::optional<neighbours::CookbookUpdatePlan> plan;
    bool sourceGone = false;
    // Non-empty: planFor throws this text.
    QString planFailure;
    int planDelayMs = 0;
    // Non-empty: apply throws this text after its photos.
    QString applyFailure;
    bool applyAnswersNone = false;
    // Photos the apply downloads, how many of them fail, and the wait before each.
    int photos = 0;
    int photosFailing = 0;
    int photoStepMs = 0;

    QList<bool> checks;
    QStringList planned;
    // Plans answered or refused (a plan is recorded when it is asked for).
    int plansFinished = 0;
    QList<Applied> applied;
    // Applies that finished (an apply is recorded when it starts).
    int appliesFinished = 0;

    QCoro::Task<std::optional<int>> checkAll(QPointer<AppDatabase>, bool force) override
    {
        checks.append(force);
        co_return 0;
    }

    QCoro::Task<std::optional<neighbours::CookbookUpdatePlan>> planFor(QPointer<AppDatabase> database, QString cookbookId) override
    {
        planned.append(cookbookId);
        if (planDelayMs > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(std::chrono::milliseconds(planDelayMs));
            co_await timer;
        }
        if (sourceGone) {
            QCoro::Task<> clearing = clearPendingVersion(database, cookbookId);
            co_await std::move(clearing);
            ++plansFinished;
            throw neighbours::CommunitySourceUnavailable();
        }
        ++plansFinished;
        if (!planFailure.isEmpty()) {
            throw std::runtime_error(planFailure.toStdString());
        }
        std::optional<neighbours::CookbookUpdatePlan> answer = plan;
        if (answer) {
            answer->cookbookId = cookbookId;
        }
        co_return answer;
    }

    QCoro::Task<std::optional<neighbours::CookbookUpdateResult>> apply(
        QPointer<AppDatabase> database, neighbours::CookbookUpdatePlan plan, neighbours::CookbookUpdateChoices choices) override
    {
        applied.append({ plan.cookbookId, choices.useNew, choices.remove, choices.skipAdded, choices.skipAll });
        const int total = choices.skipAll ? 0 : photos;
        if (total > 0 && choices.onPhotoProgress) {
            choices.onPhotoProgress(0, total);
        }
        for (int done = 1; done <= total; ++done) {
            if (photoStepMs > 0) {
                QTimer timer;
                timer.setSingleShot(true);
                timer.start(std::chrono::milliseconds(photoStepMs));
                co_await timer;
            }
            if (choices.onPhotoProgress) {
                choices.onPhotoProgress(done, total);
            }
        }
        if (!applyFailure.isEmpty()) {
            ++appliesFinished;
            throw std::runtime_error(applyFailure.toStdString());
        }
        if (applyAnswersNone) {
            ++appliesFinished;
            co_return std::nullopt;
        }
        QCoro::Task<> clearing = clearPendingVersion(database, plan.cookbookId);
        co_await std::move(clearing);
        ++appliesFinished;
        co_return neighbours::CookbookUpdateResult { .photosNotDownloaded = choices.skipAll ? 0 : photosFailing };
    }

private:
    static QCoro::Task<> clearPendingVersion(QPointer<AppDatabase> database, QString cookbookId)
    {
        if (!database) {
            co_return;
        }
        QCoro::Task<> clearing = database->run([cookbookId](Executor &executor) {
            executor.execute(QStringLiteral("UPDATE cookbooks SET community_update_version = NULL WHERE id = ?"), { cookbookId });
        });
        co_await std::move(clearing);
    }
};

} // namespace bw::test

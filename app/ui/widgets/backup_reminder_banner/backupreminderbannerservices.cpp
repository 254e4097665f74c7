/*
 * Decides whether a reminder is due by waiting for the sign-in state, counting recipes in the
 * database and then asking the reminder service. Each early exit returns a default decision, which
 * means hidden. Snoozing goes through the same preferences and clock that the decision reads.
 */
#include "app/ui/widgets/backup_reminder_banner/backupreminderbannerservices.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/providers/databaseproviders.h"
#include "app/services/account/authnotifier.h"
#include "app/services/backup_reminder/backupreminderservice.h"
#include "app/utils/diagnostics.h"

#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

BackupReminderBannerServices::BackupReminderBannerServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(dependencies)
{
}

QCoro::Task<BackupReminderDecision> BackupReminderBannerServices::decide()
{
    // This object may be destroyed while the coroutine is suspended, so the guard is tested after
    // each wait, ahead of the next use of a member.
    const QPointer<BackupReminderBannerServices> self(this);
    QCoro::Task<> ready = m_dependencies.auth.waitForAuthReady();
    co_await std::move(ready);
    if (!self || m_dependencies.auth.state().isSignedIn()) {
        co_return {};
    }
    auto count = [](Executor &executor) { return RecipeDao(executor).countRecipes({}); };
    qint64 recipes = 0;
    try {
        QCoro::Task<qint64> counting = m_dependencies.databases.database().run(std::move(count));
        recipes = co_await std::move(counting);
    } catch (...) {
        diag(u"BackupReminder", u"Could not count the recipes: "_s + exceptionText(std::current_exception()));
        co_return {};
    }
    // Four recipes end the check here, five go on to the reminder.
    if (!self || recipes < minimumRecipes) {
        co_return {};
    }
    const BackupReminderService reminder(m_dependencies.preferences, m_dependencies.clock);
    if (!reminder.shouldRemind()) {
        co_return {};
    }
    co_return BackupReminderDecision { .shown = true, .daysSinceLastBackup = reminder.daysSinceLastBackup() };
}

void BackupReminderBannerServices::snooze()
{
    // The service is built for this one call; nothing about the snooze is kept in this object.
    BackupReminderService(m_dependencies.preferences, m_dependencies.clock).snoozeReminder();
}

} // namespace bw

#include "moc_backupreminderbannerservices.cpp"

/*
 * Switches the stored community preference and the device's push registration together. Switching
 * on asks the push service first and stores the result afterwards, so an exception from it leaves
 * both the store and m_state untouched. Each wait that is followed by member access is guarded by
 * a QPointer, since the notifier can be destroyed while the coroutine is suspended.
 */
#include "app/services/notifications/notificationpreferences.h"

#include "app/platform/preferences.h"
#include "app/services/notifications/notificationservice.h"

#include <QPointer>

namespace bw::notifications {

NotificationPreferencesNotifier::NotificationPreferencesNotifier(Preferences &preferences, NotificationService &service, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_service(service)
    , m_state { .communityUpdates = preferences.boolean(communityUpdatesKey.toString()).value_or(false) }
{
}

QCoro::Task<NotificationSwitch> NotificationPreferencesNotifier::setCommunityUpdates(bool on)
{
    QPointer<NotificationPreferencesNotifier> self(this);
    NotificationSwitch outcome = NotificationSwitch::Done;
    if (on) {
        QCoro::Task<NotificationSwitch> enabling = enablePush();
        outcome = co_await std::move(enabling);
        if (!self) {
            co_return outcome;
        }
    }
    // On with Denied gives false, so a refused switch-on overwrites an earlier stored true.
    const bool kept = on && outcome == NotificationSwitch::Done;
    QCoro::Task<> storing = m_preferences.setValues({ PreferenceWrite { communityUpdatesKey.toString(), kept } });
    co_await std::move(storing);
    if (!self) {
        co_return outcome;
    }
    const NotificationPreferences next = m_state.copyWith(kept);
    // Storing the value already held, such as off twice, emits no signal.
    if (next != m_state) {
        m_state = next;
        Q_EMIT changed();
    }
    // Withdrawal comes last: off is already stored and published whatever the backend answers.
    if (!on) {
        QCoro::Task<> withdrawing = disablePush();
        co_await std::move(withdrawing);
    }
    co_return outcome;
}

QCoro::Task<NotificationSwitch> NotificationPreferencesNotifier::enablePush()
{
    return m_service.enableCommunityNotifications();
}

QCoro::Task<> NotificationPreferencesNotifier::disablePush()
{
    return m_service.withdrawToken();
}

} // namespace bw::notifications

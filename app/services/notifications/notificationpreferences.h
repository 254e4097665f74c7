#pragma once

#include "app/services/notifications/notificationswitch.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

namespace bw {
class Preferences;
}

namespace bw::notifications {

class NotificationService;

// The preference key of the community notifications (a yes/no; off when absent).
inline constexpr QStringView communityUpdatesKey = u"notif_community_updates";

// The user's notification preferences: push notifications about their community publications (someone
// downloaded a published recipe) are on.
struct NotificationPreferences
{
    bool communityUpdates = false;

    [[nodiscard]] NotificationPreferences copyWith(bool communityUpdatesOn) const
    {
        NotificationPreferences changed = *this;
        changed.communityUpdates = communityUpdatesOn;
        return changed;
    }

    friend bool operator==(const NotificationPreferences &, const NotificationPreferences &) = default;
};

// The state holder of the notification preferences, which the notification settings and the community
// publish screens switch: it keeps the preference in the preferences store and has the notification
// service register or withdraw the device. A failure of the push service (as on a desktop without one)
// reaches the caller, which shows notificationFailureMessage; the preference then keeps its value.
class NotificationPreferencesNotifier final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool communityUpdates READ communityUpdates NOTIFY changed FINAL)

public:
    // Both must outlive the notifier. Starts with the stored value (the store reads from memory).
    NotificationPreferencesNotifier(Preferences &preferences, NotificationService &service, QObject *parent = nullptr);

    [[nodiscard]] NotificationPreferences preferences() const
    {
        return m_state;
    }
    [[nodiscard]] bool communityUpdates() const
    {
        return m_state.communityUpdates;
    }

    // Turning on: enablePush's outcome, and the preference stored as on only for Done. Turning off:
    // Done, the preference stored as off, then the device token withdrawn. The new value is published
    // once stored.
    [[nodiscard]] QCoro::Task<NotificationSwitch> setCommunityUpdates(bool on);
    [[nodiscard]] QCoro::Task<NotificationSwitch> enablePush();
    [[nodiscard]] QCoro::Task<> disablePush();

Q_SIGNALS:
    void changed();

private:
    Preferences &m_preferences;
    NotificationService &m_service;
    NotificationPreferences m_state;
};

} // namespace bw::notifications

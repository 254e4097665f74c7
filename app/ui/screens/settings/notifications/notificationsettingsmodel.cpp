/*
 * Joins the stored community updates preference with the system's permission into one switch
 * state. The preference is read from the notifier on each call; the permission is kept in
 * m_permission, which is empty until a read succeeds. Setting the services connects the signals
 * and starts a first permission read, and a switch stores the preference and then reads the
 * permission again. Both run as coroutines that hold a QPointer, since the model may be destroyed
 * while they wait.
 */
#include "app/ui/screens/settings/notifications/notificationsettingsmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/notifications/notificationpreferences.h"
#include "app/services/notifications/notificationservice.h"
#include "app/services/notifications/notificationswitch.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

NotificationSettingsServices::NotificationSettingsServices(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
}

NotificationSettingsServices::~NotificationSettingsServices() = default;

const NotificationSettingsServices::Dependencies &NotificationSettingsServices::dependencies() const
{
    return m_dependencies;
}

NotificationSettingsModel::NotificationSettingsModel(QObject *parent) : QObject(parent)
{
}

NotificationSettingsModel::~NotificationSettingsModel() = default;

NotificationSettingsServices *NotificationSettingsModel::services() const
{
    return m_services;
}

void NotificationSettingsModel::setServices(NotificationSettingsServices *services)
{
    // The first services stay for the model's life; later ones are ignored, so the connection
    // below is made once.
    if (m_services || !services) {
        return;
    }
    m_services = services;
    connect(&services->dependencies().preferences, &notifications::NotificationPreferencesNotifier::changed, this, &NotificationSettingsModel::stateChanged);
    Q_EMIT servicesChanged();
    Q_EMIT stateChanged();
    // Asked once on opening, not waited for.
    [](QPointer<NotificationSettingsModel> self) -> QCoro::Task<> {
        if (self) {
            QCoro::Task<> checking = self->checkPermission();
            co_await std::move(checking);
        }
    }(this);
}

bool NotificationSettingsModel::switchOn() const
{
    // An unknown permission does not hold the switch off: with the preference on, only a refusal
    // does.
    return m_services && m_services->dependencies().preferences.communityUpdates() && !isRefused();
}

bool NotificationSettingsModel::isBusy() const
{
    return m_busy;
}

bool NotificationSettingsModel::isRefused() const
{
    // An empty optional is not equal to false, so a permission not yet read does not count as
    // refused. With the preference off nothing is refused, whatever the permission.
    return m_services && m_services->dependencies().preferences.communityUpdates() && m_permission == false;
}

QString NotificationSettingsModel::permission() const
{
    if (!m_permission) {
        return u"unknown"_s;
    }
    return *m_permission ? u"granted"_s : u"refused"_s;
}

QCoro::Task<> NotificationSettingsModel::checkPermission()
{
    if (!m_services) {
        co_return;
    }
    QPointer<NotificationSettingsModel> self(this);
    notifications::NotificationService &service = m_services->dependencies().service;
    std::optional<bool> granted;
    try {
        QCoro::Task<bool> asking = service.isPermissionGranted();
        granted = co_await std::move(asking);
    } catch (...) {
        // The desktop has no push service to ask: the permission stays as it was, never refused.
        diag(u"Notifications", u"The notification permission could not be read: "_s + exceptionText(std::current_exception()));
    }
    // self comes first, because m_permission belongs to a model that may be gone. After a failed
    // read granted is empty and the last known answer stays.
    if (self && granted && self->m_permission != granted) {
        self->m_permission = granted;
        Q_EMIT self->stateChanged();
    }
}

void NotificationSettingsModel::setDownloads(bool on)
{
    // The model comes in as a parameter and not as a capture: parameters are kept in the
    // coroutine's frame, while captures would end with this temporary lambda at the first wait.
    [](QPointer<NotificationSettingsModel> self, bool value) -> QCoro::Task<> {
        if (self) {
            QCoro::Task<> changing = self->setDownloadsTask(value);
            co_await std::move(changing);
        }
    }(this, on);
}

QCoro::Task<> NotificationSettingsModel::setDownloadsTask(bool on)
{
    // A switch made while another runs is dropped, not queued. Nothing waits between this check
    // and setting m_busy, so two calls cannot both pass.
    if (!m_services || m_busy) {
        co_return;
    }
    QPointer<NotificationSettingsModel> self(this);
    // The services outlive every screen; the model may not.
    const NotificationSettingsServices::Dependencies &deps = m_services->dependencies();
    m_busy = true;
    Q_EMIT stateChanged();
    bool failed = false;
    try {
        QCoro::Task<notifications::NotificationSwitch> switching = deps.preferences.setCommunityUpdates(on);
        const notifications::NotificationSwitch outcome = co_await std::move(switching);
        if (!self) {
            co_return;
        }
        // Not each outcome has a text; without one the switch ends with no message.
        const std::optional<QString> message = notifications::notificationSwitchMessage(deps.catalogue.texts(), outcome);
        if (message && deps.snackbar) {
            deps.snackbar->info(*message);
        }
        // isRefused() and switchOn() depend on the permission, so it is read again before the
        // model stops being busy. checkPermission() catches a failed read itself, so that does not
        // count as a failed switch.
        QCoro::Task<> checking = checkPermission();
        co_await std::move(checking);
    } catch (...) {
        diag(u"Notifications", u"Switching the community notifications failed: "_s + exceptionText(std::current_exception()));
        // Only noted here: the error message waits until the model is known to be alive.
        failed = true;
    }
    if (!self) {
        co_return;
    }
    if (failed && deps.snackbar) {
        deps.snackbar->error(notifications::notificationFailureMessage(deps.catalogue.texts()));
    }
    // Reached after success and failure alike; if it stayed true, later switches would be dropped.
    m_busy = false;
    Q_EMIT stateChanged();
}

} // namespace bw

#include "moc_notificationsettingsmodel.cpp"

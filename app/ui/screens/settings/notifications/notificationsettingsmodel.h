#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

namespace bw {

class AppSnackbar;
class Catalogue;

namespace notifications {
class NotificationPreferencesNotifier;
class NotificationService;
} // namespace notifications

// What the notification settings screen works with (App.notificationSettings): the preference of the
// community notifications with its switch, the device's registration, the texts and the banners.
class NotificationSettingsServices : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        notifications::NotificationPreferencesNotifier &preferences;
        notifications::NotificationService &service;
        Catalogue &catalogue;
        QPointer<AppSnackbar> snackbar;
    };

    // Everything given must outlive it.
    explicit NotificationSettingsServices(Dependencies dependencies, QObject *parent = nullptr);
    ~NotificationSettingsServices() override;

    [[nodiscard]] const Dependencies &dependencies() const;

private:
    Dependencies m_dependencies;
};

// The notification settings screen's state: the system permission (unknown until asked, asked when the
// services are set and again after every change), the busy flag of the one change that may run, and the
// switch as it shows: on only while the stored flag is on and the permission is not known to be
// refused. The model goes with its screen, so an outcome that arrives after the screen closed shows
// nothing, while the change itself runs on to its end.
class NotificationSettingsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::NotificationSettingsServices *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED FINAL)
    Q_PROPERTY(bool switchOn READ switchOn NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool busy READ isBusy NOTIFY stateChanged FINAL)
    // The stored flag is on and the system refused: the note under the switch shows.
    Q_PROPERTY(bool refused READ isRefused NOTIFY stateChanged FINAL)
    // "unknown", "granted" or "refused".
    Q_PROPERTY(QString permission READ permission NOTIFY stateChanged FINAL)

public:
    explicit NotificationSettingsModel(QObject *parent = nullptr);
    ~NotificationSettingsModel() override;

    [[nodiscard]] NotificationSettingsServices *services() const;
    // Once: later services are ignored.
    void setServices(NotificationSettingsServices *services);
    [[nodiscard]] bool switchOn() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool isRefused() const;
    [[nodiscard]] QString permission() const;

    // The switch changed: ignored while a change runs.
    Q_INVOKABLE void setDownloads(bool on);
    // The same as a task that ends when the change has, for the tests.
    [[nodiscard]] QCoro::Task<> setDownloadsTask(bool on);
    // Asks the permission again; a failing question leaves it as it was.
    [[nodiscard]] QCoro::Task<> checkPermission();

Q_SIGNALS:
    void servicesChanged();
    void stateChanged();

private:
    QPointer<NotificationSettingsServices> m_services;
    // Unknown until the first answer.
    std::optional<bool> m_permission;
    bool m_busy = false;
};

} // namespace bw

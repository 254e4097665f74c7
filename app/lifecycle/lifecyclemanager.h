#pragma once

#include "app/lifecycle/neighbourservices.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace bw {

class DatabaseProviders;
class DeepLinkDispatcher;
class DeepLinkSource;
class SettingsNotifier;

// The application's life once its user interface is up. After the first frame it runs the start-up
// services once, in this order: subscribe to incoming links; open the library, and when its file is
// another application's or damaged (the screen that says so then covers the window) leave out the steps
// below that work on the library's data (the photo path repair, the restore clean-up, the trash purge,
// the update check), and when it is open only to read those that write to it (all but the update
// check); hand the database to the sync, transfer and collaboration services and start the photo path
// repair (one guarded group: the first failure skips the rest of it); start the clean-up of what a
// restore killed half-way left; restore the signed-in account and wait for it, at most for a time limit;
// remove the native splash, after which the services count as ready; then start an automatic sync,
// the purge of the trash and the community cookbook update check without waiting for them. A step
// that fails writes one diagnostic line and the later steps still run.
//
// While the application runs, a return to the foreground starts an automatic sync once the services
// are ready, and both that and going to the background refresh the home-screen data; every change of
// the interface language asks for a refresh of that data too. When the manager ends it lets go of the
// links and stops the home-screen data.
class LifecycleManager final : public QObject
{
    Q_OBJECT

public:
    // Everything must outlive the manager.
    struct Dependencies
    {
        DeepLinkDispatcher &links;
        DeepLinkSource &linkSource;
        DatabaseProviders &databases;
        SettingsNotifier &settings;
        neighbours::NeighbourServices &services;
        neighbours::AccountNeighbours account;
        // Shows the first frame that the platform's native splash held back; none where there is no
        // native splash.
        std::function<void()> removeNativeSplash;
        // The first frame waits for the account restore no longer than this.
        std::chrono::milliseconds authRestoreLimit = std::chrono::seconds(10);
        // Deletes the photos that a restore killed half-way left behind; none where nothing restores.
        std::function<QCoro::Task<>(AppDatabase &database)> clearInterruptedRestore;
    };

    explicit LifecycleManager(Dependencies dependencies, QObject *parent = nullptr);
    ~LifecycleManager() override;

    // Runs the start-up services; completes once the last of them has been started. Only the first call
    // runs them.
    QCoro::Task<> runStartupServices();
    // True from the removal of the native splash on.
    [[nodiscard]] bool servicesReady() const;

    void handleApplicationState(Qt::ApplicationState state);

private:
    // True unless the library's file turned out to be another application's or damaged.
    QCoro::Task<bool> checkLibrary();
    void wireServices(AppDatabase &database, bool libraryWritable);
    void clearInterruptedRestore(AppDatabase &database);
    QCoro::Task<> restoreAccount();
    void startAutoSync();
    void purgeTrash();
    void checkCommunityUpdates(AppDatabase &database);
    void handleSettingsChanged();

    Dependencies m_dependencies;
    QString m_languageCode;
    bool m_started = false;
    bool m_subscribed = false;
    bool m_servicesReady = false;
};

} // namespace bw

#pragma once

#include "app/services/export_import_service/exportimportservice.h"

#include <QObject>
#include <QPointer>

#include <functional>

#include <QCoro/QCoroTask>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Catalogue;
class CookbookSelection;
class DeviceDataWiper;
class Router;
class SettingsNotifier;
namespace account {
class AuthNotifier;
class SyncMarks;
} // namespace account

// What the settings screens' data actions run over, made once by the composition root (QML reads it as
// App.settingsData). It also holds the one export or restore that may run at a time: the archive's
// share folder and the restore's banners are the process's, so a second one started meanwhile would
// empty the folder under the first archive or tell a mixed story.
class SettingsDataServices : public QObject
{
    Q_OBJECT
    // An export or restore runs: the data section's export and import rows and the export sheet's
    // actions are disabled, wherever they are drawn.
    Q_PROPERTY(bool transferRunning READ isTransferRunning NOTIFY transferRunningChanged FINAL)
    // An account with its token is signed in: the reset's texts follow it.
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY signedInChanged FINAL)

public:
    struct Dependencies
    {
        // The library in use.
        std::function<AppDatabase &()> database;
        // A fresh export and restore service over that library, made for each sheet.
        std::function<backup::ExportImportService()> exportImport;
        Catalogue &catalogue;
        AppSnackbar &snackbar;
        CookbookSelection &selection;
        QPointer<Router> router;
        account::AuthNotifier &account;
        // The sync position of the signed-in account, forgotten by the local reset.
        account::SyncMarks &syncMarks;
        // One sync run the user asked for: true when it pushed and pulled without failure. The local
        // reset runs it first while signed in, so no change waiting for the cloud is lost.
        std::function<QCoro::Task<bool>()> saveToCloud;
        DeviceDataWiper &wiper;
        SettingsNotifier &settings;
        // Ends the program after a reset: the window closed, the preferences saved, the library file
        // closed, exit code 0. Tests record it.
        std::function<void()> quitApp;
    };

    explicit SettingsDataServices(Dependencies dependencies, QObject *parent = nullptr);
    ~SettingsDataServices() override;

    [[nodiscard]] const Dependencies &parts() const
    {
        return m_parts;
    }

    [[nodiscard]] bool isTransferRunning() const;
    [[nodiscard]] bool isSignedIn() const;

    // Takes the one place of an export or restore: false when one runs already. The holder gives it
    // back with endTransfer.
    [[nodiscard]] bool beginTransfer();
    void endTransfer();

Q_SIGNALS:
    void transferRunningChanged();
    void signedInChanged();

private:
    Dependencies m_parts;
    bool m_transferRunning = false;
};

} // namespace bw

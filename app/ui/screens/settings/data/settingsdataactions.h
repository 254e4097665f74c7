#pragma once

#include "app/services/export_import_service/backupdocument.h"
#include "app/ui/screens/settings/data/resetrules.h"
#include "app/utils/jsonfwd.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

#include <QCoro/QCoroTask>

Q_MOC_INCLUDE("app/ui/screens/settings/data/exportoptionssheetstate.h")
Q_MOC_INCLUDE("app/ui/screens/settings/data/settingsdataservices.h")

namespace bw {

class ExportOptionsSheetState;
namespace backup {
class ExportImportService;
}
class SettingsDataServices;

// The data actions of one settings screen: the exports, the restore, the starter recipes and the reset.
// Each is a coroutine that, after every wait, touches the screen (its banners, its progress dialog)
// only while the screen is still shown; the screen is the object given (or this one), watched through a
// QPointer. Work already started goes on when the screen goes: a deletion never stops half way.
class SettingsDataActions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::SettingsDataServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The settings screen whose life decides whether banners and the progress dialog are shown.
    Q_PROPERTY(QObject *screen READ screen WRITE setScreen NOTIFY screenChanged FINAL)
    // An export or restore runs somewhere in the program: the export and import rows are disabled.
    Q_PROPERTY(bool transferRunning READ isTransferRunning NOTIFY transferRunningChanged FINAL)
    // The reset's deletion runs: the blocking progress dialog shows.
    Q_PROPERTY(bool resetRunning READ isResetRunning NOTIFY resetRunningChanged FINAL)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY signedInChanged FINAL)

public:
    explicit SettingsDataActions(QObject *parent = nullptr);
    ~SettingsDataActions() override;

    [[nodiscard]] SettingsDataServices *services() const;
    // Set once; later calls are ignored.
    void setServices(SettingsDataServices *services);
    [[nodiscard]] QObject *screen() const;
    void setScreen(QObject *screen);
    [[nodiscard]] bool isTransferRunning() const;
    [[nodiscard]] bool isResetRunning() const;
    [[nodiscard]] bool isSignedIn() const;

    // The export sheet's four actions; the sheet has closed before each, and the archive's anchor was
    // taken from it while it was open.
    Q_INVOKABLE void saveArchive(bw::ExportOptionsSheetState *sheet, const QRectF &anchor);
    Q_INVOKABLE void shareArchive(bw::ExportOptionsSheetState *sheet, const QRectF &anchor);
    Q_INVOKABLE void exportJson(bw::ExportOptionsSheetState *sheet);
    Q_INVOKABLE void exportCurrentCookbook();
    // The import sheet's tile: the picker, then the restore under its banners.
    Q_INVOKABLE void restoreBackup();
    // After the confirmation: the starter recipes that are missing, and the banner with their number.
    Q_INVOKABLE void addStarterRecipes();
    // After the final confirmation: the deletion of the scope (0 local, 1 all).
    Q_INVOKABLE void performReset(int scope);

    // Whether the typed text confirms the reset in the language shown (its typeDeleteHint).
    [[nodiscard]] Q_INVOKABLE bool confirmsWord(const QString &typed) const;
    // The reset's texts for the account signed in or not: { localDescription, allDescription,
    // showsAccountBullets, finalWarning } for the scope (0 local, 1 all).
    [[nodiscard]] Q_INVOKABLE QVariantMap resetTexts(int scope) const;
    // The final confirmation's sentence with the scope's text in it.
    [[nodiscard]] Q_INVOKABLE QString finalWarning(int scope) const;
    // The data section's rows that the settings search keeps, in the language shown: { id, icon, title,
    // subtitle, destructive, enabled } (the export and import rows are disabled while one runs).
    [[nodiscard]] Q_INVOKABLE QVariantList rows(const QString &query) const;

    // The actions as tasks, which the invokables start and leave running and the tests wait for.
    QCoro::Task<> saveArchiveTask(backup::ExportOptions options, QRectF anchor);
    QCoro::Task<> shareArchiveTask(backup::ExportOptions options, QRectF anchor);
    QCoro::Task<> exportJsonTask(backup::ExportOptions options);
    QCoro::Task<> exportCurrentCookbookTask();
    QCoro::Task<> restoreBackupTask();
    QCoro::Task<> addStarterRecipesTask();
    QCoro::Task<> performResetTask(ResetScope scope);

Q_SIGNALS:
    void servicesChanged();
    void screenChanged();
    void transferRunningChanged();
    void resetRunningChanged();
    void signedInChanged();

private:
    using JsonBuilder = std::function<QCoro::Task<Json>(backup::ExportImportService &)>;

    [[nodiscard]] QCoro::Task<> archiveTask(backup::ExportOptions options, QRectF anchor, bool share);
    [[nodiscard]] QCoro::Task<> shareOrSaveJson(JsonBuilder build, QString fileName);
    [[nodiscard]] QPointer<QObject> shownScreen() const;
    void setResetRunning(bool running);

    QPointer<SettingsDataServices> m_services;
    QPointer<QObject> m_screen;
    bool m_resetRunning = false;
};

} // namespace bw

// The restore that KilledRestoreTest kills at a random moment: it restores the backup archive named by
// its second argument into the library of the application folders below its first, as the settings'
// "Import Data" does. It prints "restoring" on a line of its own just before the restore starts
// unpacking, a line per batch of recipes written ("recipes <done>/<total>") and "restored" once the
// restore has answered a success, that is after the commit; then it idles until killed. A restore that
// answers a failure ends it with the message on its error output.

#include "app/database/appdatabase.h"
#include "app/platform/folders.h"
#include "app/services/export_import_service/exportimportservice.h"

#include <QCoreApplication>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "Usage: restore_program <application folder> <backup archive>\n");
        return 2;
    }
    const bw::Folders folders = bw::Folders::under(arguments.at(1));
    if (!folders.ensureExist()) {
        std::fprintf(stderr, "The folders below %s could not be made\n", qPrintable(arguments.at(1)));
        return 2;
    }
    bw::AppDatabase database(folders);
    bw::backup::ExportImportService service({ .database = &database, .documentsFolder = folders.documents, .temporaryFolder = folders.temporary });
    std::printf("restoring\n");
    std::fflush(stdout);
    const bw::backup::ImportResult result = QCoro::waitFor(service.importFromZipPath(arguments.at(2), [](int done, int total, const QString &) {
        if (done % 50 == 0 || done == total) {
            std::printf("recipes %d/%d\n", done, total);
            std::fflush(stdout);
        }
    }));
    if (!result.success) {
        std::fprintf(stderr, "The restore failed: %s\n", qPrintable(result.message));
        return 1;
    }
    std::printf("restored\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

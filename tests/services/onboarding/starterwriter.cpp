// The writer that the starter tests kill at a random moment or give a full disk. Into the library
// file named by its first argument it adds the starter recipes:
//
//   starter_writer <file> loop    adds them and removes them again, each in one job, over and over,
//                                 printing "added" or "removed" on a line of its own once the job has
//                                 reported success; it never stops by itself
//   starter_writer <file> full    adds them once on a disk that has no room for another page of the
//                                 library (SQLite's own bound on the file's pages, which fails a write
//                                 as a full disk does); ends with 1, the failure on its error output
//                                 and, when the library told of the full disk, "refused: disk full"
//   starter_writer <file> once    adds them once; 0 when they were added
//
// A failing job ends it with exit code 1 and the failure on its error output.

#include "app/data/defaultrecipedata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/services/onboarding/onboardingservice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

bool add(bw::AppDatabase &database)
{
    const bw::StarterSeedResult result = QCoro::waitFor(bw::OnboardingService::seedDefaultRecipes(&database));
    if (result.hasFailed()) {
        std::fprintf(stderr, "Adding failed: %s\n", qPrintable(result.error));
        return false;
    }
    return true;
}

void report(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(2);
    if (arguments.size() != 3 || !QStringList { u"loop"_s, u"full"_s, u"once"_s }.contains(mode)) {
        std::fprintf(stderr, "Usage: starter_writer <file> loop|full|once\n");
        return 2;
    }
    bw::AppDatabase database(arguments.at(1));
    if (mode == u"once"_s) {
        return add(database) ? 0 : 1;
    }
    if (mode == u"full"_s) {
        bool refused = false;
        QObject::connect(&database, &bw::AppDatabase::writeRefused, &database, [&refused](bw::WriteRefusal cause) {
            std::fprintf(stderr, "refused: %s\n", cause == bw::WriteRefusal::DiskFull ? "disk full" : "read-only");
            refused = true;
        });
        QCoro::waitFor(database.run([](bw::Executor &executor) {
            const qint64 pages = executor.selectFirst(u"PRAGMA page_count"_s)->values().first().toInteger();
            executor.execute(u"PRAGMA max_page_count = "_s + QString::number(pages));
        }));
        if (add(database)) {
            return 0;
        }
        // The library tells of a refusal just after the job's caller has heard of its failure.
        const QDeadlineTimer deadline(10'000);
        while (!refused && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
        return 1;
    }
    try {
        for (;;) {
            if (!add(database)) {
                return 1;
            }
            report("added");
            QCoro::waitFor(database.transaction([](bw::Executor &executor) {
                bw::RecipeDao recipes(executor);
                for (const bw::DefaultRecipeData &starter : bw::defaultRecipes()) {
                    recipes.permanentlyDeleteRecipe(starter.id);
                }
            }));
            report("removed");
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Removing failed: %s\n", error.what());
        return 1;
    }
}

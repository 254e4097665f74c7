// The pantry's suggestions at scale, each a function of its own below, over a library file of 100,000
// recipes (bench/benchlibrary.h: 12 ingredient and 8 step rows each, courses and categories spread as
// collections are), or of the recipes of real exports repeated up to that size:
//
//   - the craving search, from "Find recipes" to the results shown, through the wizard's model as the
//     screen runs it: the database worker's reads (every recipe, the count of lines for "5 ingredients
//     or less", the rows of the 50 kept) and the UI thread's tests, shuffle and interleave (goal:
//     under 1 s wall time), as the median of five runs for each of a few choices.
//
//   --recipes=<folder>  every recipe file below the folder read through FileImportDispatcher, its
//                       recipes repeated (each copy titled with its number) up to each size
//   --sizes=<n,n,...>   the library sizes (default: 100000)

#include "app/database/appdatabase.h"
#include "app/l10n/catalogue.h"
#include "app/router/router.h"
#include "app/ui/screens/craving/cravingservices.h"
#include "app/ui/screens/craving/cravingwizardmodel.h"
#include "app/ui/widgets/oneshottimers.h"

#include "bench/benchimports.h"
#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "tests/support/recordingcommunityfeed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr int runs = 5;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// What the user chose before "Find recipes".
struct CravingChoice
{
    const char *name;
    QStringList moods;
    QStringList options;
    QString source;
};

// A community page of 50 recipes, as the feed would answer the "both" search.
QList<bw::community::CommunityRecipeFeedItem> communityPage()
{
    QList<bw::community::CommunityRecipeFeedItem> page;
    for (int i = 0; i < 50; ++i) {
        page.append({ .id = u"community_%1"_s.arg(i),
            .title = u"Shared dish %1"_s.arg(i),
            .prepTimeMinutes = 5 + i % 30,
            .courseId = i % 2 == 0 ? u"main"_s : u"dessert"_s,
            .ingredients = { { .amount = u"1"_s, .unit = u"cup"_s, .name = u"rice"_s } },
            .steps = { { u"Cook the rice."_s } },
            .downloadCount = i,
            .cookbook = bw::community::CommunityRecipeCookbookInfo { u"publication_%1"_s.arg(i % 5) } });
    }
    return page;
}

// The craving search from "Find recipes" to the model's results, wall time, the worker's jobs included.
void benchCravingSearch(bw::AppDatabase &database, int size)
{
    bw::Catalogue catalogue;
    bw::Router router(u"/"_s);
    bw::EventLoopTimers timers;
    bw::test::RecordingCommunityFeed feed;
    feed.answerRecipes(communityPage());
    bw::CravingServices services(
        { .database = database, .feed = feed, .router = router, .timers = timers, .catalogue = catalogue, .draw = bw::pantry::systemCravingDraw() });

    const CravingChoice choices[] = {
        { "no mood, my recipes", {}, {}, u"myRecipes"_s },
        { "savory and quick, dinner or 5 ingredients, both", { u"savory"_s, u"quick"_s }, { u"main"_s, u"__5ings"_s }, u"both"_s },
        { "sweet, favorites, my recipes", { u"sweet"_s }, { u"__favorites"_s }, u"myRecipes"_s },
    };
    for (const CravingChoice &choice : choices) {
        std::vector<double> times;
        qsizetype found = 0;
        for (int run = 0; run < runs; ++run) {
            bw::CravingWizardModel wizard;
            wizard.setServices(&services);
            for (const QString &mood : choice.moods) {
                wizard.toggleMood(mood);
            }
            wizard.next();
            for (const QString &option : choice.options) {
                wizard.toggleOption(option);
            }
            wizard.next();
            wizard.chooseSource(choice.source);

            QEventLoop loop;
            QObject::connect(&wizard, &bw::CravingWizardModel::drawn, &loop, [&] {
                if (!wizard.loading()) {
                    loop.quit();
                }
            });
            QElapsedTimer clock;
            clock.start();
            wizard.next();
            if (wizard.loading()) {
                loop.exec();
            }
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
            found = wizard.results().size();
            if (wizard.failed()) {
                std::fprintf(stderr, "The search failed\n");
            }
        }
        std::printf(
            "craving search over %d recipes, %s: %.1f ms median (%lld results; goal: under 1000 ms)\n", size, choice.name, median(times), qlonglong(found));
    }
}

} // namespace

int main(int argc, char **argv)
{
    const QString recipesFolder = bw::bench::takeOption(argc, argv, "--recipes=");
    const QString sizesOption = bw::bench::takeOption(argc, argv, "--sizes=");
    QCoreApplication application(argc, argv);

    const QList<bw::ImportedRecipe> imported = recipesFolder.isEmpty() ? QList<bw::ImportedRecipe>() : bw::bench::recipesOfFolder(recipesFolder);
    if (!recipesFolder.isEmpty() && imported.isEmpty()) {
        std::fprintf(stderr, "No recipes to build a library of\n");
        return 1;
    }
    QList<int> sizes { 100'000 };
    if (!sizesOption.isEmpty()) {
        sizes.clear();
        for (const QString &size : sizesOption.split(u',')) {
            sizes.append(size.toInt());
        }
    }
    for (const int size : sizes) {
        QTemporaryDir folder;
        bw::AppDatabase database(folder.filePath(u"library.sqlite"_s));
        QCoro::waitFor(database.run([&imported, size](bw::Executor &executor) {
            if (imported.isEmpty()) {
                bw::bench::writeLibrary(executor, { .recipeCount = size });
            } else {
                bw::bench::writeImported(executor, imported, size);
            }
        }));
        benchCravingSearch(database, size);
    }
    return 0;
}

/*
 * Gives the cookbook screen tests a complete set of services, with fakes where the app would meet
 * the platform, the account or the network. The fixture holds the parts as members, and services()
 * joins them into one CookbookScreens at its first call. The recording classes answer from the
 * sets in a shared CookbookSeams and append what they are asked to its lists, so tests fill the
 * sets beforehand and read the lists afterwards. Database work goes through run(), which returns
 * when the job has finished. The order of the members matters, since later ones are built from
 * references to earlier ones.
 */
#pragma once

#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakeimagepicker.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/scriptedcommunityupdates.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace bw::test {

// Cookbooks of other accounts, and what was asked of the sharing and nutrition services.
struct CookbookSeams
{
    // Ids the collaboration service says yes to. Empty by default, so a test has to opt in.
    QSet<QString> collabCookbooks;
    // The shared cookbooks this account may edit.
    QSet<QString> editableCookbooks;
    // One entry for each question, in the order asked, so a question put twice shows up as a
    // repeated id.
    QStringList leaveAsked;
    // The answer to every leave question; the default stands for a user who agrees.
    bool leaveAnswer = true;
    QSet<QString> nutritionCookbooks;
    QStringList nutritionShown;
};

// Looks the ids up at each call, so a change to the seams takes effect even after the services
// have been built.
class RecordingCollaboration final : public recipeview::Collaboration
{
public:
    explicit RecordingCollaboration(CookbookSeams &seams) : m_seams(seams)
    {
    }
    [[nodiscard]] int revision() const override
    {
        // Stays the same when a test changes the sets, so code that compares revisions does not
        // notice such a change.
        return 0;
    }
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override
    {
        return m_seams.collabCookbooks.contains(cookbookId);
    }
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override
    {
        return m_seams.editableCookbooks.contains(cookbookId);
    }
    void markRecipeDirty(const QString &) override
    {
    }
    void sync() override
    {
    }

private:
    CookbookSeams &m_seams;
};

class RecordingFamily final : public recipeview::Family
{
public:
    explicit RecordingFamily(CookbookSeams &seams) : m_seams(seams)
    {
    }
    // The cookbook is taken by value, so the coroutine's frame owns it. The question is recorded
    // before the answer is given, also when that answer is no.
    QCoro::Task<bool> confirmLeaveCookbook(Cookbook cookbook) override
    {
        m_seams.leaveAsked.append(cookbook.id());
        co_return m_seams.leaveAnswer;
    }
    void showJoinWithLinkDialog() override
    {
    }

private:
    CookbookSeams &m_seams;
};

class RecordingBulkNutrition final : public recipeview::BulkNutrition
{
public:
    explicit RecordingBulkNutrition(CookbookSeams &seams) : m_seams(seams)
    {
    }
    [[nodiscard]] bool canCalculateNutritionIn(const Cookbook &cookbook) const override
    {
        return m_seams.nutritionCookbooks.contains(cookbook.id());
    }
    void showBulkNutritionSheet(const std::optional<Cookbook> &cookbook) override
    {
        // An empty string records a sheet opened without a cookbook, which keeps it apart from no
        // sheet at all.
        m_seams.nutritionShown.append(cookbook ? cookbook->id() : QString());
    }

private:
    CookbookSeams &m_seams;
};

// The cookbook screens' services over a library file of their own (its "starter" cookbook seeded),
// the settings in memory, a fake clock and picker, and recording seams.
class CookbookScreensTest : public ::testing::Test
{
protected:
    // Collaboration and family are members that the neighbours merely point to, while the
    // nutrition part is owned by the neighbours. That part keeps a reference to the seams, which
    // are declared earlier and so outlive it.
    CookbookScreensTest()
    {
        neighbours.collaboration = &accountCollaboration;
        neighbours.family = &accountFamily;
        neighbours.bulkNutrition = std::make_unique<RecordingBulkNutrition>(seams);
        snackbar.addHost(&bannerHost);
    }
    // The screens refer to the selection, so they go first. The selection goes next, while the
    // settings and databases it was built from still exist.
    ~CookbookScreensTest() override
    {
        screens.reset();
        selection.reset();
    }

    // Built at the first call and then kept, so a test that wants a scanner sets makeScanner
    // before it opens a model. Later calls return the same object, which lets a test spy on the
    // one its model uses.
    CookbookScreens &services()
    {
        if (!screens) {
            screens = std::make_unique<CookbookScreens>(CookbookScreens::Options {
                .databases = databases,
                .selection = *selection,
                .clock = clock,
                .catalogue = catalogue,
                .documentsFolder = folders.folders().documents,
                .picker = &picker,
                .snackbar = &snackbar,
                .neighbours = &neighbours,
                .lookupBook = [this](QString isbn) { return lookup(std::move(isbn)); },
                .showImportDialog =
                    [this](const QString &cookbookId) {
                        // Notes the selection at the moment the dialog opens, so a test can tell
                        // whether the cookbook was selected before or only afterwards.
                        importDialogs.append({ cookbookId, selection->selectedId() });
                    },
                .makeScanner = makeScanner,
                .communityUpdates = &communityUpdates,
            });
        }
        return *screens;
    }

    // Tests that look books up replace it.
    virtual QCoro::Task<std::optional<BookInfo>> lookup(QString)
    {
        co_return std::nullopt;
    }

    // Runs the job on the library and hands back its result. QCoro::waitFor() runs an event loop
    // meanwhile, so signals and queued steps may be delivered during the call.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(databases.database().run(std::move(job)));
    }
    void addCookbook(const QString &id, const QString &name, const std::optional<QString> &description = std::nullopt)
    {
        run([=](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = id, .name = name, .description = description }); });
    }
    // The id doubles as the title; tests that care about titles insert their recipes another way.
    void addRecipe(const QString &id, const QString &cookbookId)
    {
        run([=](Executor &executor) { RecipesTable::insert(executor, { .id = id, .cookbookId = cookbookId, .title = id }); });
    }
    std::optional<Cookbook> cookbook(const QString &id)
    {
        return run([id](Executor &executor) { return CookbookDao(executor).getCookbookById(id); });
    }
    QList<Cookbook> cookbooks()
    {
        return run([](Executor &executor) { return CookbookDao(executor).getAllCookbooks(); });
    }
    // Empty when no banner is showing, so tests can use it to check that nothing was reported.
    QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    // Lets queued steps and database jobs finish.
    void settle()
    {
        settleDatabase(databases.database());
    }

    TestFolders folders;
    // New ids are built from this time, so the first cookbook made without moving the clock is
    // cookbook_1718000000000.
    FakeClock clock { 1718000000000 };
    Catalogue catalogue;
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    DatabaseProviders databases { folders.folders(), clock };
    // Held by pointer so that the destructor can drop it ahead of the other members.
    std::unique_ptr<CookbookSelection> selection = std::make_unique<CookbookSelection>(settings, databases);
    FakeImagePicker picker;
    ManualTimers timers;
    QObject bannerHost;
    AppSnackbar snackbar { timers };
    // Must stay above the recorders, which take a reference to it when they are constructed.
    CookbookSeams seams;
    // The account's parts, which the neighbours only point to.
    RecordingCollaboration accountCollaboration { seams };
    RecordingFamily accountFamily { seams };
    recipeview::RecipeNeighbours neighbours;
    ScriptedCommunityUpdates communityUpdates;
    // None: no camera.
    BarcodeScannerMaker makeScanner;
    // The cookbook each add-recipe sheet was for, and the selection when it opened.
    QList<std::pair<QString, QString>> importDialogs;
    // Null until services() is first called.
    std::unique_ptr<CookbookScreens> screens;
};

} // namespace bw::test

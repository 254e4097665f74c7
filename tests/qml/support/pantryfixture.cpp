/*
 * Sets up the pantry services on a fixed clock, preferences in memory and a library in a temporary
 * folder, then lets a test change those and read back the result. The services get callbacks
 * rather than finished objects for the cooking screen, so the library database and its providers
 * are made when something first asks for them. Methods that write wait until the write is done.
 * Changes to recipes and cookbooks still need settle() before the screen's snapshot can be
 * expected to show them, since the snapshot runs on timers that move when settle() advances them.
 */
#include "pantryfixture.h"

#include "app/database/daos/cookbookdao.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/pantrycooking/pantrycookingactions.h"
#include "app/ui/screens/pantrycooking/pantrycookingproviders.h"
#include "tests/support/databasesettling.h"
#include "tests/ui/screens/pantrycooking/pantrycookingfixture.h"

#include <QCoro/QCoroTask>
#include <QJSEngine>
#include <QThreadPool>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace bw::test {

// A state whose value the fixture can replace from outside through set(). It has no QObject
// parent, so the fixture's unique_ptr is its one owner.
class PantryFixture::RecentlyBought final : public ObservableState<QStringList>
{
public:
    RecentlyBought() : ObservableState<QStringList>(nullptr)
    {
    }
    void set(QStringList names)
    {
        setValue(std::move(names));
    }
};

PantryFixture::PantryFixture(QObject *parent) : QObject(parent), m_recentlyBought(std::make_unique<RecentlyBought>())
{
    // A fixed noon in UTC keeps the dates the pantry works out independent of the day and the time
    // zone of the machine.
    m_clock.setDateTime(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
    // The controls show the program's texts, as the composition root's services give them.
    static Catalogue english;
    // The program's catalogue wins when there is one. The fallback is static because the reference
    // is kept by makeActions, which can run long after this constructor has returned.
    Catalogue &catalogue = Catalogue::program() ? *Catalogue::program() : english;
    // The lambdas read the fixture's members when they are called, so a test may set cookingBuilt
    // or the selected cookbook after the fixture is made.
    m_services = std::make_unique<PantryServices>(PantryServices::Dependencies { .state = m_state,
        .catalogue = catalogue,
        .clock = m_clock,
        .snackbar = m_snackbar,
        .recentlyBought = [this]() -> ObservableState<QStringList> * { return m_recentlyBought.get(); },
        .hasBuiltPage = [this](const QString &location) { return m_cookingBuilt && location == u"/pantry-cooking"_s; },
        .cooking = { .matches = [this]() -> PantryMatchesState * { return &cooking().matches; },
            .cookbooks = [this]() -> ObservableState<QList<Cookbook>> * { return &databases().allCookbooks(); },
            .selectedCookbookId = [this] { return m_selectedCookbook; },
            .makeActions =
                [this, &catalogue] {
                    // The actions work on the same pantry state, preferences and snackbar as the
                    // services, so failWrites() and banner() cover them too. Going to a location
                    // is merely noted for visited().
                    return std::make_unique<PantryCookingActions>(PantryCookingActions::Dependencies { .database = databases().database(),
                        .preferences = m_preferences,
                        .pantry = m_state,
                        .snackbar = m_snackbar,
                        .catalogue = catalogue,
                        .go = [this](const QString &location) { m_visited.append(location); } });
                } } });
    // The unique_ptr deletes the services, so the QML engine's garbage collector must not take
    // them as well.
    QJSEngine::setObjectOwnership(m_services.get(), QJSEngine::CppOwnership);
    m_snackbar.addHost(&m_bannerHost);
    connect(&m_snackbar, &AppSnackbar::currentChanged, this, &PantryFixture::bannerChanged);
}

PantryFixture::~PantryFixture()
{
    // The view models let go of the services first; the ranking's work on the pool ends before the
    // snapshot's providers go.
    m_services.reset();
    QThreadPool::globalInstance()->waitForDone();
}

// Makes the library on first use. The members end in reverse order of declaration: the cooking
// providers, then the databases they were given, and the temporary folder last, after the database
// files in it are closed.
DatabaseProviders &PantryFixture::databases()
{
    if (!m_databases) {
        const Folders folders = Folders::under(m_folder.path());
        if (!folders.ensureExist()) {
            qFatal("The pantry fixture's folders could not be made");
        }
        m_databases = std::make_unique<DatabaseProviders>(folders, m_clock);
    }
    return *m_databases;
}

PantryCookingProviders &PantryFixture::cooking()
{
    if (!m_cooking) {
        m_cooking = std::make_unique<PantryCookingProviders>(databases().database(), m_libraryTimers, m_state);
    }
    return *m_cooking;
}

// Writes the recipe and returns once the job is done, running an event loop meanwhile. An empty
// course is stored as no course, not as an empty text.
void PantryFixture::addRecipe(
    const QString &id, const QString &title, const QStringList &lines, const QString &cookbookId, const QString &course, bool favourite)
{
    const RecipeSeed seed { .id = id,
        .title = title,
        .lines = lines,
        .cookbookId = cookbookId,
        .favourite = favourite,
        .course = course.isEmpty() ? std::nullopt : std::optional(course) };
    QCoro::waitFor(databases().database().run([seed](Executor &executor) { writeRecipe(executor, seed); }));
}

void PantryFixture::addCookbook(const QString &id, const QString &name)
{
    QCoro::waitFor(databases().database().run([id, name](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = id, .name = name }); }));
}

void PantryFixture::deleteCookbook(const QString &id)
{
    QCoro::waitFor(databases().database().run([id](Executor &executor) { CookbookDao(executor).deleteCookbook(id); }));
}

// Takes effect the next time the id is asked for. No signal goes out, so choose the cookbook
// before the screen opens.
void PantryFixture::selectCookbook(const QString &id)
{
    m_selectedCookbook = id;
}

// The providers are made first, so that their timers exist before time moves. Each round fires the
// timers that are due and then lets the database work finish; what that work starts on a timer is
// picked up by the next round, hence more than one.
void PantryFixture::settle()
{
    (void)cooking();
    for (int round = 0; round < 3; ++round) {
        m_libraryTimers.advance(RecipeLibraryVersion::settleDelay);
        settleDatabase(databases().database(), 4);
    }
}

QStringList PantryFixture::visited() const
{
    return m_visited;
}

PantryServices *PantryFixture::services()
{
    return m_services.get();
}

QString PantryFixture::banner() const
{
    return m_snackbar.current() ? m_snackbar.current()->message() : QString();
}

void PantryFixture::add(const QStringList &names)
{
    QCoro::waitFor(m_state.addAll(names));
}

void PantryFixture::freeze(const QString &name)
{
    QCoro::waitFor(m_state.setFrozen(name, true));
}

void PantryFixture::advanceDays(int days)
{
    // The cast comes before the multiplication because 25 days are 2,160,000,000 ms, more than a
    // 32-bit int holds.
    m_clock.advanceMillis(qint64(days) * 24 * 60 * 60 * 1000);
}

// A state without a value yet reads as an empty list, just like an empty pantry.
QStringList PantryFixture::names() const
{
    return m_state.value() ? m_state.value()->names() : QStringList();
}

QStringList PantryFixture::basics() const
{
    return m_state.value() ? m_state.value()->basics() : QStringList();
}

void PantryFixture::failWrites(bool fail)
{
    m_preferences.setFailingWrites(fail ? MemoryPreferences::FailingWrites::Every : MemoryPreferences::FailingWrites::None);
}

void PantryFixture::setRecentlyBought(const QStringList &names)
{
    m_recentlyBought->set(names);
}

} // namespace bw::test

#include "moc_pantryfixture.cpp"

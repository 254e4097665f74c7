/*
 * Plays out a publisher's change to a cookbook that another account has downloaded, then runs the
 * update check on it. The backend, session, preferences and services belong to one fixture object,
 * but the library database is the root's, so what a test writes there is not confined to the
 * fixture. A test sets the root, makes the fixture, calls downloadAndMoveOn, then check, and reads
 * the outcome through library with the id it was given. Database and network work is waited for
 * inside these calls, so their results are complete on return.
 */
#include "tests/qml/support/communityupdatesfixture.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/lifecycle/communityupdatesseam.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/downloadwriter.h"
#include "app/services/community/updates/cookbookupdates.h"
#include "app/services/http/httpclient.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/platform/memorypreferences.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// Borrowed, not owned, and shared by the fixtures of the process; null until setRoot has run.
AppRoot *updatesRoot = nullptr;

// Turns a forgotten setRoot into an exception before Parts binds its reference, which could not be
// null.
AppRoot &fixtureRoot()
{
    if (!updatesRoot) {
        throw std::logic_error("CommunityUpdatesFixture needs the test program's root");
    }
    return *updatesRoot;
}

// The id comes from the title, so "Soup" is "r-Soup" both with "Stir." and later with "Stir
// well.": a changed step stays a change of the same recipe, while a new title makes a new one.
Json recipe(const QString &title, const QString &step)
{
    return Json { { "id", jsonString(QString(u"r-"_s + title)) },
        { "title", jsonString(title) },
        { "ingredients", Json::array({ Json { { "name", "salt" } } }) },
        { "steps", Json::array({ Json { { "sortOrder", 0 }, { "instruction", jsonString(step) } } }) } };
}

} // namespace

// Members are built in this order and destroyed in reverse, and later ones are made from earlier
// ones: the client from the backend, the session on the client, the community service on the
// session, the updates on that service. Keep the order when adding a member.
struct CommunityUpdatesFixture::Parts
{
    explicit Parts(AppRoot &root) : root(root)
    {
        // This body runs after the members are built, so the services already exist when the
        // session is adopted. The account is added before a token is issued for it.
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
        ben.service().adoptSession({ .id = u"ben"_s, .email = u"ben@example.org"_s, .role = u"user"_s }, backend.issueToken(u"ben"_s));
    }

    AppRoot &root;
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    TestAuthService ben { *client, backend.baseUrl() };
    // One store for both the community service and the updates, and the one check() clears the
    // last check's time from.
    MemoryPreferences preferences;
    community::CommunityService community { { .auth = ben.service(), .preferences = preferences, .clock = systemClock(), .baseUrl = backend.baseUrl() } };
    community::CommunityCookbookUpdates updates { { .community = community,
        .preferences = preferences,
        .clock = systemClock(),
        .accountId = [] { return std::optional(u"ben"_s); },
        // The publication carries no photos.
        .downloader = [](QList<std::pair<QString, QString>> items, std::function<void(int)>) -> QCoro::Task<QList<std::optional<QString>>> {
            // One empty optional for each item asked for, so 3 items give a list of 3 without a
            // photo and positions still match the request.
            co_return QList<std::optional<QString>>(items.size());
        },
        .ownPublicationSources = [] { return QStringList(); } } };
    neighbours::CommunityUpdatesSeam seam { updates };
    // Mixes the two worlds: databases, selection and catalogue are the root's, while the update
    // checks go through this fixture's seam to the fake backend.
    CookbookScreens screens { { .databases = root.databases(),
        .selection = root.cookbookSelection(),
        .clock = systemClock(),
        .catalogue = root.catalogue(),
        .documentsFolder = root.folders().documents,
        .snackbar = &root.controls().snackbar(),
        .communityUpdates = &seam } };
};

// Affects only fixtures made afterwards, since an existing one keeps the reference it took at
// construction.
void CommunityUpdatesFixture::setRoot(AppRoot *root)
{
    updatesRoot = root;
}

CommunityUpdatesFixture::CommunityUpdatesFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>(fixtureRoot()))
{
}

// Defined here because destroying the unique_ptr needs the complete Parts, which the header only
// declares.
CommunityUpdatesFixture::~CommunityUpdatesFixture() = default;

CookbookScreens *CommunityUpdatesFixture::services() const
{
    return &m_parts->screens;
}

QString CommunityUpdatesFixture::downloadAndMoveOn()
{
    Parts &parts = *m_parts;
    parts.backend.community().addPublication({ .id = u"soups"_s,
        .title = u"Soups"_s,
        .publisherId = u"ana"_s,
        .recipes = Json::array({ recipe(u"Soup"_s, u"Stir."_s), recipe(u"Stew"_s, u"Braise."_s), recipe(u"Bread"_s, u"Bake."_s) }) });
    // Read before the publication moves on, so the detail saved below is the first version.
    const std::optional<community::CommunityDetail> detail = QCoro::waitFor(parts.community.download(u"soups"_s));
    if (!detail) {
        throw std::runtime_error("the download failed");
    }
    const QString cookbookId = community::newCommunityCookbookId(false);
    AppDatabase &database = parts.root.databases().database();
    // The positions 0, 1 and 2 take Soup, Stew and Bread, the whole publication.
    QCoro::waitFor(
        community::saveCommunityDownload(cookbookId, u"ben"_s, database, *detail, { 0, 1, 2 }, true, community::CommunityPhotoPlan::none(), u"soups"_s, true));
    // A local edit of the notes only; the step stays as downloaded.
    QCoro::waitFor(database.run([cookbookId](Executor &executor) {
        RecipesTable::update(
            executor, { .notes = u"Ben's way"_s, .updatedAt = executor.clock().nowLocal() }, u"cookbook_id = ? AND title = 'Soup'"_s, { cookbookId });
    }));
    // Leaves one recipe for each case: Soup changed on both sides, Stew only by the publisher,
    // Bread unchanged, and Pie new.
    parts.backend.community().movePublicationOn(u"soups"_s,
        Json::array(
            { recipe(u"Soup"_s, u"Stir well."_s), recipe(u"Stew"_s, u"Braise slowly."_s), recipe(u"Bread"_s, u"Bake."_s), recipe(u"Pie"_s, u"Bake."_s) }));
    return cookbookId;
}

int CommunityUpdatesFixture::check()
{
    // As if the last check were long past: the test cannot wait out the spacing.
    m_parts->preferences.remove(QString::fromLatin1(community::CommunityCookbookUpdates::checkedAtKey));
    // No result becomes -1, which keeps 0 free for a check that marked nothing.
    return QCoro::waitFor(m_parts->seam.checkAll(&m_parts->root.databases().database(), true)).value_or(-1);
}

// Gathers the whole picture in one database job and hands back plain values; the id is captured by
// value, so the job does not depend on the caller's reference.
QVariantMap CommunityUpdatesFixture::library(const QString &cookbookId) const
{
    AppDatabase &database = m_parts->root.databases().database();
    return QCoro::waitFor(database.run([cookbookId](Executor &executor) {
        QStringList titles;
        QVariantMap steps;
        // Stays undefined when there is no live Soup, whereas a Soup without notes gives an empty
        // string.
        QVariant soupNotes;
        for (const Recipe &recipe : RecipesTable::select(executor, u"WHERE cookbook_id = ? AND deleted_at IS NULL ORDER BY rowid"_s, { cookbookId })) {
            titles.append(recipe.title());
            const QList<Step> first = StepsTable::select(executor, u"WHERE recipe_id = ? ORDER BY sort_order LIMIT 1"_s, { recipe.id() });
            // Keyed by title, so of two recipes with the same title the later one's step wins,
            // though titles lists both. A recipe without steps maps to an empty string.
            steps.insert(recipe.title(), first.isEmpty() ? QString() : first.first().instruction());
            if (recipe.title() == u"Soup"_s) {
                soupNotes = recipe.notes().value_or(QString());
            }
        }
        // An unknown id does not fail: the name is then empty and marked is false.
        const QList<Cookbook> row = CookbooksTable::select(executor, u"WHERE id = ?"_s, { cookbookId });
        return QVariantMap { { u"titles"_s, titles },
            { u"stepOf"_s, steps },
            { u"soupNotes"_s, soupNotes },
            { u"name"_s, row.isEmpty() ? QString() : row.first().name() },
            { u"marked"_s, !row.isEmpty() && row.first().communityUpdateVersion().has_value() } };
    }));
}

} // namespace bw::test

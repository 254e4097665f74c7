/*
 * Runs the share viewer against a fake backend with two accounts: Ann makes the links and Bo opens
 * them, each through a client and session of their own. The callbacks given to the viewer's
 * services log what they were asked and emit changed. setRoot must come before the first fixture.
 * makeLink and addCookbook block until their work is done, so a test can use the result on its
 * next line. Added cookbooks go into the root's database, which the fixture does not own, and the
 * destructor removes them.
 */
#include "tests/qml/support/shareviewerfixture.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/services/family/familyservice.h"
#include "app/services/http/httpclient.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/platform/fakeclock.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {

namespace {

AppRoot *shareViewerRoot = nullptr;

AppRoot &root()
{
    if (!shareViewerRoot) {
        throw std::logic_error("ShareViewerFixture needs the test program's root");
    }
    return *shareViewerRoot;
}

} // namespace

// Members are built from top to bottom and destroyed in reverse, and later ones use earlier ones:
// backend, then client, session and share service for each account, and services last. Keep that
// order when adding one. The callbacks capture this, so the object must stay at one address, which
// the fixture's unique_ptr ensures.
struct ShareViewerFixture::Parts
{
    Parts(ShareViewerFixture &fixture, AppRoot &root) : fixture(fixture), root(root)
    {
        backend.addAccount({ .id = u"u-ann"_s, .email = u"ann@example.org"_s, .name = u"Ann Baker"_s });
        backend.addAccount({ .id = u"u-bo"_s, .email = u"bo@example.org"_s, .name = u"Bo"_s });
        // Only Ann is signed in here. Bo has an account but no session, so the viewer starts
        // signed out and meets the prompt.
        ann.signIn(u"u-ann"_s, backend.issueToken(u"u-ann"_s));
        annShares.attachProbe(*annClient, backend.baseUrl());
        boShares.attachProbe(*boClient, backend.baseUrl());
    }

    ShareViewerFixture &fixture;
    AppRoot &root;
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> annClient = backend.client();
    TestAuthService ann { *annClient, backend.baseUrl() };
    family::BackendFamilyService annShares { ann.service() };
    std::unique_ptr<http::HttpClient> boClient = backend.client();
    TestAuthService bo { *boClient, backend.baseUrl() };
    family::BackendFamilyService boShares { bo.service() };
    // A fixed start instead of the system time, so what the viewer derives from this clock does
    // not vary with the day of the run.
    FakeClock clock { 1'767'000'000'000 };
    bool signInAtPrompt = true;
    QStringList prompts;
    QStringList saves;
    QStringList collabCalls;
    QStringList addedCookbooks;
    ShareViewerServices services { {
        .catalogue = root.catalogue(),
        .snackbar = &root.controls().snackbar(),
        .shares = boShares,
        .database = root.databases().database(),
        .clock = clock,
        .waitForAuthReady = []() -> QCoro::Task<> { co_return; },
        .signedIn = [this] { return bo.isSignedIn(); },
        .promptSignIn = [this](QString message, QString, ShareViewerServices::Shown) -> QCoro::Task<bool> {
            // Only the message is kept; the other two arguments are ignored.
            prompts.append(message);
            if (signInAtPrompt) {
                bo.signIn(u"u-bo"_s, backend.issueToken(u"u-bo"_s));
            }
            Q_EMIT fixture.changed();
            // The answer is the state of the session, not the flag: if Bo is already signed in,
            // the prompt answers true even with signInAtPrompt off.
            co_return bo.isSignedIn();
        },
        .signOut = [this]() -> QCoro::Task<> {
            bo.signOut();
            co_return;
        },
        .markCollab = [this](QString listId, QString) -> QCoro::Task<> {
            // Lists and cookbooks share one log, told apart by the first word, so their relative
            // order can be tested: joining list l1 adds "list l1", joining cookbook c1 adds
            // "cookbook c1".
            collabCalls.append(u"list "_s + listId);
            Q_EMIT fixture.changed();
            co_return;
        },
        .syncAfterJoin = []() -> QCoro::Task<> { co_return; },
        .markCollabCookbook = [this](QString cookbookId, QString, std::optional<QString>, std::optional<QString>, std::optional<QString>) -> QCoro::Task<> {
            collabCalls.append(u"cookbook "_s + cookbookId);
            Q_EMIT fixture.changed();
            co_return;
        },
        .pullSharedNow = []() -> QCoro::Task<> { co_return; },
        .selectCookbook = [](QString) {},
        .saveSharedRecipe = [this](Json, QList<Json>, QString cookbookId, QString) -> QCoro::Task<community::SharedRecipeSaved> {
            // Nothing is written to the library; only the target cookbook is logged, and each save
            // answers the same recipe id.
            saves.append(cookbookId);
            Q_EMIT fixture.changed();
            co_return community::SharedRecipeSaved { .recipeId = u"saved-1"_s };
        },
    } };
};

void ShareViewerFixture::setRoot(AppRoot *root)
{
    shareViewerRoot = root;
}

ShareViewerFixture::ShareViewerFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>(*this, root()))
{
}

ShareViewerFixture::~ShareViewerFixture()
{
    // The root's library outlives the fixture: the next test starts with its one seeded cookbook.
    const QStringList added = m_parts->addedCookbooks;
    // Waits for the deletion, so the next test cannot start while the rows are still there. The
    // ids are captured by value, which keeps the task independent of the fixture's parts.
    QCoro::waitFor(root().databases().database().run([added](Executor &executor) {
        for (const QString &id : added) {
            executor.execute(u"DELETE FROM cookbooks WHERE id = ?"_s, { id });
        }
    }));
}

ShareViewerServices *ShareViewerFixture::services() const
{
    return &m_parts->services;
}

bool ShareViewerFixture::signInAtPrompt() const
{
    return m_parts->signInAtPrompt;
}

void ShareViewerFixture::setSignInAtPrompt(bool signIn)
{
    m_parts->signInAtPrompt = signIn;
    Q_EMIT changed();
}

QStringList ShareViewerFixture::prompts() const
{
    return m_parts->prompts;
}

QStringList ShareViewerFixture::saves() const
{
    return m_parts->saves;
}

QStringList ShareViewerFixture::collabCalls() const
{
    return m_parts->collabCalls;
}

// Both kinds of link use the same resource id, so tests tell links apart by their codes. A failed
// creation gives an empty code.
QString ShareViewerFixture::makeLink(const QString &type, const QVariantMap &snapshot, bool collab)
{
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(snapshot)).toJson(QJsonDocument::Compact);
    // The snapshot goes through compact JSON text to get from Qt's JSON types to the program's own
    // Json; a text that does not parse becomes an empty object.
    const Json copy = parseJson(QByteArrayView(text)).value.value_or(Json::object());
    const std::optional<family::ShareLinkInfo> made = collab ? QCoro::waitFor(m_parts->annShares.createCollabLink(type, u"res-1"_s, u"edit"_s, copy))
                                                             : QCoro::waitFor(m_parts->annShares.createShareLink(type, u"res-1"_s, copy, 20s));
    return made ? made->code : QString();
}

// The fault is tied to the path of this one code: failReads("abc", 404) makes /v1/share/abc answer
// 404, while links with other codes are not named by it.
void ShareViewerFixture::failReads(const QString &code, int status)
{
    m_parts->backend.failAlways(QString(u"/v1/share/"_s + code), status == 0 ? Fault::dropConnection() : Fault::status(status));
}

void ShareViewerFixture::clearFaults()
{
    m_parts->backend.clearFaults();
}

void ShareViewerFixture::addCookbook(const QString &id, const QString &name)
{
    // Noted before the insert, so the destructor also covers an insert that fails; deleting an id
    // that has no row does nothing.
    m_parts->addedCookbooks.append(id);
    QCoro::waitFor(root().databases().database().run([id, name](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = id, .name = name }); }));
}

} // namespace bw::test

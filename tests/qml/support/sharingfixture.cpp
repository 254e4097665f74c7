/*
 * Connects the shopping and cookbook services to a local HTTP server whose replies the test sets
 * with answer(). Both get the same session, member store, clipboard, share facility and family
 * sheet, so a sign-in or a share shows up alike in either. Database, catalogue and snackbar come
 * from the root, which setRoot must supply before a fixture is constructed. Requests, opened
 * family sheets and published cookbooks are kept for the test and announced through recorded.
 */
#include "sharingfixture.h"

#include "app/platform/clock.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "tests/support/testhttpclient.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

AppRoot *sharingRoot = nullptr;

// A finished task without a photo, used for both the upload and the local copy, so a caller
// waiting for either goes on at once.
QCoro::Task<std::optional<QString>> noPhoto()
{
    co_return std::nullopt;
}

} // namespace

void SharingFixture::setRoot(AppRoot *root)
{
    sharingRoot = root;
}

SharingFixture::SharingFixture(QObject *parent) : QObject(parent)
{
    Q_ASSERT_X(sharingRoot, "SharingFixture", "the test program sets the root first");
    // The order follows the dependencies: the session needs the client, the family service needs
    // the session, and the members need the family service. The service sets below take references
    // or pointers to these, so they come last.
    m_http = clientFor(m_server);
    // The URL of "/" ends in a slash; chopping it gives a base to which paths that begin with a
    // slash can be added without doubling it.
    m_session = std::make_unique<TestAuthService>(*m_http, m_server.url(u"/").toString().chopped(1));
    m_family = std::make_unique<family::BackendFamilyService>(m_session->service());
    // The token is fetched through the session at each call, not stored, so the members follow
    // every later sign-in and sign-out.
    m_members = std::make_unique<family::SharedMembers>(*m_family, [this] { return m_session->token(); });
    // Counts each request the server receives, whichever service sent it, so a test can also show
    // that a step sent none.
    connect(&m_server, &LocalHttpServer::requestReceived, this, [this] {
        ++m_requests;
        Q_EMIT recorded();
    });
    m_services = std::make_unique<ShoppingServices>(ShoppingServices::Dependencies { .databases = sharingRoot->databases(),
        .preferences = sharingRoot->preferences(),
        .clock = systemClock(),
        .timers = m_timers,
        .snackbar = sharingRoot->controls().snackbar(),
        .collab = m_collab,
        .sync = m_sync,
        .family = *m_family,
        .homeWidgets = m_home,
        .catalogue = sharingRoot->catalogue(),
        .signedIn = [this] { return m_session->isSignedIn(); },
        .clipboard = &m_clipboard,
        .share = &m_share,
        .members = m_members.get(),
        .familySheet = &m_sheet });
    // Photos are never uploaded here: every photo of a shared cookbook is left out.
    m_cookbookScreens = std::make_unique<CookbookScreens>(CookbookScreens::Options {
        .databases = sharingRoot->databases(),
        .selection = sharingRoot->cookbookSelection(),
        .clock = systemClock(),
        .catalogue = sharingRoot->catalogue(),
        .documentsFolder = sharingRoot->folders().documents,
        .snackbar = &sharingRoot->controls().snackbar(),
        .members = m_members.get(),
        .signedIn = [this] { return m_session->isSignedIn(); },
        .family = m_family.get(),
        .photos = { .upload = [](QString) { return noPhoto(); }, .localCopy = [](QString) { return noPhoto(); } },
        .clipboard = &m_clipboard,
        .share = &m_share,
        .familySheet = &m_sheet,
        .publishCookbook =
            [this](const QString &cookbookId) {
                m_publishedCookbooks.append(cookbookId);
                Q_EMIT recorded();
            },
    });
}

QStringList SharingFixture::publishedCookbooks() const
{
    return m_publishedCookbooks;
}

CookbookScreens *SharingFixture::cookbookScreens() const
{
    return m_cookbookScreens.get();
}

SharingFixture::~SharingFixture() = default;

ShoppingServices *SharingFixture::services() const
{
    return m_services.get();
}

int SharingFixture::requestCount() const
{
    return m_requests;
}

QString SharingFixture::clipboardText() const
{
    // A clipboard without text and one holding an empty text both read as an empty string here.
    return m_clipboard.text().value_or(QString());
}

// Rebuilt from the recording share at each read, as maps that QML can look into by name.
QVariantList SharingFixture::sharedTexts() const
{
    QVariantList texts;
    for (const FakeSystemShare::SharedText &text : m_share.texts()) {
        texts.append(QVariantMap { { u"text"_s, text.text }, { u"subject"_s, text.subject } });
    }
    return texts;
}

QVariantList SharingFixture::familySheets() const
{
    return m_sheets;
}

family::FamilyService &SharingFixture::family()
{
    return *m_family;
}

family::SharedMembers &SharingFixture::members()
{
    return *m_members;
}

bool SharingFixture::signedIn() const
{
    return m_session->isSignedIn();
}

Clipboard &SharingFixture::clipboard()
{
    return m_clipboard;
}

SystemShare &SharingFixture::share()
{
    return m_share;
}

family::ResourceShareSheet &SharingFixture::familySheet()
{
    return m_sheet;
}

void SharingFixture::RecordingSheet::show(const QString &resourceId, const QString &name, const QString &resourceType)
{
    // The outer QVariant keeps the three strings together as one entry: show("id", "Name", "type")
    // adds ["id", "Name", "type"], not three entries.
    m_fixture.m_sheets.append(QVariant(QStringList { resourceId, name, resourceType }));
    Q_EMIT m_fixture.recorded();
}

// The session changes first, because the members read the token from it when they are told that
// the account changed. The user id is the same for every sign-in; only the token differs.
void SharingFixture::signIn(const QString &token)
{
    m_session->signIn(u"user"_s, token);
    m_members->accountChanged();
}

void SharingFixture::signOut()
{
    m_session->signOut();
    m_members->accountChanged();
}

// Sets the reply for one method and path; the delay leaves a test time to look at the screen while
// the request is still pending.
void SharingFixture::answer(const QString &method, const QString &path, int status, const QString &json, int delayMs)
{
    m_server.route(method.toLatin1(), path, Response::json(json, status).delayedBy(std::chrono::milliseconds(delayMs)));
}

void SharingFixture::setPermission(const QString &listId, const QString &permission)
{
    m_collab.setPermission(listId, permission);
}

// Leaves the session signed in, whatever it was before, so a test of the signed-out state must
// call signOut() afterwards.
void SharingFixture::reloadMembers()
{
    // A sign-in again under another name drops what was held, so the next watch reads anew.
    const QString token = m_session->token();
    // The user id stays the same and the token grows by one character: "t" becomes "t+", then
    // "t++" at the next reload. Each reload therefore brings a token not held before.
    m_session->signIn(u"user"_s, token + u"+"_s);
    m_members->accountChanged();
    m_members->watch();
}

// Moves the timers that the shopping services were given, so their delays can pass without the
// test waiting for them. The cookbook screens are not given these timers.
void SharingFixture::advance(int milliseconds)
{
    m_timers.advance(std::chrono::milliseconds(milliseconds));
}

} // namespace bw::test

#include "moc_sharingfixture.cpp"

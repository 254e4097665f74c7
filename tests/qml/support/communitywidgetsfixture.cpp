/*
 * Puts the community widgets' services over a fake backend, with a clock, preferences and photo
 * cache of their own. Once QML has completed the fixture, the engine's web photo provider is
 * replaced by one over this fixture's fetcher, and the destructor puts the root's providers back.
 * The remaining methods fill the backend with accounts, follows and photos, or count the requests
 * in its log, so a test can compare what a widget shows with what it asked for.
 */
#include "tests/qml/support/communitywidgetsfixture.h"

#include "app/root/approot.h"
#include "app/services/community/communityrecords.h"
#include "app/services/community/communityservice.h"
#include "app/services/http/httpclient.h"
#include "app/ui/widgets/community/communitywidgetsqml.h"
#include "app/ui/widgets/recipeimage/photoproviders.h"
#include "app/ui/widgets/recipeimage/recipeimagechoice.h"
#include "app/ui/widgets/recipeimage/webphotos.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// Borrowed from the test program, and used only to give the engine its usual providers back.
AppRoot *widgetsRoot = nullptr;

} // namespace

// Built top to bottom and destroyed in reverse: the fetcher and the services are gone before the
// cache folder, the session, the client and the backend they were made from.
struct CommunityWidgetsFixture::Parts
{
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    FakeClock clock;
    community::CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    // A temporary folder for each fixture, so photos cached by one test cannot spare the next one
    // its requests.
    QTemporaryDir cacheFolder;
    WebPhotoFetcher photos { *client, WebPhotoCache(cacheFolder.path()) };
    community::CommunityWidgetServices services { { .community = community, .auth = session.service(), .photos = photos, .backendUrl = backend.baseUrl() } };
    // Turns null by itself if the engine is destroyed first, so the destructor does not touch a
    // dead engine.
    QPointer<QQmlEngine> engine;
};

void CommunityWidgetsFixture::setRoot(AppRoot *root)
{
    widgetsRoot = root;
}

CommunityWidgetsFixture::CommunityWidgetsFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>())
{
    // The services are a member of Parts, not a heap object of their own, so the JavaScript engine
    // must not collect them.
    QJSEngine::setObjectOwnership(&m_parts->services, QJSEngine::CppOwnership);
    // The account exists from the start, but its session begins only with signIn, so a test can
    // show the signed-out state first.
    m_parts->backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
}

// This body runs before m_parts is released, so the provider is exchanged while the fetcher it
// uses still exists. A fixture that never reached componentComplete has no engine recorded and
// changes nothing.
CommunityWidgetsFixture::~CommunityWidgetsFixture()
{
    // The program's providers again, over the root's fetcher, for whatever the engine shows next.
    if (m_parts->engine) {
        restorePictures(*m_parts->engine);
    }
}

void CommunityWidgetsFixture::restorePictures(QQmlEngine &engine)
{
    if (widgetsRoot) {
        // Both ids are cleared first, so that preparePictures registers its providers on an engine
        // without leftovers.
        engine.removeImageProvider(QString::fromLatin1(webPhotoProviderId));
        engine.removeImageProvider(QString::fromLatin1(placeholderProviderId));
        widgetsRoot->preparePictures(engine);
    }
}

void CommunityWidgetsFixture::classBegin()
{
}

// The provider is installed here and not in the constructor because qmlEngine finds an engine only
// after QML has given the object its context.
void CommunityWidgetsFixture::componentComplete()
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) {
        throw std::logic_error("CommunityWidgetsFixture needs the engine it is made in");
    }
    m_parts->engine = engine;
    engine->removeImageProvider(QString::fromLatin1(webPhotoProviderId));
    // The engine takes ownership of the provider, which is why it is made with new and not deleted
    // here; the fetcher stays with Parts.
    engine->addImageProvider(QString::fromLatin1(webPhotoProviderId), new WebPhotoImageProvider(m_parts->photos));
}

community::CommunityWidgetServices *CommunityWidgetsFixture::services() const
{
    return &m_parts->services;
}

QString CommunityWidgetsFixture::baseUrl() const
{
    return m_parts->backend.baseUrl();
}

// Goes through the record's own fromJson, so a test writes an item as JSON and the widget gets the
// typed value.
QVariant CommunityWidgetsFixture::recipeItem(const QString &json) const
{
    return QVariant::fromValue(community::CommunityRecipeFeedItem::fromJson(Json::parse(json.toStdString())));
}

QVariant CommunityWidgetsFixture::publicationItem(const QString &json) const
{
    return QVariant::fromValue(community::CommunityListItem::fromJson(Json::parse(json.toStdString())));
}

// Draws the photo instead of loading a file, then stores it with the backend as PNG whatever
// extension the path has.
void CommunityWidgetsFixture::addPhoto(const QString &publicationId, const QString &path, int width, int height, const QString &color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromString(color));
    // A stripe, so a blurred copy differs from the photo.
    for (int y = 0; y < height; ++y) {
        // A width of 300 gives white columns 100 to 129. Integer division leaves no stripe below a
        // width of 10, and the end stays inside the image at any width.
        for (int x = width / 3; x < width / 3 + width / 10; ++x) {
            image.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    m_parts->backend.community().addPhoto(publicationId, path, bytes, "image/png");
}

// The delay is queued through the backend's fault mechanism, the same call that makes a request
// fail.
void CommunityWidgetsFixture::delayNext(const QString &path, int milliseconds)
{
    m_parts->backend.failNext(path, Fault::delay(std::chrono::milliseconds(milliseconds)));
}

// Counts from the start of the backend's log, so a test interested in one step compares the
// numbers before and after it.
int CommunityWidgetsFixture::photoRequests() const
{
    int count = 0;
    for (const LoggedRequest &request : m_parts->backend.requests()) {
        count += request.path.startsWith(u"/v1/web/"_s) ? 1 : 0;
    }
    return count;
}

// The id has to be that of the account added in the constructor, for which the backend issues the
// token.
void CommunityWidgetsFixture::signIn()
{
    m_parts->session.service().adoptSession({ .id = u"ben"_s, .email = u"ben@example.org"_s, .role = u"user"_s }, m_parts->backend.issueToken(u"ben"_s));
}

void CommunityWidgetsFixture::follow(const QString &creatorId, const QString &name, const QString &avatar)
{
    // An empty avatar is stored as no value, not as an empty string. The account comes first, so
    // the follow names a creator the backend knows.
    m_parts->backend.addAccount(
        { .id = creatorId, .email = u"c@example.org"_s, .name = name, .avatarUrl = avatar.isEmpty() ? std::nullopt : std::optional(avatar) });
    m_parts->backend.community().addFollow(u"ben"_s, creatorId);
}

int CommunityWidgetsFixture::followRequests() const
{
    int count = 0;
    for (const LoggedRequest &request : m_parts->backend.requests()) {
        // Compares the whole path and ignores the method: reading and changing follows at this
        // path both count, a longer path below it does not.
        count += request.path == u"/v1/community/me/follows"_s ? 1 : 0;
    }
    return count;
}

} // namespace bw::test

/*
 * Sets the community screens on a CommunityFeedDevice with a fake backend, a local database and a
 * clock and timers that the test moves. QML seeds the backend or the library, plants faults for
 * coming requests and sets progress values, then reads back requests, locations, banners and
 * stored rows. The state lives in Parts, made by the constructor; the QML engine joins only in
 * componentComplete(), where the web photo provider is exchanged for one over the fixture's
 * fetcher. Database and client calls block in QCoro::waitFor, so their result is there when the
 * method returns.
 */
#include "tests/qml/support/communityfixture.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/router/routetable.h"
#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/ui/widgets/recipeimage/photoproviders.h"
#include "app/ui/widgets/recipeimage/recipeimagechoice.h"
#include "app/ui/widgets/recipeimage/webphotos.h"
#include "app/utils/json.h"
#include "tests/qml/support/communitywidgetsfixture.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/fakebackend/publishroutes.h"
#include "tests/ui/screens/community/communityfeeddevice.h"
#include "tests/ui/screens/community/detail/downloadablepublication.h"
#include "tests/ui/screens/community/publish/publishlibrary.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QImage>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

// The order of the members matters: photos is built from the device's client and the cache folder,
// and widgetServices from the device and photos. They are destroyed in reverse, so what is used
// outlives its user.
struct CommunityFixture::Parts
{
    CommunityFeedDevice device;
    QTemporaryDir cacheFolder;
    WebPhotoFetcher photos { *device.client, WebPhotoCache(cacheFolder.path()) };
    community::CommunityWidgetServices widgetServices {
        { .community = device.community, .auth = device.session.service(), .photos = photos, .backendUrl = device.backend.baseUrl() }
    };
    // Null until componentComplete(), and null again if the engine is destroyed before the
    // fixture.
    QPointer<QQmlEngine> engine;
    bool holdWaits = false;
    // The update-all run a test holds the slot with.
    std::shared_ptr<community::UpdateAllControl> heldRun;
};

CommunityFixture::CommunityFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>())
{
    // QML may take ownership of a QObject without a parent that a method returns. This one is a
    // member of Parts and not a heap object of its own, so the garbage collector must not delete
    // it.
    QJSEngine::setObjectOwnership(&m_parts->widgetServices, QJSEngine::CppOwnership);
    connect(&m_parts->device.router, &Router::locationChanged, this, &CommunityFixture::locationChanged);
    connect(&m_parts->device.snackbar, &AppSnackbar::currentChanged, this, &CommunityFixture::bannerChanged);
}

CommunityFixture::~CommunityFixture()
{
    // The provider set in componentComplete() refers to the photos in Parts, so it has to be
    // replaced before Parts is destroyed. There is nothing to restore when the component was never
    // completed or the engine has already gone.
    if (m_parts->engine) {
        CommunityWidgetsFixture::restorePictures(*m_parts->engine);
    }
}

// Nothing to prepare here; the engine is looked up in componentComplete().
void CommunityFixture::classBegin()
{
}

void CommunityFixture::componentComplete()
{
    // qmlEngine() gives null for an object that was not created by QML, and without an engine
    // there is nowhere to register the photo provider.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) {
        throw std::logic_error("CommunityFixture needs the engine it is made in");
    }
    m_parts->engine = engine;
    // The id is freed first, then taken by the new provider. The engine owns the provider from
    // here on and deletes it, so the fixture keeps no pointer to it.
    engine->removeImageProvider(QString::fromLatin1(webPhotoProviderId));
    engine->addImageProvider(QString::fromLatin1(webPhotoProviderId), new WebPhotoImageProvider(m_parts->photos));
}

CommunityScreens *CommunityFixture::services() const
{
    return &m_parts->device.screens;
}

community::CommunityWidgetServices *CommunityFixture::widgetServices() const
{
    return &m_parts->widgetServices;
}

void CommunityFixture::seedCatalogue(int publications, int singleEvery, const QStringList &tags)
{
    m_parts->device.backend.community().seedCatalogue({ .publications = publications, .singleRecipeEvery = singleEvery, .tags = tags });
}

void CommunityFixture::signInAs(const QString &userId, const QString &role)
{
    m_parts->device.signInAs(userId, role);
}

void CommunityFixture::addPendingPublication(const QString &title)
{
    m_parts->device.backend.admin().addPublication({ .title = title, .publisherId = u"ana"_s });
}

QString CommunityFixture::addReport(const QString &publicationId, const QString &reporterId, const QString &reason, const QString &details)
{
    // Empty details are passed as no details at all, since QML hands over a plain string;
    // addFlag() does the same.
    return m_parts->device.backend.admin().addReport(publicationId, reporterId, reason, details.isEmpty() ? std::nullopt : std::optional(details));
}

QString CommunityFixture::addFlag(const QString &publicationId, const QString &reason, const QString &details)
{
    return m_parts->device.backend.admin().addFlag(publicationId, reason, details.isEmpty() ? std::nullopt : std::optional(details));
}

QString CommunityFixture::addAccountReport(const QString &reportedId, const QString &reporterId, const QString &reason)
{
    return m_parts->device.backend.admin().addAccountReport(reportedId, reporterId, reason);
}

QString CommunityFixture::isoTimeAgo(int seconds) const
{
    // Counts back from the device's clock, not the computer's, so it agrees with times the fixture
    // seeds. With the clock at 12:00:00 UTC, 90 seconds give a time ending in 11:58:30.000Z.
    return m_parts->device.clock.nowLocal().addSecs(-seconds).toUTC().toString(Qt::ISODateWithMs);
}

void CommunityFixture::failNext(const QString &path, int status)
{
    m_parts->device.backend.failNext(path, Fault::status(status));
}

void CommunityFixture::answerNext(const QString &path, const QString &json)
{
    // Uses the same fault mechanism as failNext(), here to put the given JSON in place of the
    // route's own answer.
    m_parts->device.backend.failNext(path, Fault::answer(FakeBackend::jsonAnswer(Json::parse(json.toStdString()))));
}

void CommunityFixture::reorderNext(const QString &path)
{
    m_parts->device.backend.failNext(path, Fault::reorder(std::chrono::seconds(5)));
}

QStringList CommunityFixture::requests(const QString &path) const
{
    QStringList targets;
    for (const LoggedRequest &request : m_parts->device.backend.requestsTo(path)) {
        // Selected by path but returned as the request target, which in HTTP also carries the
        // query, so a test can check the parameters.
        targets.append(QString::fromUtf8(request.target));
    }
    return targets;
}

void CommunityFixture::advanceTimers(int milliseconds)
{
    m_parts->device.timers.advance(std::chrono::milliseconds(milliseconds));
}

void CommunityFixture::advanceClock(int milliseconds)
{
    m_parts->device.clock.advanceMillis(milliseconds);
}

void CommunityFixture::setPreference(const QString &key, const QString &value)
{
    m_parts->device.preferences.setString(key, value);
}

QString CommunityFixture::preference(const QString &key) const
{
    // A key that was never set reads as an empty string, just like one stored empty.
    return m_parts->device.preferences.string(key).value_or(QString());
}

QStringList CommunityFixture::actions() const
{
    return m_parts->device.actions.calls;
}

QString CommunityFixture::location() const
{
    return m_parts->device.router.location();
}

void CommunityFixture::pop()
{
    m_parts->device.router.pop();
}

void CommunityFixture::fillRecipes(CommunityScreenState *state, int count)
{
    // QML can pass null for a state that is not there yet; the call then does nothing.
    if (!state) {
        return;
    }
    QList<community::CommunityRecipeFeedItem> recipes;
    recipes.reserve(count);
    for (int n = 0; n < count; ++n) {
        community::CommunityRecipeFeedItem recipe;
        recipe.id = u"big-"_s + QString::number(n);
        recipe.title = u"Recipe "_s + QString::number(n);
        // The integer division puts ten recipes in a row into one book: recipe 23 belongs to
        // "book-2", and a count of 25 makes three books, the last with five recipes.
        recipe.cookbook.id = u"book-"_s + QString::number(n / 10);
        recipe.cookbook.title = u"Book "_s + QString::number(n / 10);
        recipe.imagePath = u"photos/r"_s + QString::number(n) + u".jpg"_s;
        recipes.append(recipe);
    }
    // Goes straight into the state's list without asking the backend, and takes the place of what
    // was listed before.
    state->recipes()->replace(recipes);
}

QStringList CommunityFixture::photoRequests() const
{
    QStringList targets;
    for (const LoggedRequest &request : m_parts->device.backend.requests()) {
        // Matches a prefix, where requests() takes one path, so requests for different photos are
        // gathered in one list.
        if (request.path.startsWith(u"/v1/web/"_s)) {
            targets.append(QString::fromUtf8(request.target));
        }
    }
    return targets;
}

void CommunityFixture::addCreator(const QString &creatorId, const QString &name)
{
    // Creators made here share one e-mail address, while addAccount() derives it from the id.
    m_parts->device.backend.addAccount({ .id = creatorId, .email = u"creator@example.org"_s, .name = name });
}

bool CommunityFixture::followThroughClient(const QString &creatorId)
{
    // Follows through the app's own client and tells whether that gave a value. addFollow()
    // instead writes to the backend directly, without the client taking part.
    return QCoro::waitFor(m_parts->device.community.followCreator(creatorId)).has_value();
}

void CommunityFixture::addFollow(const QString &followerId, const QString &creatorId)
{
    m_parts->device.backend.community().addFollow(followerId, creatorId);
}

void CommunityFixture::setMemberSince(const QString &userId, const QString &since)
{
    // Takes the format that isoTimeAgo() returns; text that is not an ISO date gives an invalid
    // QDateTime.
    m_parts->device.backend.community().setMemberSince(userId, QDateTime::fromString(since, Qt::ISODateWithMs));
}

// Builds a publication from a QML map in which each key may be missing. Without them it is a
// published cookbook by "ana"; the other texts are empty and the numbers 0.
QString CommunityFixture::addPublication(const QVariantMap &publication)
{
    FakePublication added;
    added.id = publication.value(u"id"_s).toString();
    added.title = publication.value(u"title"_s).toString();
    added.description = publication.value(u"description"_s).toString();
    added.publisherId = publication.value(u"publisherId"_s, u"ana"_s).toString();
    added.status = publication.value(u"status"_s, u"published"_s).toString();
    added.kind = publication.value(u"kind"_s, u"cookbook"_s).toString();
    added.tags = publication.value(u"tags"_s).toString();
    added.imagePath = publication.value(u"imagePath"_s).toString();
    added.imageCount = publication.value(u"imageCount"_s).toInt();
    added.totalImageBytes = publication.value(u"totalImageBytes"_s).toLongLong();
    const QVariantList recipes = publication.value(u"recipes"_s).toList();
    // The count follows the recipes unless the map gives its own, so the two can differ: two
    // recipes count as 2, but with a recipeCount of 50 the publication claims 50 and still carries
    // two.
    added.recipeCount = publication.value(u"recipeCount"_s, int(recipes.size())).toInt();
    added.recipes = Json::parse(QJsonDocument::fromVariant(recipes).toJson(QJsonDocument::Compact).toStdString());
    const qint64 ago = publication.value(u"createdAgoSeconds"_s).toLongLong();
    // The age is taken from the device's clock in milliseconds: 3600 means an hour before its
    // present time, and a missing key means now.
    added.createdAt = QDateTime::fromMSecsSinceEpoch(m_parts->device.clock.nowMillis() - ago * 1000, Qt::UTC);
    // The id is taken from the backend's return value, as the map may not have given one.
    const QString id = m_parts->device.backend.community().addPublication(added);
    // The catalogue seeds published ones; another state is the moderation's doing.
    if (added.status != u"published"_s) {
        if (FakePublication *kept = m_parts->device.backend.admin().editPublication(id)) {
            kept->status = added.status;
        }
    }
    return id;
}

void CommunityFixture::useProgramActions()
{
    m_parts->device.actions.then = &m_parts->device.programActions;
}

// Takes the recipes as JSON text, where the overload with a map converts them from QML values. It
// sets no creation time, so that stays at the default of FakePublication.
void CommunityFixture::addPublication(const QString &id, const QString &title, const QString &kind, const QString &recipesJson)
{
    m_parts->device.backend.community().addPublication(
        { .id = id, .title = title, .publisherId = u"ana"_s, .status = u"published"_s, .kind = kind, .recipes = Json::parse(recipesJson.toStdString()) });
}

void CommunityFixture::addPhoto(const QString &publicationId, const QString &path)
{
    // Encodes a real JPEG in one colour, so that the image code can decode what the backend
    // serves. At 64 by 36 it has the shape 16:9.
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(QColor(0xC8, 0x6B, 0x3A));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save() writes to the device, so the buffer must be open for writing first.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    m_parts->device.backend.community().addPhoto(publicationId, path, bytes);
}

void CommunityFixture::addRating(const QString &publicationId, const QString &userId, int stars)
{
    m_parts->device.backend.community().addRating(publicationId, userId, stars);
}

void CommunityFixture::addAccount(const QString &userId, const QString &name, const QString &avatarUrl)
{
    m_parts->device.backend.addAccount(
        { .id = userId, .email = userId + u"@example.org"_s, .name = name, .avatarUrl = avatarUrl.isEmpty() ? std::nullopt : std::optional(avatarUrl) });
}

QStringList CommunityFixture::requestBodies(const QString &method, const QString &path) const
{
    QStringList bodies;
    for (const LoggedRequest &request : m_parts->device.backend.requestsTo(method.toUtf8(), path)) {
        bodies.append(QString::fromUtf8(request.body));
    }
    return bodies;
}

QStringList CommunityFixture::pageLocations() const
{
    QStringList locations;
    // Keeps the order of the router's pages; the last one is the page that currentScreen() names.
    for (const RoutePage &page : m_parts->device.router.pages()) {
        locations.append(page.location);
    }
    return locations;
}

QString CommunityFixture::publishForDownload(const QString &title, int recipeCount, bool photos, const QVariantList &links)
{
    QList<std::pair<int, int>> pairs;
    for (const QVariant &link : links) {
        const QVariantList ends = link.toList();
        // A link is a list of exactly two numbers and others are skipped: [[0, 1], [2]] leaves the
        // single pair 0 and 1.
        if (ends.size() == 2) {
            pairs.append({ ends.at(0).toInt(), ends.at(1).toInt() });
        }
    }
    return DownloadablePublication::publish(m_parts->device.backend, title, recipeCount, photos, pairs);
}

QVariant CommunityFixture::publicationDetail(const QString &publicationId)
{
    const community::PublicationFetchResult fetched = QCoro::waitFor(m_parts->device.community.fetchPublication(publicationId));
    // Without a detail the result is an invalid QVariant, which QML sees as undefined.
    return fetched.detail ? QVariant::fromValue(*fetched.detail) : QVariant();
}

void CommunityFixture::addCookbook(const QString &cookbookId, const QString &name)
{
    // waitFor() runs a nested event loop until the task is done, so signals and timers may be
    // handled before this returns. The lambda holds copies of its arguments and does not depend on
    // the caller's strings.
    QCoro::waitFor(m_parts->device.databases.database().run(
        [cookbookId, name](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = cookbookId, .name = name }); }));
}

void CommunityFixture::shareCookbook(const QString &cookbookId, bool mayAdd)
{
    m_parts->device.collaboration.share(cookbookId, mayAdd);
}

QStringList CommunityFixture::cookbookIds()
{
    return QCoro::waitFor(m_parts->device.databases.database().run([](Executor &executor) {
        QStringList ids;
        // Sorted by id, so a test can compare the list as a whole whatever the order of insertion.
        for (const ResultRow &row : executor.select(u"SELECT id FROM cookbooks ORDER BY id"_s)) {
            ids.append(row.values().first().toText());
        }
        return ids;
    }));
}

QStringList CommunityFixture::recipeTitles(const QString &cookbookId)
{
    return QCoro::waitFor(m_parts->device.databases.database().run([cookbookId](Executor &executor) {
        QStringList titles;
        // There is no condition on deleted_at, so recipes in the trash are listed too.
        for (const ResultRow &row : executor.select(u"SELECT title FROM recipes WHERE cookbook_id = ? ORDER BY title"_s, { cookbookId })) {
            titles.append(row.values().first().toText());
        }
        return titles;
    }));
}

void CommunityFixture::delayNext(const QString &path, int milliseconds)
{
    m_parts->device.backend.failNext(path, Fault::delay(std::chrono::milliseconds(milliseconds)));
}

void CommunityFixture::removeCookbook(const QString &id)
{
    QCoro::waitFor(m_parts->device.databases.database().run([id](Executor &executor) { CookbookDao(executor).deleteCookbook(id); }));
}

void CommunityFixture::addSharedCookbook(const QString &id, const QString &name, bool mayAdd)
{
    // The share is recorded before the cookbook is inserted, so that whoever reacts to the new row
    // already finds the right to add.
    m_parts->device.collaboration.share(id, mayAdd);
    addCookbook(id, name);
}

// Tells whether the watched list of cookbooks has caught up with the database. After a third
// cookbook is stored while the list still holds two, this is false. Only the numbers are compared,
// so a changed name goes unnoticed.
bool CommunityFixture::cookbooksRead() const
{
    // Held by reference and compared after the wait below, so an update that arrives during the
    // wait still counts. Before the first read there is no list, and the answer is false.
    const std::optional<QList<Cookbook>> &listed = m_parts->device.databases.allCookbooks().value();
    const qint64 stored = QCoro::waitFor(m_parts->device.databases.database().run([](Executor &executor) { return CookbookDao(executor).getCookbookCount(); }));
    return listed && listed->size() == stored;
}

QString CommunityFixture::banner() const
{
    const SnackbarBanner *current = m_parts->device.snackbar.current();
    return current ? current->message() : QString();
}

QVariantList CommunityFixture::publicationRecipes(const QString &publicationId) const
{
    const community::PublicationFetchResult fetched = QCoro::waitFor(m_parts->device.community.fetchPublication(publicationId));
    QVariantList recipes;
    // A fetch without a detail gives the same empty list as a publication without recipes.
    if (fetched.detail) {
        for (const community::CommunityRecipe &recipe : fetched.detail->recipes) {
            recipes.append(QVariant::fromValue(recipe));
        }
    }
    return recipes;
}

QString CommunityFixture::currentScreen() const
{
    const QList<RoutePage> pages = m_parts->device.router.pages();
    return pages.isEmpty() ? QString() : pages.last().screen;
}

QString CommunityFixture::bannerKind() const
{
    const SnackbarBanner *current = m_parts->device.snackbar.current();
    if (!current) {
        return {};
    }
    // Kinds with an action share the name of the plain kind. There is no default case, so a
    // compiler can warn when a new kind is left out; the return below serves values outside the
    // enum.
    switch (current->kind()) {
    case SnackbarBanner::Kind::Success:
    case SnackbarBanner::Kind::SuccessWithAction:
        return u"success"_s;
    case SnackbarBanner::Kind::Warning:
        return u"warning"_s;
    case SnackbarBanner::Kind::Error:
    case SnackbarBanner::Kind::ErrorWithAction:
        return u"error"_s;
    case SnackbarBanner::Kind::Loading:
        return u"loading"_s;
    case SnackbarBanner::Kind::Info:
        return u"info"_s;
    }
    return {};
}

QVariant CommunityFixture::recipeFromJson(const QString &json) const
{
    return QVariant::fromValue(community::CommunityRecipe::fromJson(Json::parse(json.toStdString())));
}

QVariant CommunityFixture::partialRecipe(const QString &json) const
{
    return QVariant::fromValue(CommunityRecipeRouteExtra { recipeFromJson(json), false });
}

QVariantMap CommunityFixture::routeArguments(const QString &location, const QVariant &extra) const
{
    // Matches against the standard route table without moving the router. A location that no route
    // matches gives an empty map, as does a route without arguments.
    const std::optional<RouteMatch> match = RouteTable::standard().match(location, extra);
    return match ? match->screen.arguments : QVariantMap();
}

int CommunityFixture::requestCount(const QString &method, const QString &path) const
{
    return int(m_parts->device.backend.requestsTo(method.toUtf8(), path).size());
}

void CommunityFixture::seedPublishLibrary(bool outsideLinks, bool photos, bool heicPhoto)
{
    CommunityFeedDevice &device = m_parts->device;
    PublishLibrary::seed(device.databases.database(),
        device.folders.folders().documents + u"/images"_s,
        device.clock.nowLocal(),
        { .outsideLinks = outsideLinks, .photos = photos, .heicPhoto = heicPhoto });
}

void CommunityFixture::setPublishProgress(const QVariantMap &progress)
{
    // An empty map takes the progress away altogether, which differs from a progress whose fields
    // are empty or 0.
    if (progress.isEmpty()) {
        m_parts->device.publishProgress.setValue(std::nullopt);
        return;
    }
    community::PublishProgress value;
    value.stage = progress.value(u"stage"_s).toString();
    value.done = progress.value(u"done"_s).toInt();
    value.total = progress.value(u"total"_s).toInt();
    value.waitSeconds = progress.value(u"waitSeconds"_s).toInt();
    // The message is set only when the key is there, so no message and an empty message stay
    // apart.
    if (progress.contains(u"message"_s)) {
        value.message = progress.value(u"message"_s).toString();
    }
    m_parts->device.publishProgress.setValue(value);
}

QString CommunityFixture::publishStage() const
{
    const std::optional<community::PublishProgress> &value = m_parts->device.publishProgress.value();
    return value ? value->stage : QString();
}

void CommunityFixture::refuseUploads(int status, const QString &code, int times, int retryAfterSeconds)
{
    QList<HttpHeader> headers;
    // With 0 or less no retry-after header is sent.
    if (retryAfterSeconds > 0) {
        headers.append({ "retry-after", QByteArray::number(retryAfterSeconds) });
    }
    // The user id is read at the time of this call, so the test has to sign in first.
    m_parts->device.backend.images().refuseUploads(m_parts->device.session.service().userId(), status, code, times, headers);
}

void CommunityFixture::rejectPhotosOfWidth(int width)
{
    // The photo is decoded to learn its width. Bytes that cannot be decoded give a null image of
    // width 0, so they are not rejected for a width above 0.
    m_parts->device.backend.images().rejectCommunityPhotos([width](const QByteArray &bytes) { return QImage::fromData(bytes).width() == width; });
}

void CommunityFixture::dropUploadNext(int n)
{
    // The upload path is made from the signed-in user's id and n, so this too comes after signing
    // in.
    m_parts->device.backend.publishing().dropImagePathsNext({ PublishLibrary::communityUploadPath(m_parts->device.session.service().userId(), n) });
}

void CommunityFixture::publishImmediately()
{
    m_parts->device.backend.publishing().publishImmediately();
}

void CommunityFixture::holdWaits(bool hold)
{
    m_parts->holdWaits = hold;
    // Clearing the flag is enough to let go. A wait being held sees it at its next look, within
    // about 20 milliseconds, and the function left in beforeWait passes later waits straight
    // through.
    if (!hold) {
        return;
    }
    // Looks again every few milliseconds rather than awaiting a signal of the fixture, which may be
    // gone first.
    QPointer<CommunityFixture> self(this);
    m_parts->device.beforeWait = [self](std::chrono::milliseconds) -> QCoro::Task<> {
        // self is tested first, since m_parts can no longer be reached once the fixture is gone.
        while (self && self->m_parts->holdWaits) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        }
    };
}

void CommunityFixture::releaseWaits()
{
    holdWaits(false);
}

QVariantList CommunityFixture::waitsAsked() const
{
    QVariantList seconds;
    for (const std::chrono::milliseconds wait : m_parts->device.waits) {
        // Cut down to whole seconds: a wait of 1500 milliseconds is listed as 1.
        seconds.append(int(wait.count() / 1000));
    }
    return seconds;
}

// Sets how the question about sub-recipes is answered: undefined removes the prepared answer, null
// answers with no choice, and a list answers with its ids whatever was asked.
void CommunityFixture::answerSubRecipes(const QVariant &taken)
{
    // This test must come before the one for null, because an invalid QVariant also counts as
    // null.
    if (!taken.isValid()) {
        m_parts->device.subRecipeAnswer = {};
        return;
    }
    if (taken.isNull()) {
        m_parts->device.subRecipeAnswer = [](const QStringList &) { return std::nullopt; };
        return;
    }
    const QStringList ids = taken.toStringList();
    m_parts->device.subRecipeAnswer = [ids](const QStringList &) { return std::optional(ids); };
}

int CommunityFixture::subRecipeSheetsShown() const
{
    return int(m_parts->device.subRecipesAsked.size());
}

void CommunityFixture::signOut()
{
    QCoro::waitFor(m_parts->device.session.service().signOut());
}

int CommunityFixture::uploadCount() const
{
    return int(m_parts->device.backend.requestsTo("POST", u"/v1/images/community-upload"_s).size());
}

namespace {

community::PublishProgress publishProgressFrom(const QVariantMap &map)
{
    // A missing stage becomes "preparing" here, whereas setPublishProgress() leaves it empty.
    community::PublishProgress progress {
        .stage = map.value(u"stage"_s, u"preparing"_s).toString(), .done = map.value(u"done"_s).toInt(), .total = map.value(u"total"_s).toInt()
    };
    if (map.contains(u"message"_s)) {
        progress.message = map.value(u"message"_s).toString();
    }
    progress.waitSeconds = map.value(u"waitSeconds"_s).toInt();
    return progress;
}

} // namespace

void CommunityFixture::setUpdateAllProgress(const QVariantMap &progress)
{
    // As with publishing, an empty map means no progress at all, and hasUpdateAllProgress() then
    // reads false.
    if (progress.isEmpty()) {
        m_parts->device.updateAllProgress.setValue(std::nullopt);
        return;
    }
    community::UpdateAllProgress value {
        .checking = progress.value(u"checking"_s).toBool(), .position = progress.value(u"position"_s).toInt(), .total = progress.value(u"total"_s).toInt()
    };
    if (progress.contains(u"title"_s)) {
        value.title = progress.value(u"title"_s).toString();
    }
    // The optional parts, title, publish and summary, are filled only when their keys are present,
    // so a test can build a run at any point by adding keys.
    if (progress.contains(u"publish"_s)) {
        value.publish = publishProgressFrom(progress.value(u"publish"_s).toMap());
    }
    value.stopping = progress.value(u"stopping"_s).toBool();
    if (progress.contains(u"summary"_s)) {
        const QVariantMap map = progress.value(u"summary"_s).toMap();
        community::UpdateAllSummary summary {
            .updated = map.value(u"updated"_s).toStringList(), .unchanged = map.value(u"unchanged"_s).toInt(), .noSource = map.value(u"noSource"_s).toInt()
        };
        // Failures come as maps, such as { reason: "...", title: "Soups" }, and keep their order.
        for (const QVariant &failure : map.value(u"failures"_s).toList()) {
            const QVariantMap entry = failure.toMap();
            summary.failures.append({ .reason = entry.value(u"reason"_s).toString(), .title = entry.value(u"title"_s).toString() });
        }
        summary.notRun = map.value(u"notRun"_s).toStringList();
        summary.stopped = map.value(u"stopped"_s).toBool();
        if (map.contains(u"stopReason"_s)) {
            summary.stopReason = map.value(u"stopReason"_s).toString();
        }
        // The finished summary is moved into a shared const object, so it has to be complete by
        // now; copies of the progress then share it.
        value.summary = std::make_shared<const community::UpdateAllSummary>(std::move(summary));
    }
    m_parts->device.updateAllProgress.setValue(std::move(value));
}

bool CommunityFixture::hasUpdateAllProgress() const
{
    return m_parts->device.updateAllProgress.value().has_value();
}

bool CommunityFixture::updateAllStopping() const
{
    const std::optional<community::UpdateAllProgress> &value = m_parts->device.updateAllProgress.value();
    return value && value->stopping;
}

bool CommunityFixture::holdUpdateAllRun()
{
    // A new control for each hold, so a stop asked of an earlier run does not show up. It is kept
    // after the release, and updateAllRunStopped() can still be read then.
    m_parts->heldRun = std::make_shared<community::UpdateAllControl>();
    return m_parts->device.updateAllSlot.hold(m_parts->heldRun);
}

void CommunityFixture::releaseUpdateAllRun()
{
    m_parts->device.updateAllSlot.release();
}

bool CommunityFixture::updateAllRunStopped() const
{
    // False as well when no run was ever held.
    return m_parts->heldRun && m_parts->heldRun->stopped();
}

namespace {

// A cookbook of its own recipes "<name> 1" to "<name> <count>", each with one ingredient row.
void insertOwnCookbook(CommunityFeedDevice &device, const QString &id, const QString &name, int count)
{
    const QDateTime now = device.clock.nowLocal();
    QCoro::waitFor(device.databases.database().run([id, name, count, now](Executor &executor) {
        CookbooksTable::insert(executor, { .id = id, .name = name, .createdAt = now, .updatedAt = now });
        for (int index = 1; index <= count; ++index) {
            // For the id "c1" and a count of 2 the recipes are "c1_r1" and "c1_r2", with the
            // ingredients "c1_r1_i" and "c1_r2_i". publishOwnRecipe() relies on this form.
            const QString recipeId = id + u"_r"_s + QString::number(index);
            RecipesTable::insert(
                executor, { .id = recipeId, .cookbookId = id, .title = QString(name + u' ' + QString::number(index)), .createdAt = now, .updatedAt = now });
            IngredientsTable::insert(executor, { .id = QString(recipeId + u"_i"_s), .recipeId = recipeId, .sortOrder = 0, .name = u"water"_s });
        }
    }));
}

// Publishes library recipes through the device's own pipeline and returns the publication's id.
// The condition in where must start with WHERE and hold exactly one placeholder, as a further
// condition is appended and sourceId is the only value bound.
QString publishFromLibrary(CommunityFeedDevice &device, const QString &kind, const QString &sourceId, const QString &title, const QString &where)
{
    community::PrepareRequest request;
    request.includePhotos = false;
    request.kind = kind;
    // Recipes in the trash are left out, and sorting by title fixes their order in the
    // publication.
    request.recipes = QCoro::waitFor(device.databases.database().run(
        [where, sourceId](Executor &executor) { return RecipesTable::select(executor, where + u" AND deleted_at IS NULL ORDER BY title"_s, { sourceId }); }));
    request.sourceId = sourceId;
    request.sourceName = title;
    request.title = title;
    const community::PreparedPublish prepared = QCoro::waitFor(device.pipeline.prepare(request));
    const community::PublishRunResult result
        = QCoro::waitFor(device.pipeline.run(prepared, {}, {}, std::nullopt, std::nullopt, std::make_shared<community::PublishRunToken>()));
    // A failed publish throws here, so the test stops at its setup instead of at a later check.
    // The id is tested too because it is dereferenced below.
    if (!result.success || !result.publicationId) {
        throw std::runtime_error("the fixture's publish failed: " + result.message.value_or(QString()).toStdString());
    }
    return *result.publicationId;
}

} // namespace

QString CommunityFixture::publishOwnCookbook(const QString &cookbookId, const QString &name, int count)
{
    insertOwnCookbook(m_parts->device, cookbookId, name, count);
    return publishFromLibrary(m_parts->device, u"cookbook"_s, cookbookId, name, u"WHERE cookbook_id = ?"_s);
}

QString CommunityFixture::publishOwnRecipe(const QString &cookbookId, const QString &name)
{
    insertOwnCookbook(m_parts->device, cookbookId, name, 1);
    // publishOwnRecipe("c1", "Stew") publishes the recipe "c1_r1", whose own title is "Stew 1",
    // under the title "Stew".
    return publishFromLibrary(m_parts->device, u"recipe"_s, cookbookId + u"_r1"_s, name, u"WHERE id = ?"_s);
}

void CommunityFixture::editOwnRecipe(const QString &recipeId, const QString &title)
{
    QCoro::waitFor(m_parts->device.databases.database().run([recipeId, title](Executor &executor) {
        // Writes only the title; the statement leaves updated_at as it was.
        executor.execute(u"UPDATE recipes SET title = ? WHERE id = ?"_s, { title, recipeId });
    }));
}

void CommunityFixture::addLibraryRecipe(const QString &cookbookId, const QString &id, const QString &title, int updatedSeconds, bool trashed)
{
    QCoro::waitFor(m_parts->device.databases.database().run([=](Executor &executor) {
        // The cookbook is made on first use, named after its id, so several recipes can be added
        // to one cookbook in separate calls.
        if (!CookbookDao(executor).getCookbookById(cookbookId)) {
            CookbookDao(executor).insertCookbook({ .id = cookbookId, .name = cookbookId });
        }
        // Seconds since the Unix epoch, not an age. A trashed recipe gets the same moment as its
        // time of deletion.
        const QDateTime updated = QDateTime::fromSecsSinceEpoch(updatedSeconds);
        RecipesTable::insert(executor,
            { .id = id, .cookbookId = cookbookId, .title = title, .deletedAt = trashed ? std::optional(updated) : std::nullopt, .updatedAt = updated });
    }));
}

void CommunityFixture::trashAllRecipes()
{
    // Rows already in the trash keep their time of deletion. Afterwards the condition deleted_at
    // IS NULL in publishFromLibrary() finds none of these recipes.
    QCoro::waitFor(m_parts->device.databases.database().run(
        [](Executor &executor) { executor.execute(u"UPDATE recipes SET deleted_at = 1 WHERE deleted_at IS NULL"_s); }));
}

} // namespace bw::test

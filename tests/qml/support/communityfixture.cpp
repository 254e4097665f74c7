#include "tests/qml/support/communityfixture.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/router/routetable.h"
#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/ui/widgets/recipeimage/photoproviders.h"
#include "app/ui/widgets/recipeimage/recipeimagechoice.h"
#include "app/ui/widgets/recipeimage/webphotos.h"
#include "app/utils/json.h"
#include "tests/qml/support/communitywidgetsfixture.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

struct CommunityFixture::Parts
{
    CommunityFeedDevice device;
    QTemporaryDir cacheFolder;
    WebPhotoFetcher photos { *device.client, WebPhotoCache(cacheFolder.path()) };
    community::CommunityWidgetServices widgetServices {
        { .community = device.community, .auth = device.session.service(), .photos = photos, .backendUrl = device.backend.baseUrl() }
    };
    QPointer<QQmlEngine> engine;
};

CommunityFixture::CommunityFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>())
{
    QJSEngine::setObjectOwnership(&m_parts->widgetServices, QJSEngine::CppOwnership);
    connect(&m_parts->device.router, &Router::locationChanged, this, &CommunityFixture::locationChanged);
    connect(&m_parts->device.snackbar, &AppSnackbar::currentChanged, this, &CommunityFixture::bannerChanged);
}

CommunityFixture::~CommunityFixture()
{
    if (m_parts->engine) {
        CommunityWidgetsFixture::restorePictures(*m_parts->engine);
    }
}

void CommunityFixture::classBegin()
{
}

void CommunityFixture::componentComplete()
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) {
        throw std::logic_error("CommunityFixture needs the engine it is made in");
    }
    m_parts->engine = engine;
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

void CommunityFixture::failNext(const QString &path, int status)
{
    m_parts->device.backend.failNext(path, Fault::status(status));
}

void CommunityFixture::answerNext(const QString &path, const QString &json)
{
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
    if (!state) {
        return;
    }
    QList<community::CommunityRecipeFeedItem> recipes;
    recipes.reserve(count);
    for (int n = 0; n < count; ++n) {
        community::CommunityRecipeFeedItem recipe;
        recipe.id = u"big-"_s + QString::number(n);
        recipe.title = u"Recipe "_s + QString::number(n);
        recipe.cookbook.id = u"book-"_s + QString::number(n / 10);
        recipe.cookbook.title = u"Book "_s + QString::number(n / 10);
        recipe.imagePath = u"photos/r"_s + QString::number(n) + u".jpg"_s;
        recipes.append(recipe);
    }
    state->recipes()->replace(recipes);
}

QStringList CommunityFixture::photoRequests() const
{
    QStringList targets;
    for (const LoggedRequest &request : m_parts->device.backend.requests()) {
        if (request.path.startsWith(u"/v1/web/"_s)) {
            targets.append(QString::fromUtf8(request.target));
        }
    }
    return targets;
}

void CommunityFixture::addCreator(const QString &creatorId, const QString &name)
{
    m_parts->device.backend.addAccount({ .id = creatorId, .email = u"creator@example.org"_s, .name = name });
}

bool CommunityFixture::followThroughClient(const QString &creatorId)
{
    return QCoro::waitFor(m_parts->device.community.followCreator(creatorId)).has_value();
}

void CommunityFixture::useProgramActions()
{
    m_parts->device.actions.then = &m_parts->device.programActions;
}

void CommunityFixture::addPublication(const QString &id, const QString &title, const QString &kind, const QString &recipesJson)
{
    m_parts->device.backend.community().addPublication(
        { .id = id, .title = title, .publisherId = u"ana"_s, .status = u"published"_s, .kind = kind, .recipes = Json::parse(recipesJson.toStdString()) });
}

void CommunityFixture::addPhoto(const QString &publicationId, const QString &path)
{
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(QColor(0xC8, 0x6B, 0x3A));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    m_parts->device.backend.community().addPhoto(publicationId, path, bytes);
}

void CommunityFixture::addCookbook(const QString &id, const QString &name)
{
    QCoro::waitFor(
        m_parts->device.databases.database().run([id, name](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = id, .name = name }); }));
}

void CommunityFixture::removeCookbook(const QString &id)
{
    QCoro::waitFor(m_parts->device.databases.database().run([id](Executor &executor) { CookbookDao(executor).deleteCookbook(id); }));
}

void CommunityFixture::addSharedCookbook(const QString &id, const QString &name, bool mayAdd)
{
    m_parts->device.collaboration.share(id, mayAdd);
    addCookbook(id, name);
}

bool CommunityFixture::cookbooksRead() const
{
    const std::optional<QList<Cookbook>> &listed = m_parts->device.databases.allCookbooks().value();
    const qint64 stored = QCoro::waitFor(m_parts->device.databases.database().run([](Executor &executor) { return CookbookDao(executor).getCookbookCount(); }));
    return listed && listed->size() == stored;
}

QStringList CommunityFixture::recipeTitlesIn(const QString &cookbookId) const
{
    const QList<Recipe> recipes = QCoro::waitFor(m_parts->device.databases.database().run(
        [cookbookId](Executor &executor) { return RecipesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY title"_s, { cookbookId }); }));
    QStringList titles;
    for (const Recipe &recipe : recipes) {
        titles.append(recipe.title());
    }
    return titles;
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
    const std::optional<RouteMatch> match = RouteTable::standard().match(location, extra);
    return match ? match->screen.arguments : QVariantMap();
}

int CommunityFixture::requestCount(const QString &method, const QString &path) const
{
    return int(m_parts->device.backend.requestsTo(method.toUtf8(), path).size());
}

} // namespace bw::test

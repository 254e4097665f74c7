#include "tests/qml/support/communityfixture.h"

#include "app/router/routetable.h"
#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/ui/widgets/recipeimage/photoproviders.h"
#include "app/ui/widgets/recipeimage/recipeimagechoice.h"
#include "app/ui/widgets/recipeimage/webphotos.h"
#include "app/utils/json.h"
#include "tests/qml/support/communitywidgetsfixture.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QCoro/QCoroTask>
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

QString CommunityFixture::addPublication(const QString &id, const QString &recipesJson)
{
    return m_parts->device.backend.community().addPublication(
        { .id = id, .title = id, .publisherId = u"ana"_s, .status = u"published"_s, .recipes = Json::parse(recipesJson.toStdString()) });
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

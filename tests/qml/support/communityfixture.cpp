#include "tests/qml/support/communityfixture.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/ui/widgets/recipeimage/photoproviders.h"
#include "app/ui/widgets/recipeimage/recipeimagechoice.h"
#include "app/ui/widgets/recipeimage/webphotos.h"
#include "app/utils/json.h"
#include "tests/qml/support/communitywidgetsfixture.h"
#include "tests/ui/screens/community/communityfeeddevice.h"
#include "tests/ui/screens/community/detail/downloadablepublication.h"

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

QString CommunityFixture::publishForDownload(const QString &title, int recipeCount, bool photos, const QVariantList &links)
{
    QList<std::pair<int, int>> pairs;
    for (const QVariant &link : links) {
        const QVariantList ends = link.toList();
        if (ends.size() == 2) {
            pairs.append({ ends.at(0).toInt(), ends.at(1).toInt() });
        }
    }
    return DownloadablePublication::publish(m_parts->device.backend, title, recipeCount, photos, pairs);
}

QVariant CommunityFixture::publicationDetail(const QString &publicationId)
{
    const community::PublicationFetchResult fetched = QCoro::waitFor(m_parts->device.community.fetchPublication(publicationId));
    return fetched.detail ? QVariant::fromValue(*fetched.detail) : QVariant();
}

void CommunityFixture::addCookbook(const QString &cookbookId, const QString &name)
{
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

} // namespace bw::test

#include "tests/qml/support/communityfixture.h"

#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/utils/json.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace bw::test {

struct CommunityFixture::Parts
{
    CommunityFeedDevice device;
};

CommunityFixture::CommunityFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>())
{
}

CommunityFixture::~CommunityFixture() = default;

CommunityScreens *CommunityFixture::services() const
{
    return &m_parts->device.screens;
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
        recipes.append(recipe);
    }
    state->recipes()->replace(recipes);
}

} // namespace bw::test

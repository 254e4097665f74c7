/*
 * Sets up the craving wizard over a real database in a temporary folder, with the feed, timers and
 * draw under the test's control. The services borrow the other members, so they are created last,
 * once the router stands on the wizard, and destroyed first. Recipes go into the database itself,
 * while community answers go to the feed.
 */
#include "cravingfixture.h"

#include "app/database/tables/recipes.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// An absent key gives nullopt; a key with an empty text gives an empty string.
std::optional<QString> textOf(const QVariantMap &map, const QString &key)
{
    return map.contains(key) ? std::optional(map.value(key).toString()) : std::nullopt;
}

std::optional<qint64> numberOf(const QVariantMap &map, const QString &key)
{
    return map.contains(key) ? std::optional(map.value(key).toLongLong()) : std::nullopt;
}

} // namespace

CravingFixture::CravingFixture(QObject *parent) : QObject(parent), m_database(m_folder.filePath(u"library.sqlite"_s))
{
    // The wizard is pushed over More, so that going back has a screen to return to.
    m_router.router().go(u"/more"_s);
    m_router.router().push(u"/craving"_s);
    // The draw returns 0 whatever it is given, which makes the wizard's picks repeatable.
    m_services = std::make_unique<CravingServices>(CravingServices::Dependencies {
        .database = m_database, .feed = m_feed, .router = m_router.router(), .timers = m_timers, .catalogue = m_catalogue, .draw = [](quint32) {
            return 0U;
        } });
}

CravingFixture::~CravingFixture() = default;

CravingServices *CravingFixture::services()
{
    return m_services.get();
}

AppRouter *CravingFixture::router()
{
    return &m_router;
}

void CravingFixture::addRecipe(const QVariantMap &recipe)
{
    RecipesCompanion row { .id = recipe.value(u"id"_s).toString(),
        .cookbookId = u"starter"_s,
        .title = recipe.value(u"title"_s).toString(),
        .servings = textOf(recipe, u"servings"_s),
        .prepTimeMinutes = numberOf(recipe, u"prep"_s),
        .cookTimeMinutes = numberOf(recipe, u"cook"_s),
        .courseId = textOf(recipe, u"courseId"_s) };
    // Runs an event loop until the insert ends, so the recipe is stored when the call returns to
    // QML. The lambda holds its own copy of the row.
    QCoro::waitFor(m_database.run([row](Executor &executor) { RecipesTable::insert(executor, row); }));
}

void CravingFixture::answerCommunity(const QVariantList &recipes)
{
    QList<community::CommunityRecipeFeedItem> items;
    for (const QVariant &each : recipes) {
        const QVariantMap recipe = each.toMap();
        items.append({ .id = textOf(recipe, u"id"_s),
            .title = recipe.value(u"title"_s).toString(),
            .cookbook = community::CommunityRecipeCookbookInfo { recipe.value(u"publicationId"_s).toString() } });
    }
    m_feed.answerRecipes(items);
}

void CravingFixture::advance(int milliseconds)
{
    m_timers.advance(std::chrono::milliseconds(milliseconds));
}

} // namespace bw::test

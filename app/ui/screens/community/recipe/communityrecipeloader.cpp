/*
 * Loads the recipe that a route points to by fetching its whole publication and picking one entry.
 * The route properties are only stored when set, so they should be in place before start() is
 * called. start() puts the handed-over recipe on show and then loads, while load() alone repeats
 * the fetch and leaves the shown recipe in place. The outcome is a replaced recipe, a "gone" flag
 * or a plain failure, all announced through stateChanged.
 */
#include "app/ui/screens/community/recipe/communityrecipeloader.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/router/router.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/recipesaver.h"
#include "app/ui/screens/community/communityscreens.h"

namespace bw {

namespace communityrecipe {

std::optional<int> findRoutedRecipe(const QList<community::CommunityRecipe> &recipes,
    const std::optional<QString> &recipeId,
    std::optional<int> position,
    const std::optional<QString> &knownTitle)
{
    // Without an id the known title is not tried either, and only the position can match.
    if (recipeId && !recipeId->isEmpty()) {
        if (const std::optional<int> found = community::indexOfCommunityRecipe(recipes, recipeId, knownTitle)) {
            return found;
        }
    }
    // The position comes last and is checked against the list: with 5 recipes, 0 to 4 are
    // accepted, while 5 or a negative number finds nothing.
    if (position && *position >= 0 && *position < recipes.size()) {
        return position;
    }
    return std::nullopt;
}

} // namespace communityrecipe

CommunityRecipeLoader::CommunityRecipeLoader(QObject *parent) : QObject(parent)
{
}

CommunityRecipeLoader::~CommunityRecipeLoader() = default;

void CommunityRecipeLoader::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
    // The error text is taken from the services' catalogue, so it may change along with them.
    Q_EMIT stateChanged();
}

void CommunityRecipeLoader::setPublicationId(const QString &id)
{
    m_publicationId = id;
    Q_EMIT routeChanged();
}

QVariant CommunityRecipeLoader::recipeId() const
{
    // A null pointer in the variant reaches QML as null; an empty QVariant would arrive as
    // undefined.
    return m_recipeId ? QVariant(*m_recipeId) : QVariant::fromValue(nullptr);
}

void CommunityRecipeLoader::setRecipeId(const QVariant &id)
{
    // Only a real text counts as an id. Null or a number clears it rather than being converted to
    // text.
    m_recipeId = id.typeId() == QMetaType::QString ? std::optional(id.toString()) : std::nullopt;
    Q_EMIT routeChanged();
}

QVariant CommunityRecipeLoader::position() const
{
    return m_position ? QVariant(*m_position) : QVariant::fromValue(nullptr);
}

void CommunityRecipeLoader::setPosition(const QVariant &position)
{
    bool whole = false;
    const int number = position.toInt(&whole);
    // toInt() would also convert a text such as "42", so the type is checked as well. Double is
    // accepted because JavaScript numbers can arrive as one.
    const bool numeric = position.typeId() == QMetaType::Int || position.typeId() == QMetaType::LongLong || position.typeId() == QMetaType::Double;
    m_position = numeric && whole ? std::optional(number) : std::nullopt;
    Q_EMIT routeChanged();
}

void CommunityRecipeLoader::setKnownRecipe(const QVariant &recipe)
{
    // The value is kept as given for the property's getter, while the parsed copy serves as
    // fallback recipe and as source of the title to match.
    m_knownGiven = recipe;
    m_known = CommunityScreens::recipeFrom(recipe);
    Q_EMIT routeChanged();
}

QVariant CommunityRecipeLoader::recipe() const
{
    return m_recipe ? QVariant::fromValue(*m_recipe) : QVariant::fromValue(nullptr);
}

QString CommunityRecipeLoader::errorText() const
{
    const AppLocalizations &texts = m_services ? m_services->options().catalogue.texts() : Catalogue::unconnected();
    return m_gone ? texts.communityRecipeNoLongerAvailable() : texts.communityLoadFailed();
}

void CommunityRecipeLoader::start()
{
    // Also clears an earlier recipe when none was handed over.
    m_recipe = m_known;
    Q_EMIT stateChanged();
    load();
}

void CommunityRecipeLoader::load()
{
    // The coroutine keeps running after its task object is dropped; callers learn the result from
    // stateChanged.
    [[maybe_unused]] QCoro::Task<> loading = loadNow();
}

QCoro::Task<> CommunityRecipeLoader::loadNow()
{
    if (!m_services) {
        co_return;
    }
    // The flag is true from construction, so the first load has nothing to announce; a retry after
    // a finished load does.
    if (!m_loading) {
        m_loading = true;
        Q_EMIT stateChanged();
    }
    // The page may close during the fetch, so no member may be touched after the await until this
    // has been checked.
    QPointer<CommunityRecipeLoader> guard(this);
    const community::PublicationFetchResult answer = co_await m_services->options().community.fetchPublication(m_publicationId);
    if (!guard) {
        co_return;
    }
    std::optional<int> found;
    if (answer.detail) {
        found = communityrecipe::findRoutedRecipe(answer.detail->recipes, m_recipeId, m_position, m_known ? std::optional(m_known->title) : std::nullopt);
    }
    m_loading = false;
    // Without a match the shown recipe is left alone, so the handed-over one remains visible.
    if (found) {
        m_recipe = answer.detail->recipes.at(*found);
    }
    // A publication that arrived without the wanted recipe counts as gone, just like one not
    // found. With neither an answer nor a "not found" it stays false, and errorText() reports a
    // failed load.
    m_gone = !found && (answer.notFound || answer.detail);
    Q_EMIT stateChanged();
}

void CommunityRecipeLoader::leave()
{
    if (m_services) {
        m_services->options().router.pop();
    }
}

} // namespace bw

/*
 * Turns recipes from outside into local ones, on two paths that meet in saveCommunityRecipes: one
 * fetches a publication and picks a recipe with its sub-recipes, the other reads the JSON of a
 * share. Both build a list of CommunityRecipe, choose indexes into it, make a CommunityPhotoPlan
 * for them, settle the photos and then write. Positions in that list tie links, plan and returned
 * ids together, so it must keep its order from the first step to the last.
 */
#include "app/services/community/recipesaver.h"

#include "app/services/community/communityservice.h"
#include "app/services/community/downloadwriter.h"
#include "app/services/community/photoplan.h"
#include "app/services/family/sharephoto.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

// Lives as long as the program, because objectsAt hands out its address.
const Json emptyObject = Json::object();

// The elements of a member that should be a list of objects; an element of another kind counts as an
// empty object, a member that is no list as no elements.
QList<const Json *> objectsAt(const Json &recipe, std::string_view key)
{
    // The pointers lead into the passed document, so the result holds only while that document
    // stays alive and unchanged.
    QList<const Json *> objects;
    const Json &member = memberOrNull(recipe, key);
    if (!member.is_array()) {
        return objects;
    }
    for (const Json &element : member) {
        // A bad element keeps its slot, so positions here equal positions in the document, which
        // the link error below reports.
        objects.append(element.is_object() ? &element : &emptyObject);
    }
    return objects;
}

// Used for titles and ingredient names alike: " Pie " and "pie" meet, and a blank name becomes
// empty, which both users treat as no match.
QString matchKey(const QString &name)
{
    return name.trimmed().toLower();
}

// Sent once the recipe is written, with nobody waiting: the report only counts downloads, and a
// service gone by then has nothing left to send it through.
QCoro::Task<> reportDownload(QPointer<CommunityService> service, QString recipeId)
{
    if (service) {
        co_await service->trackRecipeDownload(std::move(recipeId));
    }
}

} // namespace

std::optional<int> indexOfCommunityRecipe(const QList<CommunityRecipe> &recipes, const std::optional<QString> &recipeId, const std::optional<QString> &title)
{
    if (recipeId) {
        const auto found = std::find_if(recipes.cbegin(), recipes.cend(), [&recipeId](const CommunityRecipe &recipe) { return recipe.id == recipeId; });
        if (found != recipes.cend()) {
            return int(found - recipes.cbegin());
        }
    }
    const QString wanted = matchKey(title.value_or(QString()));
    // Without this check a blank title would pick the first recipe whose own title is blank.
    if (wanted.isEmpty()) {
        return std::nullopt;
    }
    const auto found = std::find_if(recipes.cbegin(), recipes.cend(), [&wanted](const CommunityRecipe &recipe) { return matchKey(recipe.title) == wanted; });
    return found == recipes.cend() ? std::nullopt : std::optional(int(found - recipes.cbegin()));
}

CommunityRecipeSaver::CommunityRecipeSaver(AppDatabase &database, CommunityService &service, PhotoFetcher fetchPhotos, UuidSource uuids)
    : m_database(database), m_service(&service), m_fetchPhotos(std::move(fetchPhotos)), m_uuids(std::move(uuids))
{
}

CommunityRecipeSaver::PhotoFetcher CommunityRecipeSaver::fetchingThrough(CommunityPhotoPlan::Downloader download)
{
    // The plan is taken by reference, so it must stay in place until the returned task has
    // finished.
    return [download = std::move(download)](CommunityPhotoPlan &plan) { return plan.fetch(download); };
}

QCoro::Task<CommunityRecipeSaveResult> CommunityRecipeSaver::save(
    QString cookbookId, QString publicationId, std::optional<QString> recipeId, std::optional<QString> title)
{
    // The guard is copied into the coroutine and turns null when the service dies during an await.
    // The saver's own members are still read after awaits, so the saver must outlive the task.
    const QPointer<CommunityService> service = m_service;
    if (!service) {
        co_return CommunityRecipeSaveResult {};
    }
    const PublicationFetchResult fetched = co_await service->fetchPublication(publicationId);
    if (!fetched.detail) {
        co_return CommunityRecipeSaveResult { .notFound = fetched.notFound };
    }
    // A reference into fetched, which stays in this coroutine's frame across the awaits below.
    const QList<CommunityRecipe> &recipes = fetched.detail->recipes;
    const std::optional<int> chosen = indexOfCommunityRecipe(recipes, recipeId, title);
    if (!chosen) {
        co_return CommunityRecipeSaveResult { .notFound = true };
    }

    // The set has no fixed order; sorting gives plan and write the same ascending list. Recipe 3
    // using 5 and 1 gives 1, 3, 5.
    QList<int> indexes = withSubRecipes(recipes, { *chosen }).values();
    std::sort(indexes.begin(), indexes.end());
    CommunityPhotoPlan plan = CommunityPhotoPlan::forRecipes(publicationId,
        recipes,
        indexes,
        { .urlFor = [service, publicationId](const QString &path) { return service ? service->communityImageUrl(publicationId, path) : std::nullopt; },
            .uuids = m_uuids });
    // Settles how failures are counted below: with two downloads and a fetcher the plan counts
    // them, with two and no fetcher the answer is 2, and with none planned the plan counts either
    // way.
    const bool downloads = !plan.downloads().isEmpty();
    if (downloads && m_fetchPhotos) {
        co_await m_fetchPhotos(plan);
    } else if (!downloads) {
        // Nothing to download, so the fetcher is not asked; the plan's own fetch still counts the
        // photos whose path has no address as failed.
        co_await plan.fetch({});
    }
    // Without a fetcher nothing planned came: those photos count as failed.
    const int failed = m_fetchPhotos || !downloads ? plan.failed() : int(plan.downloads().size());

    const std::optional<QString> communityId = recipes.at(*chosen).id;
    // The plan is moved away here, so its failures have to be counted before this line.
    QCoro::Task<QHash<int, QString>> write = saveCommunityRecipes(m_database, std::move(cookbookId), indexes, std::move(plan), recipes, m_uuids);
    const QHash<int, QString> ids = co_await std::move(write);

    if (communityId && !communityId->isEmpty()) {
        // Dropping the task leaves the report running on its own.
        [[maybe_unused]] QCoro::Task<> report = reportDownload(service, *communityId);
    }
    co_return CommunityRecipeSaveResult { .recipeId = ids.value(*chosen), .failedPhotos = failed, .notFound = false };
}

// Collects the recipe objects, converts them while noting positions by id, then turns links into
// index pairs. For a recipe "a" with linkedRecipes "b" and a link to "c" on its second ingredient,
// the answer is a, b, c and the added link joins ingredient 1 to recipe 2.
QList<CommunityRecipe> sharedRecipeAsCommunity(const Json &recipe, const QList<Json> &otherRecipes)
{
    CommunityRecipe main = CommunityRecipe::fromJson(recipe);
    const Json &mainId = memberOrNull(recipe, "id");

    QList<const Json *> linkedObjects = objectsAt(recipe, "linkedRecipes");
    QList<Json> seen;
    for (const Json *linked : std::as_const(linkedObjects)) {
        // Ids are compared as JSON values, so ids that are not texts are told apart too. A missing
        // id is stored as null, which does no harm since a null subId is skipped first.
        seen.append(memberOrNull(*linked, "id"));
    }
    const QList<const Json *> links = objectsAt(recipe, "links");
    for (const Json *link : links) {
        const Json &subId = memberOrNull(*link, "subId");
        if (subId.is_null() || subId == mainId || seen.contains(subId)) {
            continue;
        }
        const auto other = std::find_if(otherRecipes.cbegin(), otherRecipes.cend(), [&subId](const Json &candidate) {
            return candidate.is_object() && memberOrNull(candidate, "id") == subId;
        });
        if (other != otherRecipes.cend()) {
            // Points into otherRecipes, which is not changed here. The loop runs over links, so
            // growing linkedObjects does not disturb it.
            linkedObjects.append(&*other);
            seen.append(subId);
        }
    }

    QList<CommunityRecipe> answer { main };
    QHash<QString, int> positions;
    for (const Json *linked : std::as_const(linkedObjects)) {
        answer.append(CommunityRecipe::fromJson(*linked));
        // Position 0 is the main recipe, so linked ones start at 1. The first of several equal ids
        // keeps its position, and only text ids can be reached by a link.
        if (const Json &id = memberOrNull(*linked, "id"); id.is_string() && !positions.contains(toQString(id))) {
            positions.insert(toQString(id), int(answer.size() - 1));
        }
    }

    QList<CommunityRecipeLink> extra;
    for (qsizetype i = 0; i < links.size(); ++i) {
        const Json &nameValue = memberOrNull(*links.at(i), "ingredientName");
        // Checked before the link can be skipped, so a name of the wrong kind raises even when its
        // subId leads nowhere.
        if (!nameValue.is_null() && !nameValue.is_string()) {
            throw CommunityReadError(u"recipe.links[%1].ingredientName is not a text"_s.arg(i).toStdString());
        }
        const QString name = matchKey(toQString(nameValue));
        const Json &subId = memberOrNull(*links.at(i), "subId");
        const auto position = subId.is_string() ? positions.constFind(toQString(subId)) : positions.cend();
        if (name.isEmpty() || position == positions.cend()) {
            continue;
        }
        // With two ingredient lines of the same name, the link goes to the first.
        const auto ingredient = std::find_if(
            main.ingredients.cbegin(), main.ingredients.cend(), [&name](const CommunityIngredient &line) { return matchKey(line.name) == name; });
        if (ingredient == main.ingredients.cend()) {
            continue;
        }
        extra.append({ .ingredientIndex = int(ingredient - main.ingredients.cbegin()), .linkedRecipeIndex = *position, .scale = 1.0 });
    }
    // answer holds a copy of main, so the changes must be made on that copy; links already read
    // from the recipe stay in front.
    CommunityRecipe &first = answer.first();
    first.recipeLinks += extra;
    first.cookCount = 0;
    return answer;
}

QCoro::Task<SharedRecipeSaved> saveSharedRecipe(
    AppDatabase &database, SharedRecipePhotos photos, Json recipe, QList<Json> shownRecipes, QString cookbookId, QString code)
{
    // Raises before anything is fetched or written when the recipe cannot be read.
    QList<CommunityRecipe> recipes = sharedRecipeAsCommunity(recipe, shownRecipes);
    // Everything in the list is saved, so the selection is simply each position: three recipes
    // give 0, 1, 2.
    QList<int> indexes;
    for (int i = 0; i < recipes.size(); ++i) {
        indexes.append(i);
    }
    // Copied so that the plan's lambda owns the function instead of referring to photos.
    const auto address = photos.address;
    CommunityPhotoPlan plan = CommunityPhotoPlan::forRecipes(code,
        recipes,
        indexes,
        { .filePrefix = u"shared_"_s + family::shareCodeForFileName(code), .onDevice = {}, .urlFor = [address](const QString &path) -> std::optional<QString> {
             const std::optional<QUrl> url = address ? address(path) : std::nullopt;
             return url ? std::optional(url->toString(QUrl::FullyEncoded)) : std::nullopt;
         } });
    if (!plan.downloads().isEmpty() && photos.download) {
        QCoro::Task<void> fetch = plan.fetch(photos.download);
        co_await std::move(fetch);
    }
    // Without a downloader no fetch has run, so each planned download counts as failed. Read
    // before the plan is moved.
    const int failed = photos.download ? plan.failed() : int(plan.downloads().size());
    QCoro::Task<QHash<int, QString>> write = saveCommunityRecipes(database, std::move(cookbookId), indexes, std::move(plan), std::move(recipes));
    QHash<int, QString> ids = co_await std::move(write);
    // Position 0 is the share's own recipe, which sharedRecipeAsCommunity puts first.
    const QString chosen = ids.value(0);
    co_return SharedRecipeSaved { .recipeId = chosen, .recipeIds = std::move(ids), .failedPhotos = failed };
}

} // namespace bw::community

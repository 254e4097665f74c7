#include "app/data/categorydata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/executor.h"
#include "app/services/community/publish/publishpipeline.h"
#include "app/services/imageservice/photoreference.h"
#include "app/services/sharesnapshot/sharesnapshotbuilder.h"
#include "app/utils/json.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

constexpr qsizetype maxTags = 5;

QStringList firstTags(QStringList tags)
{
    if (tags.size() > maxTags) {
        tags.resize(maxTags);
    }
    return tags;
}

Json tagArray(const QStringList &texts)
{
    Json array = Json::array();
    for (const QString &text : texts) {
        array.push_back(jsonString(text));
    }
    return array;
}

// The photos to upload and the titles that use each, in the order first met.
class PhotoTracker
{
public:
    PhotoTracker(bool includePhotos, PreparedPublish &prepared) : m_includePhotos(includePhotos), m_prepared(prepared)
    {
    }

    void track(const std::optional<QString> &photo, const QString &title)
    {
        if (!m_includePhotos || !photo || photo->isEmpty()) {
            return;
        }
        auto entry = m_prepared.photoRecipes.find(*photo);
        if (entry == m_prepared.photoRecipes.end()) {
            m_prepared.photos.append(*photo);
            entry = m_prepared.photoRecipes.insert(*photo, {});
        }
        if (!entry->contains(title)) {
            entry->append(title);
        }
    }

private:
    bool m_includePhotos;
    PreparedPublish &m_prepared;
};

// A recipe without tags is tagged by its course and category: a built-in one by its English name, a
// user's own (whose ids hold "_") not at all.
QStringList tagsFromCourseAndCategory(const Recipe &recipe)
{
    QStringList tags;
    const QString course = recipe.courseId().value_or(QString());
    if (!course.isEmpty()) {
        const std::optional<Course> builtIn = CourseData::getById(course);
        const QString text = builtIn ? builtIn->name.toString() : course;
        if (!text.contains(u'_')) {
            tags.append(text.toLower());
        }
    }
    const QString category = recipe.categoryId().value_or(QString());
    if (!category.isEmpty() && category != course) {
        const std::optional<BuiltInCategory> builtIn = CategoryData::getById(category);
        const QString text = (builtIn ? builtIn->name.toString() : category).toLower();
        if (!text.contains(u'_') && !tags.contains(text)) {
            tags.append(text);
        }
    }
    return tags;
}

// The publication's tags when the caller gave none: the recipes' most used, ties in the order met.
QStringList mostUsedTags(const QList<QStringList> &recipeTags)
{
    QStringList order;
    QHash<QString, int> counts;
    for (const QStringList &tags : recipeTags) {
        for (const QString &tag : tags) {
            const QString text = tag.trimmed().toLower();
            if (text.isEmpty()) {
                continue;
            }
            if (!counts.contains(text)) {
                order.append(text);
            }
            ++counts[text];
        }
    }
    std::stable_sort(order.begin(), order.end(), [&counts](const QString &a, const QString &b) { return counts.value(a) > counts.value(b); });
    return firstTags(order);
}

PreparedPublish prepareIn(Executor &executor, const PrepareRequest &request, const PhotoFileExaminer &examineFile)
{
    RecipeDao recipeDao(executor);
    TagsDao tagsDao(executor);
    const bool singleRecipe = request.kind == u"recipe";

    PreparedPublish prepared;
    prepared.title = request.title;
    prepared.kind = request.kind;
    prepared.sourceId = request.sourceId;
    prepared.sourceName = singleRecipe ? std::nullopt : request.sourceName;
    prepared.includePhotos = request.includePhotos;
    prepared.includeNotes = request.includeNotes;
    prepared.offeredSubRecipeIds = request.offeredSubRecipeIds;
    prepared.includedSubRecipeIds = request.includedSubRecipeIds;

    const std::optional<QString> cookbookCover
        = singleRecipe ? std::nullopt : CommunityPublishPipeline::photoToSend(request.coverImagePath, request.coverServerPath);
    PhotoTracker tracker(request.includePhotos, prepared);
    tracker.track(cookbookCover, request.title);

    // A recipe listed twice is linked to at its last place.
    QHash<QString, qsizetype> positions;
    for (qsizetype i = 0; i < request.recipes.size(); ++i) {
        positions.insert(request.recipes.at(i).id(), i);
    }

    QList<QStringList> recipeTags;
    std::optional<QString> firstRecipePhoto;
    for (const Recipe &recipe : request.recipes) {
        const QList<Ingredient> ingredients = recipeDao.getIngredientsForRecipe(recipe.id());
        const QList<Step> steps = recipeDao.getStepsForRecipe(recipe.id());
        QStringList tags;
        for (const Tag &tag : tagsDao.getTagsForRecipe(recipe.id())) {
            tags.append(tag.name());
        }

        const std::optional<QString> photo = CommunityPublishPipeline::photoToSend(recipe.imagePath(), recipe.imageServerPath());
        if (recipeTags.isEmpty()) {
            firstRecipePhoto = photo;
        }
        tracker.track(photo, recipe.title());
        Json stepArray = Json::array();
        for (const Step &step : steps) {
            const std::optional<QString> stepPhoto = CommunityPublishPipeline::photoToSend(step.imagePath(), step.imageServerPath());
            tracker.track(stepPhoto, recipe.title());
            stepArray.push_back(Json { { "sortOrder", step.sortOrder() },
                { "instruction", jsonString(step.instruction()) },
                { "durationMinutes", jsonInteger(step.durationMinutes()) },
                { "notes", jsonText(step.notes()) },
                { "imagePath", jsonText(stepPhoto) } });
        }

        // Links travel by position, so only those to a recipe of the same publication.
        const IngredientLinksMap links = recipeDao.getIngredientLinksMap(recipe.id());
        Json linkArray = Json::array();
        Json ingredientArray = Json::array();
        for (qsizetype i = 0; i < ingredients.size(); ++i) {
            const Ingredient &ingredient = ingredients.at(i);
            ingredientArray.push_back(Json { { "sortOrder", ingredient.sortOrder() },
                { "amount", jsonText(ingredient.amount()) },
                { "unit", jsonText(ingredient.unit()) },
                { "name", jsonString(ingredient.name()) },
                { "notes", jsonText(ingredient.notes()) } });
            for (const RecipeLinkInfo &link : links.value(ingredient.id())) {
                const auto position = positions.constFind(link.recipe.id());
                if (position != positions.cend()) {
                    linkArray.push_back(Json { { "ingredientIndex", i }, { "linkedRecipeIndex", *position }, { "scale", link.scale } });
                }
            }
        }

        if (tags.isEmpty()) {
            tags = tagsFromCourseAndCategory(recipe);
        }
        Json object { { "title", jsonString(recipe.title()) },
            { "description", jsonText(recipe.description()) },
            { "servings", jsonText(recipe.servings()) },
            { "prepTimeMinutes", jsonInteger(recipe.prepTimeMinutes()) },
            { "cookTimeMinutes", jsonInteger(recipe.cookTimeMinutes()) },
            { "sourceUrl", jsonText(recipe.sourceUrl()) },
            { "imagePath", jsonText(photo) },
            { "categoryId", jsonText(recipe.categoryId()) },
            { "courseId", jsonText(recipe.courseId()) },
            { "notes", request.includeNotes ? jsonText(recipe.notes()) : Json() },
            { "nutritionJson", jsonText(recipe.nutritionJson()) },
            { "ingredients", std::move(ingredientArray) },
            { "steps", std::move(stepArray) },
            { "tags", tagArray(firstTags(tags)) } };
        if (!linkArray.empty()) {
            object["recipeLinks"] = std::move(linkArray);
        }
        prepared.recipes.append(std::move(object));
        recipeTags.append(std::move(tags));
    }

    prepared.tags = firstTags(request.tags.isEmpty() ? mostUsedTags(recipeTags) : request.tags);
    if (!prepared.tags.isEmpty()) {
        prepared.tagsText = prepared.tags.join(u',');
    }
    if (request.description) {
        const QString description = request.description->trimmed();
        if (!description.isEmpty()) {
            prepared.description = description;
        }
    }
    prepared.cover = singleRecipe ? firstRecipePhoto : cookbookCover;
    prepared.contentHash = CommunityPublishPipeline::fingerprint(cookbookCover, request.includePhotos, prepared.recipes, examineFile);
    return prepared;
}

QString lastPathSegment(const QString &reference)
{
    return reference.mid(reference.lastIndexOf(u'/') + 1);
}

// The tokens of one hash computation: each reference is examined once, however often it is used.
class PhotoTokens
{
public:
    PhotoTokens(bool includePhotos, const PhotoFileExaminer &examineFile) : m_includePhotos(includePhotos), m_examineFile(examineFile)
    {
    }

    Json token(const Json &reference)
    {
        if (!m_includePhotos || !reference.is_string()) {
            return Json();
        }
        const QString text = toQString(reference);
        if (text.isEmpty()) {
            return Json();
        }
        const auto cached = m_tokens.constFind(text);
        if (cached != m_tokens.cend()) {
            return *cached;
        }
        Json made = jsonString(tokenOf(text));
        m_tokens.insert(text, made);
        return made;
    }

private:
    QString tokenOf(const QString &reference) const
    {
        if (images::isServerPath(reference)) {
            return u"server:"_s + reference;
        }
        // A web address is never a file here.
        if (!reference.startsWith(u"http://") && !reference.startsWith(u"https://")) {
            if (const std::optional<PhotoFileFacts> facts = m_examineFile(reference)) {
                return u"file:"_s % lastPathSegment(reference) % u'|' % QString::number(facts->length) % u'|' % QString::number(facts->modifiedMs);
            }
        }
        return u"missing:"_s + lastPathSegment(reference);
    }

    bool m_includePhotos;
    const PhotoFileExaminer &m_examineFile;
    QHash<QString, Json> m_tokens;
};

void replaceImagePath(Json &object, PhotoTokens &tokens)
{
    object["imagePath"] = tokens.token(memberOrNull(object, "imagePath"));
}

} // namespace

CommunityPublishPipeline::CommunityPublishPipeline(Dependencies deps) : m_deps(std::move(deps))
{
}

QCoro::Task<PreparedPublish> CommunityPublishPipeline::prepare(PrepareRequest request)
{
    PhotoFileExaminer examineFile = m_deps.examineFile ? m_deps.examineFile : PhotoFileExaminer(&CommunityPublishPipeline::examinePhotoFile);
    // One job reads every row and examines every photo: a cookbook of any size is one round trip, and
    // the files are looked at away from the UI thread.
    QCoro::Task<PreparedPublish> preparing = m_deps.database.run(
        [request = std::move(request), examineFile = std::move(examineFile)](Executor &executor) { return prepareIn(executor, request, examineFile); });
    co_return co_await std::move(preparing);
}

QCoro::Task<QStringList> CommunityPublishPipeline::externalSubRecipeIds(QList<Recipe> recipes)
{
    QCoro::Task<QStringList> finding = m_deps.database.run([recipes = std::move(recipes)](Executor &executor) {
        RecipeDao recipeDao(executor);
        QSet<QString> given;
        for (const Recipe &recipe : recipes) {
            given.insert(recipe.id());
        }
        QStringList outside;
        QSet<QString> met;
        for (const Recipe &recipe : recipes) {
            for (const Recipe &linked : recipeDao.getLinkedRecipes(recipe.id())) {
                if (!given.contains(linked.id()) && !met.contains(linked.id())) {
                    met.insert(linked.id());
                    outside.append(linked.id());
                }
            }
        }
        return outside;
    });
    co_return co_await std::move(finding);
}

QString CommunityPublishPipeline::fingerprint(const std::optional<QString> &cover, bool includePhotos, const QList<Json> &recipes)
{
    return fingerprint(cover, includePhotos, recipes, PhotoFileExaminer(&CommunityPublishPipeline::examinePhotoFile));
}

QString CommunityPublishPipeline::fingerprint(
    const std::optional<QString> &cover, bool includePhotos, const QList<Json> &recipes, const PhotoFileExaminer &examineFile)
{
    PhotoTokens tokens(includePhotos, examineFile);
    Json hashed = Json::array();
    for (const Json &recipe : recipes) {
        Json copy = recipe;
        if (const auto steps = copy.find("steps"); steps != copy.end() && steps->is_array()) {
            for (Json &step : *steps) {
                if (step.is_object()) {
                    replaceImagePath(step, tokens);
                }
            }
        }
        if (copy.is_object()) {
            replaceImagePath(copy, tokens);
        }
        hashed.push_back(std::move(copy));
    }
    const Json document { { "v", 1 }, { "cover", tokens.token(cover ? jsonString(*cover) : Json()) }, { "recipes", std::move(hashed) } };
    return QString::fromLatin1(QCryptographicHash::hash(toJsonBytes(document), QCryptographicHash::Sha256).toHex());
}

std::optional<PhotoFileFacts> CommunityPublishPipeline::examinePhotoFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        return std::nullopt;
    }
    const QDateTime modified = info.fileTime(QFileDevice::FileModificationTime);
    if (!modified.isValid()) {
        return std::nullopt;
    }
    return PhotoFileFacts { .length = info.size(), .modifiedMs = modified.toMSecsSinceEpoch() };
}

std::optional<QString> CommunityPublishPipeline::photoToSend(const std::optional<QString> &imagePath, const std::optional<QString> &serverPath)
{
    return family::photoToSend(imagePath, serverPath);
}

} // namespace bw::community

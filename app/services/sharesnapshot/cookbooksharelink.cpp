#include "app/services/sharesnapshot/cookbooksharelink.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/executor.h"
#include "app/services/imageservice/photoreference.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::family {

namespace {

Json textOrNull(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json();
}

Json numberOrNull(const std::optional<qint64> &number)
{
    return number ? Json(*number) : Json();
}

// The copy with every photo place still null, and where each photo goes.
struct Draft
{
    Json snapshot;
    // JSON pointer of the "imagePath" to fill, and the photo that fills it, in the order registered.
    QList<std::pair<std::string, QString>> wanted;
    // The distinct photos, in the order first registered.
    QStringList sources;

    void want(std::string pointer, const std::optional<QString> &source)
    {
        if (!source || source->isEmpty()) {
            return;
        }
        wanted.append({ std::move(pointer), *source });
        if (!sources.contains(*source)) {
            sources.append(*source);
        }
    }
};

Draft draftOf(Executor &executor, const Cookbook &cookbook)
{
    RecipeDao recipes(executor);
    TagsDao tags(executor);
    Draft draft;
    const QList<Recipe> rows = recipes.getRecipesForCookbook(cookbook.id());
    QSet<QString> ids;
    for (const Recipe &recipe : rows) {
        ids.insert(recipe.id());
    }
    Json recipeArray = Json::array();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const Recipe &recipe = rows.at(r);
        const std::string at = "/recipes/" + std::to_string(r);
        const QList<Ingredient> ingredients = recipes.getIngredientsForRecipe(recipe.id());
        const QList<Step> steps = recipes.getStepsForRecipe(recipe.id());
        Json tagNames = Json::array();
        for (const Tag &tag : tags.getTagsForRecipe(recipe.id())) {
            tagNames.push_back(jsonString(tag.name()));
        }
        Json ingredientArray = Json::array();
        QHash<QString, QString> ingredientNames;
        for (const Ingredient &ingredient : ingredients) {
            ingredientNames.insert(ingredient.id(), ingredient.name());
            ingredientArray.push_back(Json { { "sortOrder", ingredient.sortOrder() },
                { "amount", textOrNull(ingredient.amount()) },
                { "unit", textOrNull(ingredient.unit()) },
                { "name", jsonString(ingredient.name()) },
                { "notes", textOrNull(ingredient.notes()) } });
        }
        Json stepArray = Json::array();
        for (const Step &step : steps) {
            stepArray.push_back(Json { { "sortOrder", step.sortOrder() },
                { "instruction", jsonString(step.instruction()) },
                { "durationMinutes", numberOrNull(step.durationMinutes()) },
                { "notes", textOrNull(step.notes()) },
                { "imagePath", Json() } });
        }
        Json object { { "id", jsonString(recipe.id()) },
            { "title", jsonString(recipe.title()) },
            { "description", textOrNull(recipe.description()) },
            { "servings", textOrNull(recipe.servings()) },
            { "prepTimeMinutes", numberOrNull(recipe.prepTimeMinutes()) },
            { "cookTimeMinutes", numberOrNull(recipe.cookTimeMinutes()) },
            { "sourceUrl", textOrNull(recipe.sourceUrl()) },
            { "imagePath", Json() },
            { "courseId", textOrNull(recipe.courseId()) },
            { "categoryId", textOrNull(recipe.categoryId()) },
            { "rating", numberOrNull(recipe.rating()) },
            { "notes", textOrNull(recipe.notes()) },
            { "nutritionJson", textOrNull(recipe.nutritionJson()) },
            { "tags", std::move(tagNames) },
            { "ingredients", std::move(ingredientArray) },
            { "steps", std::move(stepArray) } };
        // Only links to recipes that travel in the same copy.
        Json links = Json::array();
        const IngredientLinksMap linkMap = recipes.getIngredientLinksMap(recipe.id());
        for (const QString &ingredientId : linkMap.ingredientIds()) {
            for (const RecipeLinkInfo &link : linkMap.value(ingredientId)) {
                if (!ids.contains(link.recipe.id())) {
                    continue;
                }
                const auto name = ingredientNames.constFind(ingredientId);
                links.push_back(Json { { "ingredientName", name == ingredientNames.cend() ? Json() : jsonString(*name) },
                    { "title", jsonString(link.recipe.title()) },
                    { "subId", jsonString(link.recipe.id()) } });
            }
        }
        if (!links.empty()) {
            object["links"] = std::move(links);
        }
        recipeArray.push_back(std::move(object));
        draft.want(at + "/imagePath", photoToSend(recipe.imagePath(), recipe.imageServerPath()));
        for (qsizetype s = 0; s < steps.size(); ++s) {
            draft.want(at + "/steps/" + std::to_string(s) + "/imagePath", photoToSend(steps.at(s).imagePath(), steps.at(s).imageServerPath()));
        }
    }
    draft.snapshot = Json { { "cookbook",
                                Json { { "id", jsonString(cookbook.id()) },
                                    { "name", jsonString(cookbook.name()) },
                                    { "description", textOrNull(cookbook.description()) },
                                    { "imagePath", Json() } } },
        { "recipes", std::move(recipeArray) } };
    // The cover is the last photo registered.
    draft.want("/cookbook/imagePath", photoToSend(cookbook.imagePath(), cookbook.imageServerPath()));
    return draft;
}

// What the upload workers share: the cursor, the results, and who is still at work.
class UploadRound : public QObject
{
    Q_OBJECT

public:
    QStringList sources;
    qsizetype cursor = 0;
    int working = 0;
    QHash<QString, QString> uploaded;
    qint64 deadline = 0;

    [[nodiscard]] qint64 left() const
    {
        return deadline - QDateTime::currentMSecsSinceEpoch();
    }

Q_SIGNALS:
    void workerStopped();
};

QCoro::Task<std::optional<QString>> uploadOne(SnapshotPhotos photos, QString source)
{
    QString local = source;
    if (images::isRemotePhoto(source)) {
        QCoro::Task<std::optional<QString>> copying = photos.localCopy(source);
        const std::optional<QString> copy = co_await std::move(copying);
        if (!copy) {
            co_return std::nullopt;
        }
        local = *copy;
    }
    QCoro::Task<std::optional<QString>> uploading = photos.upload(local);
    co_return co_await std::move(uploading);
}

// One worker: takes the next photo while time is left; an upload not done by the deadline ends the
// worker for good, and what it yields later is not used.
QCoro::Task<> uploadWorker(std::shared_ptr<UploadRound> round, SnapshotPhotos photos)
{
    while (round->cursor < round->sources.size() && round->left() > 0) {
        const QString source = round->sources.at(round->cursor++);
        auto done = std::make_shared<std::optional<QString>>();
        auto finished = std::make_shared<bool>(false);
        auto signal = std::make_shared<UploadRound>();
        // The upload runs on by itself; this worker waits for it only until the deadline.
        [](SnapshotPhotos photos,
            QString source,
            std::shared_ptr<std::optional<QString>> done,
            std::shared_ptr<bool> finished,
            std::shared_ptr<UploadRound> signal) -> QCoro::Task<> {
            try {
                QCoro::Task<std::optional<QString>> one = uploadOne(std::move(photos), source);
                *done = co_await std::move(one);
            } catch (...) {
                diag(u"Share", u"photo skipped: "_s + source);
            }
            *finished = true;
            Q_EMIT signal->workerStopped();
        }(photos, source, done, finished, signal);
        if (!*finished) {
            const qint64 left = round->left();
            if (left > 0) {
                auto waiting = qCoro(signal.get(), &UploadRound::workerStopped, std::chrono::milliseconds(left));
                co_await std::move(waiting);
            }
        }
        if (!*finished) {
            break;
        }
        if (*done) {
            round->uploaded.insert(source, **done);
        }
    }
    --round->working;
    Q_EMIT round->workerStopped();
}

QCoro::Task<QHash<QString, QString>> uploadAll(QStringList sources, SnapshotPhotos photos)
{
    if (sources.isEmpty() || !photos.upload || !photos.localCopy) {
        co_return {};
    }
    auto round = std::make_shared<UploadRound>();
    round->sources = std::move(sources);
    round->deadline = QDateTime::currentMSecsSinceEpoch() + photos.deadline.count();
    const int workers = int(std::min<qsizetype>(3, round->sources.size()));
    round->working = workers;
    for (int i = 0; i < workers; ++i) {
        uploadWorker(round, photos);
    }
    while (round->working > 0) {
        auto waiting = qCoro(round.get(), &UploadRound::workerStopped, std::chrono::milliseconds(std::max<qint64>(1, round->left() + 50)));
        co_await std::move(waiting);
    }
    co_return round->uploaded;
}

} // namespace

std::optional<QString> photoToSend(const std::optional<QString> &imagePath, const std::optional<QString> &serverPath)
{
    if (imagePath && !imagePath->isEmpty()) {
        if (images::isRemotePhoto(*imagePath)) {
            return imagePath;
        }
        if (!imagePath->startsWith(u"http") && QFileInfo(*imagePath).isFile()) {
            return imagePath;
        }
    }
    if (serverPath && images::isServerPath(*serverPath)) {
        return serverPath;
    }
    return std::nullopt;
}

QCoro::Task<CookbookShareLinkResult> createCookbookShareLink(
    AppDatabase &database, Cookbook cookbook, FamilyService &family, SnapshotPhotos photos, std::chrono::milliseconds timeout)
{
    QCoro::Task<Draft> drafting = database.run([cookbook](Executor &executor) { return draftOf(executor, cookbook); });
    Draft draft = co_await std::move(drafting);
    const qsizetype size = toJsonText(draft.snapshot).size() + 64 * draft.wanted.size();
    if (size > snapshotSizeCap) {
        co_return CookbookShareLinkResult { .tooLarge = true };
    }
    QCoro::Task<QHash<QString, QString>> uploading = uploadAll(draft.sources, photos);
    const QHash<QString, QString> uploaded = co_await std::move(uploading);
    int received = 0;
    for (const auto &[pointer, source] : std::as_const(draft.wanted)) {
        const auto path = uploaded.constFind(source);
        if (path != uploaded.cend()) {
            draft.snapshot[Json::json_pointer(pointer)] = jsonString(*path);
            ++received;
        }
    }
    const int leftOut = int(draft.wanted.size()) - received;
    QCoro::Task<std::optional<ShareLinkInfo>> creating = family.createShareLink(cookbookResource.toString(), cookbook.id(), std::move(draft.snapshot), timeout);
    std::optional<ShareLinkInfo> link = co_await std::move(creating);
    if (!link) {
        diag(u"Share", u"cookbook link failed: the link was not created"_s);
    }
    co_return CookbookShareLinkResult { .link = std::move(link), .photosLeftOut = leftOut };
}

// INTERFACE STUB: the recipe's snapshot is built on the snapshot helper's branch.
QCoro::Task<RecipeShareLinkResult> createRecipeShareLink(AppDatabase &, QString, FamilyService &, SnapshotPhotos, std::chrono::milliseconds)
{
    co_return RecipeShareLinkResult {};
}

} // namespace bw::family

#include "cookbooksharelink.moc"

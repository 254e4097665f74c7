/*
 * Builds a JSON copy of a recipe or cookbook in two phases and fills in its photos. First, one
 * database job reads the rows into a Draft, where each photo place is null and is noted as a JSON
 * pointer together with the photo it wants. Then withPhotos checks the size, hands the distinct
 * photos to uploadAll and writes the server paths it gets back through those pointers. Up to three
 * workers share one UploadRound, taking photos from a common cursor until the deadline. A photo
 * that fails or comes too late leaves its places null and is counted, so it does not fail the
 * copy.
 */
#include "app/services/sharesnapshot/sharesnapshotbuilder.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/executor.h"
#include "app/services/imageservice/photoreference.h"
#include "app/utils/diagnostics.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::family {

namespace {

// Counts distinct linked recipes, not links: with eight linked recipes the last two are left out,
// and so are the links that point to them.
constexpr qsizetype maxLinkedRecipes = 6;
// Stands in for the path that will replace a null, since the size is checked before the paths are
// known: ten places add 640 units.
constexpr qsizetype unitsPerPhotoPlace = 64;

// An absent value becomes JSON null instead of dropping the key, so the objects built here have
// the same keys whatever the row holds.
Json textOrNull(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json();
}

Json numberOrNull(const std::optional<qint64> &number)
{
    return number ? Json(*number) : Json();
}

// Expects a file path that is already canonical; the folder is resolved here so that both sides
// are compared without links. The added slash keeps a sibling out: with the root "/data/docs",
// "/data/docs2/a.jpg" does not match.
bool isInside(const QString &canonicalFile, const QString &folder)
{
    if (folder.isEmpty()) {
        return false;
    }
    // The canonical path is empty when the folder does not exist. Without the check below, the
    // prefix would then be just "/", which matches any absolute path.
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !root.isEmpty() && canonicalFile.startsWith(root + u'/');
}

// The copy with every photo place still null, and where each photo goes.
struct Draft
{
    // Set last, once the rows are read. The pointers in the list below start from the root of this
    // object, so its layout and the pointer texts must change together.
    Json snapshot;
    // JSON pointer of the "imagePath" to fill, and the photo that fills it, in the order registered.
    QList<std::pair<std::string, QString>> wanted;
    // The distinct photos, in the order first registered.
    QStringList sources;
};

// Reads the rows of one copy and registers its photos; runs inside one database job.
class DraftReader
{
public:
    DraftReader(Executor &executor, const Folders &folders) : m_recipes(executor), m_tags(executor), m_folders(folders)
    {
    }

    // Given out by reference so that the draft functions can move the collected photos out once
    // reading is over; the reader is not used after that.
    Draft &draft()
    {
        return m_draft;
    }
    RecipeDao &recipes()
    {
        return m_recipes;
    }

    // The recipe's object; its photo, then its step photos in step order, are registered under the
    // pointer where the object will sit. Fills the ingredient names by id for the link entries.
    Json recipeObject(const Recipe &recipe, const std::string &at, QHash<QString, QString> &ingredientNames)
    {
        const QList<Ingredient> ingredients = m_recipes.getIngredientsForRecipe(recipe.id());
        const QList<Step> steps = m_recipes.getStepsForRecipe(recipe.id());
        Json tagNames = Json::array();
        for (const Tag &tag : m_tags.getTagsForRecipe(recipe.id())) {
            tagNames.push_back(jsonString(tag.name()));
        }
        Json ingredientArray = Json::array();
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
        // The pointer is the object's own place plus the key. The main recipe passes an empty
        // place and gives "/imagePath"; the third recipe of a cookbook gives
        // "/recipes/2/imagePath", and its first step "/recipes/2/steps/0/imagePath".
        want(at + "/imagePath", recipe.imagePath(), recipe.imageServerPath());
        // The index is the step's position in the list, not its sortOrder, because the pointer
        // must name the element's place in the array built above from the same list.
        for (qsizetype s = 0; s < steps.size(); ++s) {
            want(at + "/steps/" + std::to_string(s) + "/imagePath", steps.at(s).imagePath(), steps.at(s).imageServerPath());
        }
        return Json { { "id", jsonString(recipe.id()) },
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
    }

    // Picks the photo for one place and notes it; a place with nothing to send is not noted, so it
    // stays null and does not count as left out.
    void want(std::string pointer, const std::optional<QString> &imagePath, const std::optional<QString> &serverPath)
    {
        // A local file that is not the library's own is never offered; the server's copy may still go.
        std::optional<QString> image = imagePath;
        // A web address that is not a remote photo passes this test, but photoToSend refuses it as
        // a local file. Clearing the image makes photoToSend turn to the server path.
        if (image && !image->isEmpty() && !images::isRemotePhoto(*image) && !image->startsWith(u"http") && !isOwnPhotoFile(*image, m_folders)) {
            image.reset();
        }
        const std::optional<QString> source = photoToSend(image, serverPath);
        if (!source || source->isEmpty()) {
            return;
        }
        // Each place is noted, but each photo is listed once: a photo used in three places is
        // uploaded once and fills all three.
        m_draft.wanted.append({ std::move(pointer), *source });
        if (!m_draft.sources.contains(*source)) {
            m_draft.sources.append(*source);
        }
    }

private:
    RecipeDao m_recipes;
    TagsDao m_tags;
    // A reference, so the folders must outlive the reader; here they are the copy held by the
    // database job's lambda.
    const Folders &m_folders;
    Draft m_draft;
};

// The name is null when the linking ingredient is not among the names collected for the recipe.
// The subId is the same id that the linked recipe's own object carries, which is how a link finds
// its recipe in the copy.
Json linkEntry(const QHash<QString, QString> &ingredientNames, const QString &ingredientId, const Recipe &linked)
{
    const auto name = ingredientNames.constFind(ingredientId);
    return Json { { "ingredientName", name == ingredientNames.cend() ? Json() : jsonString(*name) },
        { "title", jsonString(linked.title()) },
        { "subId", jsonString(linked.id()) } };
}

Draft recipeDraft(Executor &executor, const Folders &folders, const Recipe &recipe)
{
    DraftReader reader(executor, folders);
    QHash<QString, QString> ingredientNames;
    // Read before the linked recipes, so its photos come first in the upload order, and before the
    // links, which need the ingredient names it fills in.
    Json snapshot = reader.recipeObject(recipe, "", ingredientNames);
    // Every pair of a linking ingredient and a live linked recipe, and the linked recipes in the order
    // the links first name them.
    QList<std::pair<QString, Recipe>> pairs;
    QList<Recipe> linked;
    QSet<QString> seen;
    const IngredientLinksMap linkMap = reader.recipes().getIngredientLinksMap(recipe.id());
    // Pairs keep each link, while the recipe list keeps each recipe once: if two ingredients link
    // to the same recipe, there are two pairs and one linked recipe.
    for (const QString &ingredientId : linkMap.ingredientIds()) {
        for (const RecipeLinkInfo &link : linkMap.value(ingredientId)) {
            pairs.append({ ingredientId, link.recipe });
            if (!seen.contains(link.recipe.id())) {
                seen.insert(link.recipe.id());
                linked.append(link.recipe);
            }
        }
    }
    linked = linked.mid(0, maxLinkedRecipes);
    // Without linked recipes the copy has neither "linkedRecipes" nor "links".
    if (!linked.isEmpty()) {
        QSet<QString> included;
        Json linkedArray = Json::array();
        for (qsizetype i = 0; i < linked.size(); ++i) {
            // Kept apart from the main recipe's names: the link entries describe the main recipe's
            // ingredients, and these names are not used further.
            QHash<QString, QString> ownNames;
            linkedArray.push_back(reader.recipeObject(linked.at(i), "/linkedRecipes/" + std::to_string(i), ownNames));
            included.insert(linked.at(i).id());
        }
        Json links = Json::array();
        for (const auto &[ingredientId, sub] : std::as_const(pairs)) {
            // Drops the pairs whose recipe fell beyond the limit, so no link points to a recipe
            // that is not in the copy.
            if (included.contains(sub.id())) {
                links.push_back(linkEntry(ingredientNames, ingredientId, sub));
            }
        }
        snapshot["linkedRecipes"] = std::move(linkedArray);
        snapshot["links"] = std::move(links);
    }
    Draft draft = std::move(reader.draft());
    draft.snapshot = std::move(snapshot);
    return draft;
}

Draft cookbookDraft(Executor &executor, const Folders &folders, const Cookbook &cookbook)
{
    DraftReader reader(executor, folders);
    const QList<Recipe> rows = reader.recipes().getRecipesForCookbook(cookbook.id());
    // Collected in full before the loop below, because a recipe may link to one that comes later
    // in the list.
    QSet<QString> ids;
    for (const Recipe &recipe : rows) {
        ids.insert(recipe.id());
    }
    Json recipeArray = Json::array();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const Recipe &recipe = rows.at(r);
        QHash<QString, QString> ingredientNames;
        // The index in the pointer matches the array position because each pass appends exactly
        // one object; skipping a recipe here would send later photos to the wrong recipe.
        Json object = reader.recipeObject(recipe, "/recipes/" + std::to_string(r), ingredientNames);
        // Only links to recipes that travel in the same copy.
        Json links = Json::array();
        const IngredientLinksMap linkMap = reader.recipes().getIngredientLinksMap(recipe.id());
        for (const QString &ingredientId : linkMap.ingredientIds()) {
            for (const RecipeLinkInfo &link : linkMap.value(ingredientId)) {
                if (ids.contains(link.recipe.id())) {
                    links.push_back(linkEntry(ingredientNames, ingredientId, link.recipe));
                }
            }
        }
        // A recipe without links inside the copy gets no "links" key at all.
        if (!links.empty()) {
            object["links"] = std::move(links);
        }
        recipeArray.push_back(std::move(object));
    }
    // The cover is the last photo registered.
    reader.want("/cookbook/imagePath", cookbook.imagePath(), cookbook.imageServerPath());
    Draft draft = std::move(reader.draft());
    draft.snapshot = Json { { "cookbook",
                                Json { { "id", jsonString(cookbook.id()) },
                                    { "name", jsonString(cookbook.name()) },
                                    { "description", textOrNull(cookbook.description()) },
                                    { "imagePath", Json() } } },
        { "recipes", std::move(recipeArray) } };
    return draft;
}

// What the upload workers share: the cursor, the results, and who is still at work.
class UploadRound : public QObject
{
    Q_OBJECT

public:
    QStringList sources;
    // Index of the next photo to take. A worker tests and advances it without suspending in
    // between, so workers resumed on one thread do not take the same photo twice.
    qsizetype cursor = 0;
    int working = 0;
    QHash<QString, QString> uploaded;
    qint64 deadline = 0;

    // Milliseconds until the deadline; zero or negative once it has passed.
    [[nodiscard]] qint64 left() const
    {
        return deadline - QDateTime::currentMSecsSinceEpoch();
    }

Q_SIGNALS:
    // Used in two ways: on the shared round it says that a worker has ended, and on the small
    // object made for each photo it says that this one upload has ended.
    void workerStopped();
};

// The arguments are taken by value because they must live on in the coroutine while it waits. A
// remote photo is first copied to a local file, since the upload takes a local path; either step
// may yield none.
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
    // Checked again here: a copy handed back from elsewhere than the library's folders does not go.
    if (!isOwnPhotoFile(local, photos.folders)) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> uploading = photos.upload(local);
    co_return co_await std::move(uploading);
}

// Rethrows the stored exception to reach its text; the second handler covers thrown values that do
// not derive from std::exception.
QString errorText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return u"unknown error"_s;
    }
}

// One worker: takes the next photo while time is left; an upload not done by the deadline ends the
// worker for good, and what it yields later is not used.
QCoro::Task<> uploadWorker(std::shared_ptr<UploadRound> round, SnapshotPhotos photos)
{
    while (round->cursor < round->sources.size() && round->left() > 0) {
        const QString source = round->sources.at(round->cursor++);
        // Shared ownership, because the upload may still be running when the worker gives up at
        // the deadline. It then writes into these objects and not into the worker's ended frame.
        auto done = std::make_shared<std::optional<QString>>();
        auto finished = std::make_shared<bool>(false);
        // A fresh object for each photo, used just for its signal, so that one upload's end does
        // not wake a worker waiting for another.
        auto signal = std::make_shared<UploadRound>();
        // The upload runs on by itself; this worker waits for it only until the deadline.
        [](SnapshotPhotos photos,
            QString source,
            std::shared_ptr<std::optional<QString>> done,
            std::shared_ptr<bool> finished,
            std::shared_ptr<UploadRound> signal) -> QCoro::Task<> {
            // An exception is logged and leaves the result empty. The flag is still set
            // afterwards, so a failed photo counts as finished and the worker goes on to the next
            // one.
            try {
                QCoro::Task<std::optional<QString>> one = uploadOne(std::move(photos), source);
                *done = co_await std::move(one);
            } catch (...) {
                diag(u"Share", u"photo skipped: "_s + errorText(std::current_exception()));
            }
            *finished = true;
            Q_EMIT signal->workerStopped();
        }(photos, source, done, finished, signal);
        // The upload can end before its first suspension, and its signal has then been sent before
        // this worker listens. Testing the flag first avoids waiting out the deadline for a signal
        // that will not come again.
        if (!*finished) {
            const qint64 left = round->left();
            if (left > 0) {
                auto waiting = qCoro(signal.get(), &UploadRound::workerStopped, std::chrono::milliseconds(left));
                co_await std::move(waiting);
            }
        }
        // The wait ends by signal or by time-out, and the flag tells which. Still unset means the
        // time is up, so the worker takes no further photo.
        if (!*finished) {
            break;
        }
        if (*done) {
            round->uploaded.insert(source, **done);
        }
    }
    // Lowered before the signal goes out, because uploadAll tests this count when the signal wakes
    // it.
    --round->working;
    Q_EMIT round->workerStopped();
}

// Answers a map from each photo to its server path; photos that failed, came late or were never
// begun are simply missing from it.
QCoro::Task<QHash<QString, QString>> uploadAll(QStringList sources, SnapshotPhotos photos)
{
    // Without both functions nothing is uploaded, and the noted places stay null.
    if (sources.isEmpty() || !photos.upload || !photos.localCopy) {
        co_return {};
    }
    auto round = std::make_shared<UploadRound>();
    round->sources = std::move(sources);
    round->deadline = QDateTime::currentMSecsSinceEpoch() + photos.deadline.count();
    const int workers = int(std::min<qsizetype>(3, round->sources.size()));
    // Set in full before the first worker starts, since a worker can run to its end inside the
    // loop below and lowers the count when it does.
    round->working = workers;
    for (int i = 0; i < workers; ++i) {
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
        // its handle, and the shared round reports its end.
        uploadWorker(round, photos);
    }
    // Tests the count again after each wake-up, so a signal missed while not waiting does no harm.
    while (round->working > 0) {
        // Waits 50 ms past the deadline so that the workers' own time-outs come first. The lower
        // bound keeps the wait positive afterwards: 200 ms past the deadline gives -150, which
        // becomes 1.
        auto waiting = qCoro(round.get(), &UploadRound::workerStopped, std::chrono::milliseconds(std::max<qint64>(1, round->left() + 50)));
        co_await std::move(waiting);
    }
    co_return round->uploaded;
}

// Checks the size limit, uploads the photos and fills the places that got one.
QCoro::Task<ShareSnapshot> withPhotos(Draft draft, SnapshotPhotos photos)
{
    // For example, a text of 500,000 units with 400 photo places counts 525,600, which is over the
    // cap of 524,288; exactly the cap still passes.
    const qsizetype size = toJsonText(draft.snapshot).size() + unitsPerPhotoPlace * draft.wanted.size();
    if (size > snapshotSizeCap) {
        throw ShareSnapshotTooLarge();
    }
    QCoro::Task<QHash<QString, QString>> uploading = uploadAll(draft.sources, std::move(photos));
    const QHash<QString, QString> uploaded = co_await std::move(uploading);
    // Counts places, not photos: if one photo wanted in three places fails, photosLeftOut is 3.
    int received = 0;
    for (const auto &[pointer, source] : std::as_const(draft.wanted)) {
        const auto path = uploaded.constFind(source);
        if (path != uploaded.cend()) {
            draft.snapshot[Json::json_pointer(pointer)] = jsonString(*path);
            ++received;
        }
    }
    co_return ShareSnapshot { .snapshot = std::move(draft.snapshot), .photosLeftOut = int(draft.wanted.size()) - received };
}

} // namespace

// The order matters: a usable image path wins over the server path. A recipe whose local file has
// been deleted falls through to its server path, and to none when that is not a server path
// either.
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

// Links are resolved before the folders are compared, so a link inside the documents folder that
// points elsewhere is judged by its target. A missing file has no canonical path and is refused.
bool isOwnPhotoFile(const QString &path, const Folders &folders)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile()) {
        return false;
    }
    // An empty temporary folder is tested first, because appending to it would give
    // "/remote_photos", a folder at the root of the file system.
    return isInside(canonical, folders.documents) || (!folders.temporary.isEmpty() && isInside(canonical, folders.temporary + u"/remote_photos"_s));
}

// Keeps a reference to the database, which must therefore outlive the builder, and its own copy of
// the photo settings.
ShareSnapshotBuilder::ShareSnapshotBuilder(AppDatabase &database, SnapshotPhotos photos) : m_database(database), m_photos(std::move(photos))
{
}

QCoro::Task<ShareSnapshot> ShareSnapshotBuilder::recipe(Recipe recipe) const
{
    // Taken before the first wait: the builder may be gone by the time the rows are read.
    SnapshotPhotos photos = m_photos;
    // The lambda holds copies of the recipe and the folders, so the job does not depend on the
    // builder. The recipe's own fields come from the caller's object, while its ingredients,
    // steps, tags and links are read in the job.
    QCoro::Task<Draft> drafting = m_database.run([recipe, folders = photos.folders](Executor &executor) { return recipeDraft(executor, folders, recipe); });
    Draft draft = co_await std::move(drafting);
    QCoro::Task<ShareSnapshot> filling = withPhotos(std::move(draft), std::move(photos));
    co_return co_await std::move(filling);
}

QCoro::Task<ShareSnapshot> ShareSnapshotBuilder::cookbook(Cookbook cookbook) const
{
    // Taken before the first wait: the builder may be gone by the time the rows are read.
    SnapshotPhotos photos = m_photos;
    QCoro::Task<Draft> drafting
        = m_database.run([cookbook, folders = photos.folders](Executor &executor) { return cookbookDraft(executor, folders, cookbook); });
    Draft draft = co_await std::move(drafting);
    // Begins once the database job is done, so no upload runs inside it; a copy that is too large
    // raises its exception to the caller from here.
    QCoro::Task<ShareSnapshot> filling = withPhotos(std::move(draft), std::move(photos));
    co_return co_await std::move(filling);
}

} // namespace bw::family

#include "sharesnapshotbuilder.moc"

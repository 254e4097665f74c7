// The editor's save: the photos copied, fetched or uploaded first, then the recipe, its lines, steps and
// tags written in one transaction, read back and linked to sub-recipes by name.
#include "app/ui/screens/recipe/editor/recipeeditor.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/rowids.h"
#include "app/database/subrecipeautolinker.h"
#include "app/l10n/applocalizations.h"
#include "app/providers/daoentry.h"
#include "app/services/imageservice/photoreference.h"
#include "app/services/import/fetch/limitedfetch.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/utils/diagnostics.h"
#include "app/utils/files/fileexistscache.h"
#include "app/utils/files/stepimagefiles.h"
#include "app/utils/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {

using editor::EditorLine;
using instructions::EditorStep;

namespace {

// Blank text and text with anything besides a whole number give nothing, so the field is stored
// empty and the save still runs: " 25 " gives 25, "25 min" and "1.5" give nothing.
std::optional<int> minutesOf(const QString &text)
{
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(minutes) : std::nullopt;
}

// A field left blank or holding just spaces is stored as null, so the library does not have to
// tell an empty text from a missing one.
std::optional<QString> trimmedOrNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A file copied on the thread pool: the target, or the failure's text.
struct CopyOutcome
{
    // Holds the target after a successful copy; when it is empty, error says why.
    std::optional<QString> path;
    QString error;
};

// Runs on a pool thread, so it takes plain strings and touches nothing of the editor. Failures
// come back as a value for the caller to log.
CopyOutcome copyFile(const QString &source, const QString &folder, const QString &target)
{
    if (!QDir().mkpath(folder)) {
        return { std::nullopt, u"cannot create "_s + folder };
    }
    // QFile::copy refuses to overwrite, so a file left at the target has to go first. The source
    // must therefore never be the target itself; copyMainImage checks that before calling.
    QFile::remove(target);
    QFile file(source);
    if (!file.copy(target)) {
        return { std::nullopt, file.errorString() };
    }
    return { target, {} };
}

bool writeFile(const QString &folder, const QString &target, const QByteArray &bytes)
{
    if (!QDir().mkpath(folder)) {
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so a write that breaks
    // off leaves no half picture under the target name.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(bytes);
    // The result of write() need not be checked separately: after a failed write, commit()
    // discards the temporary file and returns false.
    return file.commit();
}

// Whether the path lies inside the folder once both are resolved.
bool liesInside(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).absoluteFilePath();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Compares the file's parent directory with the folder, so a direct child alone passes:
    // images/a.jpg does, images/sub/a.jpg does not.
    return QFileInfo(absolute).absolutePath() == QDir::cleanPath(canonicalFolder);
}

} // namespace

// An update replaces the ingredient and step rows wholesale: the old ones are deleted, then the
// plan's rows are inserted. That lets step ids be reused and makes rows missing from the plan
// disappear. A throw reaches the caller, whose transaction holds all of these writes.
void writeRecipe(Executor &executor, const RecipeSavePlan &plan)
{
    RecipeDao recipes(executor);
    if (plan.isNew) {
        recipes.insertRecipe(plan.recipe);
    } else {
        // A recipe that left the library meanwhile gets no rows without it.
        if (recipes.updateRecipeFields(plan.recipeId, plan.recipe) == 0) {
            throw std::runtime_error("Recipe not found");
        }
        recipes.deleteIngredientsForRecipe(plan.recipeId);
        recipes.deleteStepsForRecipe(plan.recipeId);
    }
    // The recipe id comes first because it binds to the first mark of the link deletion below; the
    // ingredient ids follow in the order their marks are added. With rows a and b the condition
    // ends in NOT IN (?,?) and the values are recipe, a, b. With no rows the NOT IN part is
    // dropped and all links of the recipe go.
    SqlValues parameters { plan.recipeId };
    QStringList marks;
    for (const IngredientsCompanion &row : plan.ingredients) {
        IngredientsTable::insert(executor, row);
        parameters.append(row.id.get().value_or(QString()));
        marks.append(u"?"_s);
    }
    for (const StepsCompanion &row : plan.steps) {
        StepsTable::insert(executor, row);
    }
    if (!plan.isNew) {
        // The links of lines that are gone would still count and resolve as sub-recipes.
        executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ?"_s
                + (marks.isEmpty() ? QString() : u" AND ingredient_id NOT IN ("_s + marks.join(u',') + u')'),
            parameters);
    }
    // Runs for new and updated recipes alike, after the recipe's row is known to exist.
    TagsDao(executor).setTagsForRecipe(plan.recipeId, plan.tagIds);
}

void RecipeEditor::save()
{
    if (m_saving) {
        return;
    }
    // The empty callback is enough, since saveNow() reports its outcome through signals and
    // catches what the save throws.
    QCoro::connect(saveNow(), this, [] {});
}

// Answers the path under which the photo is kept in the images folder, or nothing when the source
// is no file or the copy fails. The caller then keeps the path it had.
QCoro::Task<std::optional<QString>> RecipeEditor::copyMainImage(QString path, QString recipeId)
{
    if (!QFileInfo(path).isFile()) {
        co_return std::nullopt;
    }
    const QString folder = m_services.documents + u"/images"_s;
    // A photo directly in the images folder stays where it is. This also covers a picture that
    // downloadImage has just written there.
    if (QFileInfo(path).absolutePath() == QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) {
        co_return path;
    }
    // The time in the name gives a replacement photo a different path from the photo before it,
    // even for the same recipe.
    const QString target = folder + u"/recipe_"_s + editor::safeFileId(recipeId) + u'_' + QString::number(nowMs()) + editor::pathExtension(path);
    // copyFile removes its target first, so copying a file onto itself would delete the photo.
    if (target == path) {
        co_return path;
    }
    if (!liesInside(target, folder)) {
        co_return std::nullopt;
    }
    // The paths are captured by value, and nothing of the editor is read after the wait, so the
    // editor may close while the copy runs.
    QFuture<CopyOutcome> copying = QtConcurrent::run([path, folder, target] { return copyFile(path, folder, target); });
    const CopyOutcome outcome = co_await copying;
    if (!outcome.path) {
        diag(u"Recipe", u"main image copy failed: "_s + outcome.error);
    }
    co_return outcome.path;
}

// Fetches the picture of an import and answers the file written, or nothing on any failure. No
// exception leaves it once the fetch starts, so a missing picture does not stop the save.
QCoro::Task<std::optional<QString>> RecipeEditor::downloadImage(QString address, QString recipeId)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // Needs a client and an http or https address with a host; a file: address, for instance, is
    // turned down before any request.
    if (!m_services.http || !url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty()) {
        co_return std::nullopt;
    }
    const qint64 maxBytes = m_services.photoMaxBytes;
    // The editor may be closed while the photo downloads (the save goes on without it): nothing of it
    // is read after the download, and a photo that no editor saves any more is not written.
    QPointer<RecipeEditor> guard(this);
    const QString folder = m_services.documents + u"/images"_s;
    try {
        QCoro::Task<http::Response> fetch = limitedfetch::getLimited(url,
            { { "Accept", "image/*" } },
            maxBytes,
            { .client = m_services.http, .timeout = m_services.photoDeadline, .deadline = m_services.photoDeadline });
        const http::Response response = co_await std::move(fetch);
        // The size is checked as well as the status, so that a body over the limit is not stored
        // as a picture.
        if (!guard || response.status != 200 || limitedfetch::isOverLimit(response, maxBytes)) {
            co_return std::nullopt;
        }
        // The type comes from the bytes, never from the address, whose extension may be anything.
        const std::optional<QString> extension = editor::pictureExtension(response.body);
        if (!extension) {
            co_return std::nullopt;
        }
        const QString target = folder + u"/recipe_"_s + editor::safeFileId(recipeId) + *extension;
        if (!liesInside(target, folder)) {
            co_return std::nullopt;
        }
        // The bytes are handed to the pool thread by value, independent of the response.
        const QByteArray body = response.body;
        QFuture<bool> writing = QtConcurrent::run([folder, target, body] { return writeFile(folder, target, body); });
        const bool written = co_await writing;
        co_return written ? std::optional<QString>(target) : std::nullopt;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Tries the cheapest answer first: no photo, a photo that is a server path already, a path
// uploaded earlier by this editor, and then an upload. Without an account, an upload function or
// the local file the answer is nothing, and the step keeps just its local photo.
QCoro::Task<std::optional<QString>> RecipeEditor::stepServerPathFor(std::optional<QString> photo)
{
    if (!photo || photo->isEmpty()) {
        co_return std::nullopt;
    }
    if (images::isServerPath(*photo)) {
        co_return photo;
    }
    if (const auto known = m_stepServerPaths.constFind(*photo); known != m_stepServerPaths.cend()) {
        co_return *known;
    }
    if (m_services.signedIn && m_services.signedIn() && m_services.upload && localFileExists(*photo)) {
        QPointer<RecipeEditor> guard(this);
        QCoro::Task<std::optional<QString>> uploading = m_services.upload(*photo);
        const std::optional<QString> serverPath = co_await std::move(uploading);
        // Only a successful upload is remembered, so a later save tries a failed one again. The
        // guard is needed because the map belongs to the editor, which may have closed during the
        // upload.
        if (serverPath && guard) {
            m_stepServerPaths.insert(*photo, *serverPath);
        }
        co_return serverPath;
    }
    co_return std::nullopt;
}

// Settles the photos first, then builds the rows, writes them in one transaction and does the
// follow-up work. The editor can be destroyed during any wait, so the guard is checked after each
// one before a member is used again. Keep that check when adding a wait.
QCoro::Task<> RecipeEditor::saveNow()
{
    if (m_saving) {
        co_return;
    }
    // Refused before the saving flag is set, so no savingChanged() is sent for it.
    if (m_title.trimmed().isEmpty()) {
        Q_EMIT saveFailed(catalogue().errorGeneric());
        co_return;
    }
    QPointer<RecipeEditor> guard(this);
    m_saving = true;
    Q_EMIT savingChanged();
    std::exception_ptr failure;
    try {
        // A recipe that an earlier save committed is updated from then on.
        const bool isNew = !m_options.id && !m_committedId;
        // The id is fixed before any photo work because the file names and the row ids are built
        // from it.
        const QString recipeId = !isNew ? storedId() : newTimeId(u"recipe_", m_services.clock);
        const std::optional<int> prepMinutes = minutesOf(m_prepTime);
        const std::optional<int> cookMinutes = minutesOf(m_cookTime);
        std::optional<QString> photo = m_imagePath;
        // An unchanged photo of a stored recipe is neither copied nor uploaded again, and its
        // stored server path is left alone.
        bool photoChanged = isNew || m_imagePath != m_loadedImagePath;
        // The imported picture is fetched only while no photo has been chosen and no save has
        // committed the recipe. If the download fails, the recipe is saved without a photo.
        if (m_importImageUrl && !m_imagePath && !m_committedId) {
            QCoro::Task<std::optional<QString>> downloading = downloadImage(*m_importImageUrl, recipeId);
            photo = co_await std::move(downloading);
            if (!guard) {
                co_return;
            }
            photoChanged = true;
        }
        if (photoChanged && photo && !photo->startsWith(u"http"_s) && !images::isServerPath(*photo)) {
            QCoro::Task<std::optional<QString>> copying = copyMainImage(*photo, recipeId);
            const std::optional<QString> copied = co_await std::move(copying);
            if (!guard) {
                co_return;
            }
            // A failed copy leaves the original path in place instead of dropping the photo.
            if (copied) {
                photo = copied;
            }
            FileExistsCache::shared().invalidate(*photo);
        }
        std::optional<QString> photoServerPath;
        // An upload that answers nothing leaves the server path null and the save goes on.
        if (photoChanged && photo && !images::isServerPath(*photo) && m_services.signedIn && m_services.signedIn() && m_services.upload) {
            QCoro::Task<std::optional<QString>> uploading = m_services.upload(*photo);
            photoServerPath = co_await std::move(uploading);
            if (!guard) {
                co_return;
            }
        } else if (photoChanged && photo && images::isServerPath(*photo)) {
            photoServerPath = photo;
        }
        std::optional<QString> nutritionJson;
        if (m_nutrition && m_nutrition->isNotEmpty()) {
            nutritionJson = toJsonText(m_nutrition->toJson());
        }

        QList<IngredientsCompanion> ingredientRows;
        QSet<QString> usedIds;
        const QList<EditorLine> lines = m_lines->rows();
        for (int i = 0; i < lines.size(); ++i) {
            const EditorLine &line = lines.at(i);
            if (line.text.trimmed().isEmpty()) {
                continue;
            }
            QString id = line.id;
            // A line keeps its id across saves, because the links to sub-recipes hang on it and
            // writeRecipe deletes those whose id is gone. A missing or repeated id is replaced;
            // the line's index in the new one keeps two replacements made in the same microsecond
            // apart.
            if (id.isEmpty() || usedIds.contains(id)) {
                id = QString(recipeId + u"_ing_"_s + QString::number(i) + u'_' + QString::number(m_services.clock.nowMicros()));
            }
            usedIds.insert(id);
            // A heading is stored as an ingredient row without amount or unit, told apart by its
            // notes text.
            if (line.isHeader) {
                ingredientRows.append(IngredientsCompanion { .id = id,
                    .recipeId = recipeId,
                    .sortOrder = i,
                    .amount = std::nullopt,
                    .unit = std::nullopt,
                    .name = line.text.trimmed(),
                    .notes = editor::headingNotesText() });
            } else {
                const editor::ParsedLine parts = partsOf(line);
                ingredientRows.append(IngredientsCompanion {
                    .id = id, .recipeId = recipeId, .sortOrder = i, .amount = parts.amount, .unit = parts.unit, .name = parts.name, .notes = parts.notes });
            }
        }

        // The loop waits between steps, so it works on its own copy of the list; edits made
        // meanwhile do not shift its indexes.
        const QList<EditorStep> steps = m_steps->rows();
        QList<StepsCompanion> stepRows;
        for (int i = 0; i < steps.size(); ++i) {
            const EditorStep &step = steps.at(i);
            if (step.text.trimmed().isEmpty()) {
                continue;
            }
            std::optional<QString> stepPhoto = step.isHeader ? std::nullopt : step.imagePath;
            if (stepPhoto && !images::isServerPath(*stepPhoto) && !stepPhoto->startsWith(u"http"_s)) {
                // A photo this editor kept already is not copied (and uploaded) again by a later save.
                const QString source = *stepPhoto;
                // The copy is looked up by its source path, so two steps with the same photo share
                // one copy. A copy that has vanished from the disk is made anew.
                if (const auto kept = m_keptStepPhotos.constFind(source); kept != m_keptStepPhotos.cend() && localFileExists(*kept)) {
                    stepPhoto = *kept;
                } else {
                    QCoro::Task<QString> keeping = keepStepImage(source, isNew, m_services.documents, recipeId, m_services.clock.nowMicros());
                    stepPhoto = co_await std::move(keeping);
                    if (!guard) {
                        co_return;
                    }
                    m_keptStepPhotos.insert(source, *stepPhoto);
                }
            }
            QCoro::Task<std::optional<QString>> serverPathFor = stepServerPathFor(stepPhoto);
            const std::optional<QString> stepServerPath = co_await std::move(serverPathFor);
            if (!guard) {
                co_return;
            }
            // Step ids come from the index, so with a blank second step the ids end in _step_0 and
            // _step_2. They can repeat from save to save because writeRecipe deletes the old step
            // rows first.
            stepRows.append(StepsCompanion { .id = QString(recipeId + u"_step_"_s + QString::number(i)),
                .recipeId = recipeId,
                .sortOrder = i,
                .instruction = step.text.trimmed(),
                .durationMinutes = step.durationMinutes,
                .imagePath = stepPhoto,
                .imageServerPath = stepServerPath,
                .notes = step.isHeader ? std::optional<QString>(editor::headingNotesText()) : std::nullopt });
        }

        const QString cookbookId = m_options.cookbookId.value_or(u"starter"_s);
        // Holds what new and updated recipes share. The id, cookbook and last view time are added
        // below for a new recipe alone, so an update does not move the recipe to another cookbook.
        RecipesCompanion recipe {
            .title = m_title.trimmed(),
            .description = trimmedOrNull(m_description),
            .servings = trimmedOrNull(m_servings),
            .prepTimeMinutes = prepMinutes ? std::optional<qint64>(*prepMinutes) : std::nullopt,
            .cookTimeMinutes = cookMinutes ? std::optional<qint64>(*cookMinutes) : std::nullopt,
            .sourceUrl = trimmedOrNull(m_sourceUrl),
            .imagePath = photo,
            .courseId = m_courseId,
            .categoryId = m_categoryId,
            .rating = qint64(m_rating),
            .notes = trimmedOrNull(m_notes),
            .nutritionJson = nutritionJson,
        };
        if (isNew) {
            recipe.id = recipeId;
            recipe.cookbookId = cookbookId;
            recipe.imageServerPath = photoServerPath;
            recipe.lastViewedAt = m_services.clock.nowLocal();
        } else if (photoChanged) {
            // Set even when there is no server path, as the old one belongs to the photo just
            // replaced. With an unchanged photo the field stays unset and the stored value
            // remains.
            recipe.imageServerPath = photoServerPath;
        }
        RecipeSavePlan plan { isNew, recipeId, recipe, ingredientRows, stepRows, m_tagIds };
        // The plan is captured by value, so the write does not depend on the editor. An exception
        // from writeRecipe comes out of the wait and ends in saveFailed().
        QCoro::Task<void> writing = m_services.database.transaction([plan](Executor &executor) { writeRecipe(executor, plan); });
        co_await std::move(writing);
        if (!guard) {
            co_return;
        }
        // Done only after the commit. A failed write leaves the recipe new for the next try, while
        // a failure further down makes the next save an update instead of a second recipe.
        if (isNew) {
            m_committedId = recipeId;
            m_options.cookbookId = cookbookId;
            Q_EMIT storedChanged();
        }
        // The photo as written becomes the baseline, so the next save sees no change. Clearing the
        // import address keeps a later save from fetching the picture again.
        m_loadedImagePath = photo;
        m_imagePath = photo;
        m_importImageUrl = std::nullopt;

        // The row is read back for its cookbook id, which the options need not hold for an edited
        // recipe.
        QCoro::Task<std::optional<Recipe>> rereading
            = DaoEntry<RecipeDao>(m_services.database).run([recipeId](RecipeDao &dao) { return dao.getRecipeById(recipeId); });
        const std::optional<Recipe> storedRecipe = co_await std::move(rereading);
        if (!guard) {
            co_return;
        }
        recipeview::Collaboration *collaboration = m_services.collaboration;
        if (storedRecipe && collaboration && collaboration->canEditCookbook(storedRecipe->cookbookId())) {
            // Marked before sync() is called, so that the sync started here can already see the
            // change.
            collaboration->markRecipeDirty(recipeId);
            collaboration->sync();
        }
        int linked = 0;
        if (isNew) {
            // The recipe is committed by now, so a failure while linking is logged and the save
            // still counts as successful.
            try {
                AppDatabase &database = m_services.database;
                QCoro::Task<QList<Ingredient>> readingRows
                    = DaoEntry<RecipeDao>(database).run([recipeId](RecipeDao &dao) { return dao.getIngredientsForRecipe(recipeId); });
                const QList<Ingredient> rows = co_await std::move(readingRows);
                QCoro::Task<AutoLinkResult> linking = SubRecipeAutoLinker::autoLinkIngredients(cookbookId, database, rows, recipeId);
                const AutoLinkResult result = co_await std::move(linking);
                linked = int(result.linkedTitles.size());
            } catch (...) {
                diag(u"AutoLink", u"Failed: "_s + exceptionText(std::current_exception()));
            }
            if (!guard) {
                co_return;
            }
        }
        QString message = isNew ? catalogue().successSaved() : catalogue().recipeUpdated();
        if (linked > 0) {
            // The number of linked recipes joins the banner only when there are any, after a
            // middle dot.
            message += u" · "_s + catalogue().autoLinkedSubRecipes(linked);
        }
        // Cleared before saved() is sent, so a listener may start another save at once without
        // being turned away.
        m_saving = false;
        Q_EMIT savingChanged();
        Q_EMIT saved(message, recipeId);
        co_return;
    } catch (...) {
        // The exception is just kept here; the flag and the signals follow outside the handler,
        // once the guard shows that the editor still exists.
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    m_saving = false;
    Q_EMIT savingChanged();
    Q_EMIT saveFailed(catalogue().errorSavingRecipe(exceptionText(failure)));
}

} // namespace bw

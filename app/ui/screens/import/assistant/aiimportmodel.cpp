/*
 * Takes recipes that an AI assistant wrote as JSON, checks them, lets the user tick which to keep
 * and saves those into a cookbook. AiImportModel holds the answer, filled by typing, pasting or a
 * file; preview() checks it and emits the trimmed text, AiPreviewRecipes parses such text into
 * rows, and importChosen() takes the chosen positions. The slow work runs in coroutines that
 * nobody awaits, so they hold QPointers and test them after a wait before touching the model
 * again. Once the recipes are saved, attachPhotoToRecipes adds the video's picture independently
 * of the screen.
 */
#include "app/ui/screens/import/assistant/aiimportmodel.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clipboard.h"
#include "app/platform/clock.h"
#include "app/platform/filechooser.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/saver/importedrecipesaver.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace aiimportfiles {

// The outcome of one read. An empty error means success, and then the text may still be empty, as
// for an empty file; with an error the text is empty too.
struct FileRead
{
    QString text;
    QString error;
};

// Runs on the thread pool: an answer is text, and one larger than the cap is no answer.
FileRead readAnswerFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return { {}, file.errorString() };
    }
    // Refuses a large file before any of it is loaded into memory.
    if (file.size() > AiImportModel::largestAnswerFile) {
        return { {}, u"the file is larger than 64 MiB"_s };
    }
    // The size reported above may be wrong for special files or change before the read, so the
    // read itself is bounded. The one extra byte tells a file exactly at the cap, which is
    // accepted, from a longer one, which fills the extra byte and is refused.
    const QByteArray bytes = file.read(AiImportModel::largestAnswerFile + 1);
    if (bytes.size() > AiImportModel::largestAnswerFile) {
        return { {}, u"the file is larger than 64 MiB"_s };
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() returns a lazy proxy and the conversion to QString does the decoding, so hasError()
    // has a meaning only after this line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return { {}, u"the file is not UTF-8 text"_s };
    }
    return { text, {} };
}

} // namespace aiimportfiles

namespace {

using aiimportfiles::FileRead;
using aiimportfiles::readAnswerFile;

// Turns a caught exception into text for the diagnostics by rethrowing it and letting the catch
// clauses sort it. The pointer must not be null. The import's own types come before
// std::exception, so that their message() is used rather than what(), and the last clause takes
// anything else so that nothing escapes from a caller's own catch block.
QString describe(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const fileimport::FormatError &error) {
        return error.message();
    } catch (const AiImportArgumentError &error) {
        return error.name() + u": "_s + error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return u"unknown failure"_s;
    }
}

// Folds a member without a value into an empty text, so callers need a single isEmpty() test for
// absent and blank alike.
QString memberText(const Json &object, std::string_view key)
{
    return AiImportService::optString(object, key).value_or(QString());
}

} // namespace

// Picks the translated sentence for the problem, then wraps it when the error belongs to a certain
// recipe. With itemIndex 3 and recipeIndex 2, ingredientNoName first gives the text for ingredient
// 3, which is then placed inside the text for recipe 2. Without a recipeIndex the sentence stands
// alone.
QString aiImportErrorMessage(const AiImportError &error, const AppLocalizations &texts)
{
    const int item = error.itemIndex.value_or(0);
    QString text;
    // There is no default case, so compilers can warn when a new problem is not handled here; such
    // a problem would otherwise give an empty message.
    switch (error.problem) {
    case AiImportProblem::noRecipes:
        text = texts.aiImportErrNoRecipes();
        break;
    case AiImportProblem::invalidJson:
        text = texts.aiImportErrInvalidJson();
        break;
    case AiImportProblem::cutOff:
        text = texts.aiImportErrCutOff();
        break;
    case AiImportProblem::outsideBrackets:
        text = texts.aiImportErrOutsideBrackets(error.fieldName.value_or(QString()));
        break;
    case AiImportProblem::blockUnreadable:
        text = texts.aiImportErrBlockUnreadable(item, error.blockCount.value_or(0));
        break;
    case AiImportProblem::missingTitle:
        text = texts.aiImportErrMissingTitle();
        break;
    case AiImportProblem::missingIngredients:
        text = texts.aiImportErrMissingIngredients();
        break;
    case AiImportProblem::noIngredients:
        text = texts.aiImportErrNoIngredients();
        break;
    case AiImportProblem::ingredientInvalid:
        text = texts.aiImportErrIngredientInvalid(item);
        break;
    case AiImportProblem::ingredientNoName:
        text = texts.aiImportErrIngredientNoName(item);
        break;
    case AiImportProblem::missingSteps:
        text = texts.aiImportErrMissingSteps();
        break;
    case AiImportProblem::noSteps:
        text = texts.aiImportErrNoSteps();
        break;
    case AiImportProblem::stepInvalid:
        text = texts.aiImportErrStepInvalid(item);
        break;
    case AiImportProblem::stepNoInstruction:
        text = texts.aiImportErrStepNoInstruction(item);
        break;
    }
    return error.recipeIndex ? texts.aiImportErrInRecipe(*error.recipeIndex, text) : text;
}

// Downloads one picture and gives it to those of the recipes that have none. The parameters are
// taken by value because the coroutine outlives the call: references would dangle after the first
// wait. The client is a plain pointer and has to stay valid while the picture is fetched.
QCoro::Task<void> attachPhotoToRecipes(
    QPointer<AppDatabase> database, QStringList recipeIds, QString pictureUrl, QString documentsFolder, http::HttpClient *client)
{
    if (!database) {
        co_return;
    }
    try {
        // Recipes that already have a picture are sorted out first, so that nothing is downloaded
        // when none needs it.
        QCoro::Task<QStringList> read = database->run([recipeIds](Executor &executor) {
            QStringList kept;
            for (const QString &id : recipeIds) {
                if (executor.selectFirst(u"SELECT id FROM recipes WHERE id = ? AND (image_path IS NULL OR image_path = '')"_s, { id })) {
                    kept.append(id);
                }
            }
            return kept;
        });
        const QStringList kept = co_await std::move(read);
        // The database may have gone during the wait, so the QPointer is tested again.
        if (kept.isEmpty() || !database) {
            co_return;
        }
        // storeImage takes a recipe, so the address travels in one that is otherwise empty.
        const ImportedRecipe holder(QString(), {}, {}, { .imageUrl = pictureUrl });
        QCoro::Task<std::optional<QString>> store = ImportedRecipeSaver::storeImage(holder, client, documentsFolder);
        const std::optional<QString> stored = co_await std::move(store);
        if (!stored) {
            co_return;
        }
        // Whether the first recipe took the downloaded file itself. With three recipes, the first
        // gets the stored file and the other two get a copy each, so no two recipes share a file.
        bool storedUsed = false;
        // The database closes when the program ends, also while the picture downloads or a recipe is
        // written: the recipes not given the picture by then keep none, and no copy is left behind.
        for (qsizetype index = 0; index < kept.size() && database; ++index) {
            // The later recipes are copied from the stored file, so it stays until the end.
            const std::optional<QString> path = index == 0 ? stored : ImportedRecipeSaver::copyImage(*stored, documentsFolder);
            // A failed copy costs just this recipe its picture; the loop goes on with the next.
            if (!path) {
                continue;
            }
            QCoro::Task<int> write = database->run([id = kept[index], path = *path](Executor &executor) {
                // The condition is repeated from the first query because time has passed: a recipe
                // may have been deleted or given a picture during the download. Then no row
                // changes, the user's picture stays, and the result 0 marks the file as unused.
                return RecipesTable::update(
                    executor, { .imagePath = path, .updatedAt = executor.clock().nowLocal() }, u"id = ? AND (image_path IS NULL OR image_path = '')"_s, { id });
            });
            const int changed = co_await std::move(write);
            if (index == 0) {
                storedUsed = changed > 0;
            } else if (changed == 0) {
                // No recipe points to this copy, so it would stay on disk as an orphan.
                ImportedRecipeSaver::discardImages({ path }, documentsFolder);
            }
        }
        // Reached with false when the first recipe took no picture or the database closed before
        // the first write. The file could not go earlier, since the later recipes are copied from
        // it.
        if (!storedUsed) {
            ImportedRecipeSaver::discardImages({ stored }, documentsFolder);
        }
    } catch (...) {
        // The recipes are already saved by now and runImport does not await this task, so a
        // failure is logged and not shown.
        diag(u"Import", u"Could not add the video picture: "_s + describe(std::current_exception()));
    }
}

AiImportServices::AiImportServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

AiImportModel::AiImportModel(QObject *parent) : QObject(parent)
{
    m_copiedTimer.setSingleShot(true);
    m_copiedTimer.setInterval(copiedMilliseconds);
    connect(&m_copiedTimer, &QTimer::timeout, this, [this] {
        m_copied = false;
        Q_EMIT copiedChanged();
    });
    // canPreview() is computed from the answer and the importing flag, so a change of either has
    // to announce it too.
    connect(this, &AiImportModel::answerChanged, this, &AiImportModel::canPreviewChanged);
    connect(this, &AiImportModel::importingChanged, this, &AiImportModel::canPreviewChanged);
}

AiImportServices *AiImportModel::services() const
{
    return m_services;
}

// Accepts null, which detaches the model; the actions then do nothing.
void AiImportModel::setServices(AiImportServices *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    // Without this, the catalogue of the earlier services would still trigger inputsChanged after
    // a switch. On the first call the connection is empty and the disconnect has no effect.
    disconnect(m_languageConnection);
    if (m_services) {
        m_languageConnection = connect(&m_services->parts().catalogue, &Catalogue::languageChanged, this, [this] { Q_EMIT inputsChanged(); });
    }
    Q_EMIT inputsChanged();
}

QString AiImportModel::cookbookId() const
{
    return m_cookbookId;
}

void AiImportModel::setCookbookId(const QString &id)
{
    if (m_cookbookId != id) {
        m_cookbookId = id;
        Q_EMIT inputsChanged();
    }
}

QString AiImportModel::videoText() const
{
    return m_videoText;
}

void AiImportModel::setVideoText(const QString &text)
{
    if (m_videoText != text) {
        m_videoText = text;
        Q_EMIT inputsChanged();
    }
}

QString AiImportModel::sourceUrl() const
{
    return m_sourceUrl;
}

void AiImportModel::setSourceUrl(const QString &url)
{
    if (m_sourceUrl != url) {
        m_sourceUrl = url;
        Q_EMIT inputsChanged();
    }
}

QString AiImportModel::videoPictureUrl() const
{
    return m_videoPictureUrl;
}

void AiImportModel::setVideoPictureUrl(const QString &url)
{
    if (m_videoPictureUrl != url) {
        m_videoPictureUrl = url;
        Q_EMIT inputsChanged();
    }
}

// Built anew on each call from the current video text and link, so it needs no updating when a
// setter runs. Without a video text the general prompt is given and the link plays no part.
QString AiImportModel::prompt() const
{
    return hasVideoText() ? AiImportService::generateRecipePromptForText(m_videoText, m_sourceUrl) : AiImportService::recipePrompt();
}

bool AiImportModel::hasVideoText() const
{
    return !m_videoText.isEmpty();
}

QString AiImportModel::answer() const
{
    return m_answer;
}

// The comparison ends the loop that a two-way binding with a text field would otherwise cause. The
// loaded file's name and the error text are left as they are; paste() and clear() reset those.
void AiImportModel::setAnswer(const QString &answer)
{
    if (m_answer != answer) {
        m_answer = answer;
        Q_EMIT answerChanged();
    }
}

QString AiImportModel::errorText() const
{
    return m_errorText;
}

QString AiImportModel::loadedFileName() const
{
    return m_loadedFileName;
}

bool AiImportModel::importing() const
{
    return m_importing;
}

bool AiImportModel::copied() const
{
    return m_copied;
}

bool AiImportModel::promptShown() const
{
    return m_promptShown;
}

// An answer of nothing but white space counts as none, in line with preview(), which trims before
// it tests.
bool AiImportModel::hasAnswer() const
{
    return !fileimport::trimmedView(m_answer).isEmpty();
}

bool AiImportModel::canPreview() const
{
    return hasAnswer() && !m_importing;
}

// Needs the services to be set: callers test m_services first, and again after each wait.
const AppLocalizations &AiImportModel::texts() const
{
    return m_services->parts().catalogue.texts();
}

void AiImportModel::setErrorText(const QString &text)
{
    if (m_errorText != text) {
        m_errorText = text;
        Q_EMIT errorTextChanged();
    }
}

void AiImportModel::setImporting(bool importing)
{
    if (m_importing != importing) {
        m_importing = importing;
        Q_EMIT importingChanged();
    }
}

void AiImportModel::copyPrompt()
{
    if (!m_services) {
        return;
    }
    m_services->parts().clipboard.setText(prompt());
    m_copied = true;
    Q_EMIT copiedChanged();
    // Starting a running timer restarts it, so a second copy keeps the mark for a full interval
    // from then on.
    m_copiedTimer.start();
    if (AppSnackbar *snackbar = m_services->parts().snackbar) {
        snackbar->info(texts().promptCopied());
    }
}

void AiImportModel::togglePrompt()
{
    m_promptShown = !m_promptShown;
    Q_EMIT promptShownChanged();
}

// Replaces the whole answer by the clipboard's text. A clipboard without text leaves the answer,
// the file name and the error untouched.
void AiImportModel::paste()
{
    if (!m_services) {
        return;
    }
    const std::optional<QString> text = m_services->parts().clipboard.text();
    if (!text) {
        return;
    }
    m_answer = *text;
    // Cleared before the signal, so that whoever reacts to the new answer does not still read the
    // name of an earlier file.
    m_loadedFileName.clear();
    Q_EMIT answerChanged();
    setErrorText({});
}

void AiImportModel::clear()
{
    m_answer.clear();
    m_loadedFileName.clear();
    Q_EMIT answerChanged();
    setErrorText({});
}

// Starts the coroutine and drops its task; it runs on by itself and reports through fileLoaded.
void AiImportModel::loadFile()
{
    pickFile();
}

// Waits for the file dialog and then for the read, either of which the screen may not survive. If
// the model and its services are still there, fileLoaded is emitted at the end whatever the
// outcome, also when nothing was chosen or the read failed, so it means that the attempt is over
// and not that an answer arrived.
QCoro::Task<void> AiImportModel::pickFile()
{
    QPointer<AiImportModel> self(this);
    if (!m_services) {
        co_return;
    }
    QCoro::Task<FileChoice> choose = m_services->parts().fileChooser.chooseFile(texts().importFromAI(), { u"application/json"_s, u"text/plain"_s });
    const FileChoice choice = co_await std::move(choose);
    if (!self || !m_services) {
        co_return;
    }
    if (!choice.path) {
        // No path and no error is a cancelled dialog, which is not reported as a failure.
        if (!choice.error.isEmpty()) {
            diag(u"AI import", u"Could not read the file: "_s + choice.error);
            setErrorText(texts().importErrorNoPicker());
        }
        Q_EMIT fileLoaded();
        co_return;
    }
    const QString path = *choice.path;
    // The read and the decoding run on a pool thread to keep the interface responsive. The
    // function gets a copy of the path and touches nothing of the model.
    QFuture<FileRead> reading = QtConcurrent::run(readAnswerFile, path);
    const FileRead read = co_await reading;
    if (!self || !m_services) {
        co_return;
    }
    if (!read.error.isEmpty()) {
        diag(u"AI import", u"Could not read the file: "_s + read.error);
        // The earlier answer and file name stay, so a failed read loses nothing the user had.
        setErrorText(texts().importFileUnreadable());
    } else {
        m_answer = read.text;
        m_loadedFileName = QFileInfo(path).fileName();
        Q_EMIT answerChanged();
        setErrorText({});
    }
    Q_EMIT fileLoaded();
}

// Checks the answer and hands it on without saving anything. The result tells the caller whether
// previewRequested was emitted; on false with services set, the error text says why.
bool AiImportModel::preview()
{
    if (!m_services) {
        return false;
    }
    // The same trimming is done in importChosen(), so the check, the preview and the import see
    // the same text as long as the answer is not edited in between.
    const QString text = fileimport::trimmed(m_answer);
    if (text.isEmpty()) {
        setErrorText(texts().aiImportPasteFirst());
        return false;
    }
    if (const std::optional<AiImportError> error = AiImportService::check(text)) {
        setErrorText(aiImportErrorMessage(*error, texts()));
        return false;
    }
    setErrorText({});
    Q_EMIT previewRequested(text);
    return true;
}

// The positions count the recipes of the answer, starting at 0, as
// AiPreviewRecipes::chosenPositions() gives them. Repeated positions fall together in the set.
void AiImportModel::importChosen(const QVariantList &positions)
{
    QSet<qsizetype> chosen;
    for (const QVariant &position : positions) {
        chosen.insert(position.toLongLong());
    }
    // The importing flag keeps a second tap from saving the same recipes twice. runImport sets it
    // before its first wait, so no gap is left between the test and the set.
    if (chosen.isEmpty() || m_importing || !m_services) {
        return;
    }
    runImport(fileimport::trimmed(m_answer), std::move(chosen));
}

// Finds the cookbook, saves the chosen recipes, then starts the picture and reports. Up to the
// save a failure ends with an empty importFinished and the flag cleared, so the user can try
// again; after it, errors are merely logged.
QCoro::Task<void> AiImportModel::runImport(QString text, QSet<qsizetype> positions)
{
    QPointer<AiImportModel> self(this);
    QPointer<AiImportServices> services = m_services;
    setImporting(true);
    setErrorText({});
    // A copy, so that the later steps can reach the database, the catalogue and the callbacks even
    // when the screen and its services object are gone.
    const AiImportServices::Parts parts = services->parts();
    // The program's catalogue, which outlives the screen; its language may change meanwhile.
    const Catalogue &catalogue = parts.catalogue;
    // The inputs are read before the first wait, since the setters may change them while the
    // import runs.
    const QString asked = m_cookbookId;
    const QString pictureUrl = fileimport::trimmed(m_videoPictureUrl);
    const QString link = m_sourceUrl;

    // The part that can still be undone: until the transaction commits, a failure leaves nothing behind.
    std::optional<Cookbook> cookbook;
    QStringList ids;
    try {
        // Tries the cookbook asked for, then "starter", then the default one. An empty id skips
        // the first lookup, and an id that no longer exists falls through to the next instead of
        // failing.
        QCoro::Task<std::optional<Cookbook>> find = parts.database.run([asked](Executor &executor) {
            CookbookDao cookbooks(executor);
            std::optional<Cookbook> found = asked.isEmpty() ? std::nullopt : cookbooks.getCookbookById(asked);
            if (!found) {
                found = cookbooks.getCookbookById(u"starter"_s);
            }
            return found ? found : cookbooks.getDefaultCookbook();
        });
        cookbook = co_await std::move(find);
        // Nothing is written yet, so closing the screen up to this point cancels the import.
        if (!self) {
            co_return;
        }
        if (!cookbook) {
            setImporting(false);
            setErrorText(catalogue.texts().aiNoCookbook());
            Q_EMIT importFinished({});
            co_return;
        }
        // A link that is blank after trimming is passed as no source at all, so "  " does not end
        // up as a recipe's source.
        QCoro::Task<QStringList> import = AiImportService::importAllFromJson(
            text, parts.database, cookbook->id(), positions, fileimport::trimmed(link).isEmpty() ? std::nullopt : std::optional(link));
        ids = co_await std::move(import);
    } catch (...) {
        diag(u"Import", u"Failed to import the pasted recipes: "_s + describe(std::current_exception()));
        // The log entry is written either way, but the model's state may be touched only while it
        // lives.
        if (self) {
            setImporting(false);
            setErrorText(catalogue.texts().importNothingSaved());
            Q_EMIT importFinished({});
        }
        co_return;
    }

    // The recipes are saved: what follows only reports them, so a failure here must not invite a
    // second import of the same answer.
    try {
        // Comes before the test of self, so the recipes get their picture even when the screen was
        // closed during the save. The task is not awaited: the success message need not wait for a
        // download.
        if (!pictureUrl.isEmpty()) {
            attachPhotoToRecipes(&parts.database, ids, pictureUrl, parts.documentsFolder, parts.pictureClient);
        }
        if (!self) {
            co_return;
        }
        const int count = int(ids.size());
        // False when a fallback was used, and then the message names the cookbook. With an empty
        // id and two recipes saved into "starter", the user reads where they went; with an
        // existing id asked for, the count is enough.
        const bool asAsked = cookbook->id() == asked;
        const QString message = asAsked ? (count == 1 ? catalogue.texts().recipeImportedSuccess() : catalogue.texts().aiImportedCount(count))
                                        : catalogue.texts().aiImportedInto(count, cookbook->name());
        if (AppSnackbar *snackbar = parts.snackbar) {
            if (count == 1 && parts.openRecipe) {
                // The action may be tapped long after this coroutine has ended, so the lambda owns
                // copies of the callback and the id and does not refer to the model.
                snackbar->successWithAction(message, catalogue.texts().actionView(), [open = parts.openRecipe, id = ids.first()] { open(id); });
            } else {
                snackbar->success(message);
            }
        }
        // The importing flag stays set on this path, which keeps importChosen() from saving the
        // same answer again.
        Q_EMIT importFinished(ids);
        Q_EMIT closeRequested();
    } catch (...) {
        diag(u"Import", u"The imported recipes could not be reported: "_s + describe(std::current_exception()));
    }
}

AiPreviewRecipes::AiPreviewRecipes(QObject *parent) : QAbstractListModel(parent)
{
    // New recipes change the count and the ticks as well, so selectionChanged follows by itself
    // and load() emits one signal.
    connect(this, &AiPreviewRecipes::recipesChanged, this, &AiPreviewRecipes::selectionChanged);
}

// Replaces all rows. The ticks are kept by row number and would fall on the wrong recipes of a new
// answer, so they are emptied inside the same reset; each recipe starts out ticked.
void AiPreviewRecipes::load(const QString &text)
{
    beginResetModel();
    m_recipes = AiImportService::extractRecipes(text);
    m_unticked.clear();
    endResetModel();
    Q_EMIT recipesChanged();
}

// Changes one tick and ignores a call that changes nothing. As the set holds the unticked rows, a
// row already has the wanted state when selected differs from contains(row): ticking a ticked row
// compares true with false and returns. A single recipe cannot be unticked.
void AiPreviewRecipes::setSelected(int row, bool selected)
{
    if (row < 0 || row >= m_recipes.size() || !multiple() || selected != m_unticked.contains(row)) {
        return;
    }
    if (selected) {
        m_unticked.remove(row);
    } else {
        m_unticked.insert(row);
    }
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, { SelectedRole, CheckLabelRole });
    Q_EMIT selectionChanged();
}

// Row numbers of the ticked recipes in ascending order; empty when all are unticked or none is
// loaded.
QVariantList AiPreviewRecipes::chosenPositions() const
{
    QVariantList positions;
    for (int row = 0; row < m_recipes.size(); ++row) {
        if (!m_unticked.contains(row)) {
            positions.append(row);
        }
    }
    return positions;
}

int AiPreviewRecipes::count() const
{
    return int(m_recipes.size());
}

// The subtraction holds because setSelected() admits existing rows alone and load() empties the
// set.
int AiPreviewRecipes::selectedCount() const
{
    return count() - int(m_unticked.size());
}

bool AiPreviewRecipes::multiple() const
{
    return m_recipes.size() >= 2;
}

// Empty for fewer than two recipes, where there is nothing to choose. With three recipes and one
// unticked it reads "2 of 3 will be imported."
QString AiPreviewRecipes::selectionLine() const
{
    if (!multiple()) {
        return {};
    }
    if (m_unticked.isEmpty()) {
        return u"Untick any you don't want to import."_s;
    }
    return QString::number(selectedCount()) + u" of "_s + QString::number(count()) + u" will be imported."_s;
}

QString AiPreviewRecipes::buttonText() const
{
    const int selected = selectedCount();
    // Covers an empty list as well as one with all recipes unticked, and has to come before the
    // test for a single recipe, which an empty list would pass too.
    if (selected == 0) {
        return u"Nothing selected"_s;
    }
    if (!multiple()) {
        return u"Import to Cookbook"_s;
    }
    return selected == 1 ? u"Import 1 Recipe"_s : u"Import "_s + QString::number(selected) + u" Recipes"_s;
}

bool AiPreviewRecipes::canImport() const
{
    return selectedCount() > 0;
}

// A list has no children, so a valid parent gives 0.
int AiPreviewRecipes::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

// Reads the JSON anew for each request. The answer comes from outside, so missing members and
// entries of an unexpected kind give empty texts or lists.
QVariant AiPreviewRecipes::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_recipes.size()) {
        return {};
    }
    const Json &recipe = m_recipes[index.row()];
    // Static because listAt returns a reference, which has to stay valid after the lambda returns;
    // a local empty array would dangle.
    static const Json none = Json::array();
    const auto listAt = [&recipe](std::string_view key) -> const Json & {
        const auto member = recipe.find(key);
        return member != recipe.end() && member->is_array() ? *member : none;
    };
    // Headings sit in the ingredient array as entries of their own, marked by their notes.
    const auto isHeading = [](const Json &entry) { return entry.is_object() && memberText(entry, "notes") == AiImportService::headingNotes; };
    switch (role) {
    case TitleRole: {
        const QString title = memberText(recipe, "title");
        return title.isEmpty() ? u"Untitled Recipe"_s : title;
    }
    case SelectedRole:
        return !m_unticked.contains(index.row());
    case CheckLabelRole: {
        const QString title = memberText(recipe, "title");
        return QString((m_unticked.contains(index.row()) ? u"Leave out "_s : u"Import "_s) + (title.isEmpty() ? u"this recipe"_s : title));
    }
    case IngredientCountRole: {
        const Json &ingredients = listAt("ingredients");
        // Headings are left out: a heading "Sauce" followed by two ingredients counts as 2, though
        // it takes three lines in the list.
        return int(std::count_if(ingredients.begin(), ingredients.end(), [&isHeading](const Json &entry) { return !isHeading(entry); }));
    }
    case StepCountRole:
        return int(listAt("steps").size());
    case CourseRole:
        return memberText(recipe, "course");
    case CategoryRole:
        return memberText(recipe, "category");
    case DescriptionRole:
        return memberText(recipe, "description");
    case ServingsRole:
        return memberText(recipe, "servings");
    case PrepMinutesRole:
        return memberText(recipe, "prepTimeMinutes");
    case CookMinutesRole:
        return memberText(recipe, "cookTimeMinutes");
    case TagsRole: {
        QStringList tags;
        for (const Json &tag : listAt("tags")) {
            if (tag.is_string()) {
                tags.append(toQString(tag));
            }
        }
        return tags;
    }
    case IngredientLinesRole: {
        QVariantList lines;
        for (const Json &entry : listAt("ingredients")) {
            // Headings use up the limit like ingredients do, which keeps this list in step with
            // MoreIngredientsRole.
            if (lines.size() == shownIngredients) {
                break;
            }
            if (isHeading(entry)) {
                lines.append(QVariantMap { { u"heading"_s, true }, { u"text"_s, memberText(entry, "name") } });
                continue;
            }
            QStringList parts;
            // Empty parts are skipped so that no double spaces arise: amount "2", no unit and name
            // "eggs" give "2 eggs". An entry that is not an object gives an empty line but keeps
            // its place.
            for (const char *key : { "amount", "unit", "name" }) {
                const QString part = entry.is_object() ? memberText(entry, key) : QString();
                if (!part.isEmpty()) {
                    parts.append(part);
                }
            }
            lines.append(QVariantMap { { u"heading"_s, false }, { u"text"_s, parts.join(u' ') } });
        }
        return lines;
    }
    case MoreIngredientsRole:
        // Counts entries beyond the shown ones, headings included; the lower bound of 0 covers
        // lists shorter than the limit.
        return std::max(0, int(listAt("ingredients").size()) - shownIngredients);
    case StepLinesRole: {
        QStringList lines;
        int number = 0;
        for (const Json &entry : listAt("steps")) {
            if (number == shownSteps) {
                break;
            }
            ++number;
            // An entry that is not an object still takes its number, so the later steps keep the
            // numbers of their places in the answer.
            lines.append(QString::number(number) + u". "_s + (entry.is_object() ? memberText(entry, "instruction") : QString()));
        }
        return lines;
    }
    case MoreStepsRole:
        return std::max(0, int(listAt("steps").size()) - shownSteps);
    default:
        return {};
    }
}

// The names by which QML delegates read the roles. A new role needs an entry here as well as a
// case in data().
QHash<int, QByteArray> AiPreviewRecipes::roleNames() const
{
    return {
        { TitleRole, "title" },
        { SelectedRole, "selected" },
        { CheckLabelRole, "checkLabel" },
        { IngredientCountRole, "ingredientCount" },
        { StepCountRole, "stepCount" },
        { CourseRole, "course" },
        { CategoryRole, "category" },
        { DescriptionRole, "description" },
        { ServingsRole, "servings" },
        { PrepMinutesRole, "prepMinutes" },
        { CookMinutesRole, "cookMinutes" },
        { TagsRole, "tags" },
        { IngredientLinesRole, "ingredientLines" },
        { MoreIngredientsRole, "moreIngredients" },
        { StepLinesRole, "stepLines" },
        { MoreStepsRole, "moreSteps" },
    };
}

} // namespace bw

#include "moc_aiimportmodel.cpp"

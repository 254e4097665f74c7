/*
 * Sorts whatever the user pasted, picked or scanned and drives the matching import as a coroutine
 * until a preview, a message or a route request comes out. The link field's text branches into
 * JSON, a link or prose, and a link into a video or a web page; recipes already read from the text
 * around a link travel along as a fallback. Results leave through signals and the snackbar. The
 * roads share the busy flag with its message, the video token and the pointer to the sheets. After
 * a wait they test a guard before touching members again, because the sheet can be gone by then.
 */
#include "importsheetmodel.h"

#include "barcodeproduct.h"
#include "importerrortexts.h"
#include "importinput.h"
#include "importsheetroads.h"
#include "importsheets.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/importsupport.h"
#include "app/services/import/saver/ownexport.h"
#include "app/ui/screens/import/preview/importpreviewcore.h"
#include "app/ui/screens/import/preview/importpreviewmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// An empty list gives false, so a parser that found nothing and one that returned only hollow
// recipes are handled alike.
bool anyWithContent(const QList<ImportedRecipe> &recipes)
{
    return std::any_of(recipes.cbegin(), recipes.cend(), [](const ImportedRecipe &recipe) { return importpreview::hasRecipeContent(recipe); });
}

// A recipe that the text around a link gave in full: the link then need not be fetched.
bool anyComplete(const QList<ImportedRecipe> &recipes)
{
    // Both lists must be filled in the same recipe. One recipe with only ingredients and another
    // with only instructions do not count together, and the link is still followed.
    return std::any_of(
        recipes.cbegin(), recipes.cend(), [](const ImportedRecipe &recipe) { return !recipe.ingredients().isEmpty() && !recipe.instructions().isEmpty(); });
}

// These words go to the diagnostic log and not to the user, so they are plain English instead of
// catalogue texts.
QString reasonText(fileimport::SkipReason reason)
{
    using Reason = fileimport::SkipReason;
    switch (reason) {
    case Reason::Unreadable:
        return u"the entry may not be read"_s;
    case Reason::Damaged:
        return u"the entry is damaged"_s;
    case Reason::Incomplete:
        return u"the record is cut off"_s;
    case Reason::Unparsable:
        return u"the record could not be parsed"_s;
    case Reason::Backup:
        return u"it is a backup of this program"_s;
    }
    return u"unknown"_s;
}

PreviewTextSource previewSource(const std::optional<VideoTextSource> &source)
{
    if (!source) {
        return PreviewTextSource::None;
    }
    // Every source other than captions counts as the description, so a value added to the enum
    // would also land there until it is handled here.
    return *source == VideoTextSource::captions ? PreviewTextSource::Captions : PreviewTextSource::Description;
}

} // namespace

ImportSheetModel::ImportSheetModel(QObject *parent) : QObject(parent)
{
}

ImportSheetModel::~ImportSheetModel()
{
    // A video import still running ends at once; its late result finds no sheet.
    if (m_videoToken) {
        m_videoToken->cancel();
    }
}

ImportSheets *ImportSheetModel::sheets() const
{
    return m_sheets;
}

void ImportSheetModel::setSheets(ImportSheets *sheets)
{
    if (m_sheets == sheets) {
        return;
    }
    m_sheets = sheets;
    // On the first call the connection is still empty and this does nothing. On a later one the
    // old catalogue must be cut off, or its language changes would go on refreshing this sheet.
    disconnect(m_languageConnection);
    if (m_sheets) {
        // Two signals are needed because busyText is notified by busyChanged, while the badge and
        // button texts are notified by textsChanged.
        m_languageConnection = connect(&m_sheets->catalogue(), &Catalogue::languageChanged, this, [this] {
            emit textsChanged();
            emit busyChanged();
        });
    }
    emit sheetsChanged();
    // The texts come with the sheets' catalogue.
    emit textsChanged();
    emit busyChanged();
}

QString ImportSheetModel::cookbookId() const
{
    return m_cookbookId;
}

void ImportSheetModel::setCookbookId(const QString &id)
{
    if (m_cookbookId == id) {
        return;
    }
    m_cookbookId = id;
    emit cookbookIdChanged();
}

bool ImportSheetModel::isCurrent() const
{
    return m_current;
}

void ImportSheetModel::setCurrent(bool current)
{
    if (m_current == current) {
        return;
    }
    m_current = current;
    emit currentChanged();
}

QString ImportSheetModel::text() const
{
    return m_text;
}

void ImportSheetModel::setText(const QString &text)
{
    if (m_text == text) {
        return;
    }
    m_text = text;
    emit textChanged();
    updatePlatform();
}

void ImportSheetModel::updatePlatform()
{
    const std::optional<RecipePlatform> platform = detectPlatform(m_text);
    if (platform == m_platform) {
        return;
    }
    m_platform = platform;
    // The platform also feeds the badge, the button texts and the overlay's text, each bound to
    // one of the two signals that follow, so all three go out together.
    emit platformChanged();
    emit textsChanged();
    emit busyChanged();
}

int ImportSheetModel::platform() const
{
    return m_platform ? int(*m_platform) : -1;
}

QString ImportSheetModel::badgeText() const
{
    if (!m_sheets) {
        return {};
    }
    return m_platform ? texts().addRecipeSheetPlatformLink(platformInfo(*m_platform).displayName) : QString();
}

QString ImportSheetModel::importButtonText() const
{
    if (!m_sheets) {
        return {};
    }
    if (!m_platform || *m_platform == RecipePlatform::Website) {
        return texts().addRecipeSheetImportRecipe();
    }
    return texts().addRecipeSheetImportFrom(platformInfo(*m_platform).displayName);
}

QString ImportSheetModel::importButtonAccessibleName() const
{
    if (!m_sheets) {
        return {};
    }
    // Unlike the visible label, a plain website gets the "import from" wording with its display
    // name here; only a text without a platform falls back to the general link wording.
    if (!m_platform) {
        return texts().addRecipeSheetImportFromLink();
    }
    return texts().addRecipeSheetImportFrom(platformInfo(*m_platform).displayName);
}

bool ImportSheetModel::isBusy() const
{
    return m_busy;
}

QString ImportSheetModel::busyText() const
{
    if (!m_sheets) {
        return {};
    }
    // The road's own message shows only while the field names no platform or a plain website. With
    // any other platform in the field its name wins, whatever message showLoading stored.
    if (!m_platform || *m_platform == RecipePlatform::Website) {
        return m_busyMessage.value_or(texts().loadingText());
    }
    return texts().addRecipeSheetGrabbing(platformInfo(*m_platform).displayName);
}

bool ImportSheetModel::canCancel() const
{
    // This follows the token alone and not m_busy, so code that sets or clears m_videoToken has to
    // emit busyChanged afterwards.
    return m_videoToken != nullptr;
}

const AppLocalizations &ImportSheetModel::texts() const
{
    return m_sheets->catalogue().texts();
}

void ImportSheetModel::showLoading(const QString &message)
{
    m_busy = true;
    m_busyMessage = message;
    emit busyChanged();
}

void ImportSheetModel::hideLoading()
{
    // Nothing is emitted when the overlay is already down, so error paths may call this a second
    // time without harm.
    if (!m_busy && !m_busyMessage) {
        return;
    }
    m_busy = false;
    m_busyMessage.reset();
    emit busyChanged();
}

void ImportSheetModel::showError(const QString &message)
{
    if (m_sheets && m_sheets->snackbar()) {
        m_sheets->snackbar()->error(message);
    }
}

void ImportSheetModel::showSuccess(const QString &message)
{
    if (m_sheets && m_sheets->snackbar()) {
        m_sheets->snackbar()->success(message);
    }
}

// False means that no preview took the request: the sheet is not current, the sheets are gone, or
// none could be made. processFileWithDispatcher decides by this value whether to delete the
// unpacked photos, so true may be returned only once a preview exists and has been announced.
bool ImportSheetModel::showImportPreview(PreviewRequest request)
{
    if (!m_current || !m_sheets) {
        return false;
    }
    QObject *preview = m_sheets->makePreview({
        .recipes = std::move(request.recipes),
        .cookbookId = m_cookbookId,
        .sourceUrl = std::move(request.sourceUrl),
        .videoTextSource = previewSource(request.videoTextSource),
        .temporaryFolder = std::move(request.temporaryFolder),
        .unreadableEntries = std::move(request.unreadableEntries),
        .recipesReadOfMore = request.recipesReadOfMore,
    });
    if (!preview) {
        return false;
    }
    emit previewRequested(preview);
    return true;
}

// A QCoro task starts at once and runs on when its handle is dropped, so the caller returns at the
// first real wait. The roads take their strings by value for that reason: a reference could
// outlive the caller's string.
void ImportSheetModel::importFromUrl()
{
    (void)runLinkField();
}

void ImportSheetModel::pasteUrl()
{
    if (!m_sheets) {
        return;
    }
    const QString text = newrecipe::trimmedInput(m_sheets->roads().clipboardText());
    if (text.isEmpty()) {
        showError(texts().addRecipeNothingToPaste());
        return;
    }
    setText(text);
    // Emitted even when the clipboard holds what the field already shows; setText returns early
    // then, but the cursor still has to move.
    emit pasted();
}

void ImportSheetModel::importFromText(const QString &text)
{
    (void)runPastedText(text);
}

void ImportSheetModel::importFromFile()
{
    (void)runFile();
}

void ImportSheetModel::importFromPath(const QString &path)
{
    (void)runChosenFile(path);
}

void ImportSheetModel::importFromBarcode()
{
    (void)runBarcode();
}

void ImportSheetModel::cancelVideoImport()
{
    if (!m_videoToken) {
        return;
    }
    // The token leaves the member before cancel() is called. If the waiting import resumes at
    // once, it finds that m_videoToken is no longer its own, sees the cancelled token and ends
    // without touching the overlay.
    const std::shared_ptr<ImportCancellation> token = std::move(m_videoToken);
    m_videoToken.reset();
    token->cancel();
    // The fields are cleared by hand because hideLoading emits nothing when the overlay is down,
    // while canCancel has changed in any case.
    m_busy = false;
    m_busyMessage.reset();
    emit busyChanged();
}

void ImportSheetModel::acceptAssistantOffer()
{
    // The offer is used up by one call. When the sheet is not current it is dropped, so a later
    // call cannot open the route with it.
    if (!m_offeredVideo || !m_current) {
        m_offeredVideo.reset();
        return;
    }
    // Copied before the reset, which destroys the stored result; the route's values are read from
    // this copy.
    const VideoImportResult result = *m_offeredVideo;
    m_offeredVideo.reset();
    const std::optional<QString> &picture = result.text().thumbnailUrl();
    // The videoPictureUrl key is there even without a picture and then holds a null value, so a
    // receiver must test the value and not the key.
    emit routeRequested(u"/ai-import"_s,
        {
            { u"cookbookId"_s, m_cookbookId },
            { u"videoText"_s, result.textForAi() },
            { u"sourceUrl"_s, result.text().link().url() },
            { u"videoPictureUrl"_s, picture ? QVariant(*picture) : QVariant::fromValue(nullptr) },
        });
}

QCoro::Task<> ImportSheetModel::runLinkField()
{
    const QString text = newrecipe::trimmedInput(m_text);
    if (text.isEmpty()) {
        showError(texts().addRecipePasteLinkFirst());
        co_return;
    }
    // This test comes before the search for a link, because a recipe in JSON often holds addresses
    // of its own, such as its picture's, and one of those would be followed instead.
    if (text.startsWith(u'{') || text.startsWith(u'[') || text.startsWith(u"```"_s)) {
        QCoro::Task<> json = importPastedJson(text);
        co_await json;
        co_return;
    }
    const std::optional<QString> link = newrecipe::linkIn(text);
    // Without an http(s) link the whole text is tried as an address, so a bare host with a path
    // still works. The rest then stays empty and the address is followed directly.
    const std::optional<QString> address = newrecipe::normalizeAndValidateUrl(link.value_or(text));
    if (address) {
        const QString rest = link ? newrecipe::textAroundLinks(text) : QString();
        if (!rest.isEmpty()) {
            QCoro::Task<> pasted = importPastedText(rest, address);
            co_await pasted;
        } else {
            QCoro::Task<> followed = importFromLink(*address, {});
            co_await followed;
        }
        co_return;
    }
    // Also reached when a link was refused; the text is then parsed with no link to follow. A text
    // of 41 characters with a space counts as prose, one of 40 gets the "not a link" message.
    if (text.size() > 40 && text.contains(u' ')) {
        QCoro::Task<> pasted = importPastedText(text, std::nullopt);
        co_await pasted;
        co_return;
    }
    showError(texts().addRecipeNotALink());
}

QCoro::Task<> ImportSheetModel::importPastedText(QString text, std::optional<QString> link)
{
    if (!m_sheets) {
        co_return;
    }
    showLoading(texts().parsingRecipe());
    QList<ImportedRecipe> recipes;
    try {
        recipes = m_sheets->roads().parseTextMulti(text);
    } catch (...) {
        hideLoading();
        showError(friendlyImportError(std::current_exception(), texts()));
        co_return;
    }
    hideLoading();
    // Partial recipes go along as a fallback. If the text gave only ingredients, the link is
    // fetched first, and those ingredients are shown only when it yields no recipe.
    if (link && !anyComplete(recipes)) {
        QCoro::Task<> followed = importFromLink(*link, recipes);
        co_await followed;
        co_return;
    }
    if (!anyWithContent(recipes)) {
        showError(texts().addRecipeNoRecipeInText());
        co_return;
    }
    showImportPreview({ .recipes = recipes });
}

QCoro::Task<> ImportSheetModel::importFromLink(QString address, QList<ImportedRecipe> otherwise)
{
    // The address itself picks the road, not m_platform, which merely mirrors the field for
    // display.
    if (const std::optional<VideoLink> video = VideoLink::parse(address)) {
        QCoro::Task<> road = importFromVideo(*video, std::move(otherwise));
        co_await road;
    } else {
        QCoro::Task<> road = importFromWebPage(std::move(address), std::move(otherwise));
        co_await road;
    }
}

QCoro::Task<> ImportSheetModel::importFromWebPage(QString address, QList<ImportedRecipe> otherwise)
{
    if (!m_sheets) {
        co_return;
    }
    QPointer<ImportSheetModel> guard(this);
    // The answer for a page that was read but held no recipe; a failure replaces it further down.
    QString message = texts().importNoRecipeAtLink();
    showLoading(texts().importProgress());
    std::optional<ImportedRecipe> recipe;
    std::exception_ptr failure;
    try {
        QCoro::Task<ImportedRecipe> read = m_sheets->roads().importLink(address);
        recipe = co_await read;
    } catch (...) {
        // Only kept here. Turning it into a message needs texts() and so the sheets, which must
        // first be tested after the wait.
        failure = std::current_exception();
    }
    if (!guard || !m_sheets) {
        co_return;
    }
    if (recipe && importpreview::hasRecipeContent(*recipe)) {
        hideLoading();
        showImportPreview({ .recipes = { *recipe }, .sourceUrl = address });
        co_return;
    }
    if (failure) {
        message = friendlyImportError(failure, texts());
    }
    hideLoading();
    // The page's recipe comes first, then the recipes from the text, then the error. A failed
    // download therefore stays silent when the text already gave something to show.
    if (anyWithContent(otherwise)) {
        showImportPreview({ .recipes = otherwise });
        co_return;
    }
    showError(message);
}

QCoro::Task<> ImportSheetModel::importFromVideo(VideoLink link, QList<ImportedRecipe> otherwise)
{
    if (!m_sheets) {
        co_return;
    }
    QPointer<ImportSheetModel> guard(this);
    const auto token = std::make_shared<ImportCancellation>();
    // At most one video import is live: starting another cancels the one before, whose coroutine
    // then ends at its own isCancelled test.
    if (m_videoToken) {
        m_videoToken->cancel();
    }
    m_videoToken = token;
    showLoading(texts().importProgress());
    std::optional<VideoImportResult> result;
    std::optional<QString> message;
    // Remembered as a flag because C++ allows no co_await inside a catch handler; the web page
    // road starts after the try block.
    bool notAVideo = false;
    try {
        QCoro::Task<VideoImportResult> read = m_sheets->roads().importVideo(link, token);
        result = co_await read;
    } catch (const VideoImportCancelled &) {
    } catch (const VideoImportException &error) {
        notAVideo = error.failure() == VideoImportFailure::notAVideo;
        // The exception can arrive after the sheet has closed, so the guard is tested here too
        // before texts() is used.
        if (guard && m_sheets) {
            message = videoImportErrorMessage(texts(), error);
        }
    } catch (...) {
        diag(u"Import", u"Video import failed: "_s + failureText(std::current_exception()));
        if (guard && m_sheets) {
            message = texts().videoImportUnreadable();
        }
    }
    if (!guard || !m_sheets) {
        co_return;
    }
    // A newer import holds its own token, which this one must leave alone.
    if (m_videoToken == token) {
        m_videoToken.reset();
        emit busyChanged();
    }
    // Returns without hideLoading on purpose: cancelVideoImport has already lowered the overlay,
    // or a newer import has raised it for itself.
    if (token->isCancelled()) {
        co_return;
    }
    hideLoading();
    if (notAVideo) {
        QCoro::Task<> page = importFromWebPage(link.url(), std::move(otherwise));
        co_await page;
        co_return;
    }
    if (result && result->recipe() && importpreview::hasRecipeContent(*result->recipe())) {
        showImportPreview({ .recipes = { *result->recipe() }, .sourceUrl = result->text().link().url(), .videoTextSource = result->source() });
        co_return;
    }
    if (anyWithContent(otherwise)) {
        showImportPreview({ .recipes = otherwise });
        co_return;
    }
    if (result && result->hasTextForAi()) {
        // Stored before the signal, since a directly connected receiver may call
        // acceptAssistantOffer while the signal is still being delivered.
        m_offeredVideo = result;
        emit assistantOffered();
        co_return;
    }
    // The message is empty when the import ended without an error but brought neither a recipe nor
    // text for the assistant.
    showError(message.value_or(texts().videoImportNoRecipe()));
}

// Unlike the link field, this road hands the whole text to the parser, links included, and follows
// no address.
QCoro::Task<> ImportSheetModel::runPastedText(QString entered)
{
    if (!m_sheets) {
        co_return;
    }
    const QString text = newrecipe::trimmedInput(entered);
    if (text.isEmpty()) {
        co_return;
    }
    showLoading(texts().parsingRecipe());
    QList<ImportedRecipe> recipes;
    try {
        recipes = m_sheets->roads().parseTextMulti(text);
    } catch (...) {
        hideLoading();
        showError(texts().failedToParse(failureText(std::current_exception())));
        co_return;
    }
    hideLoading();
    if (!anyWithContent(recipes)) {
        showError(texts().importNoRecipeInText());
        co_return;
    }
    showImportPreview({ .recipes = recipes });
}

QCoro::Task<> ImportSheetModel::importPastedJson(QString pasted)
{
    if (!m_sheets) {
        co_return;
    }
    const QString text = newrecipe::withoutCodeFence(pasted);
    const QString message = texts().addRecipeNoRecipeInJson();
    showLoading(texts().parsingRecipe());
    const JsonParseResult parsed = parseJson(text);
    // The text only looked like JSON. A Markdown link such as a title in square brackets followed
    // by its address starts with "[" too, so it is searched for a link before the JSON error is
    // shown.
    if (!parsed.value) {
        hideLoading();
        const std::optional<QString> link = newrecipe::linkIn(text);
        const std::optional<QString> address = link ? newrecipe::normalizeAndValidateUrl(*link) : std::nullopt;
        if (!address) {
            showError(texts().addRecipeInvalidJson());
            co_return;
        }
        const QString rest = newrecipe::textAroundLinks(text);
        if (!rest.isEmpty()) {
            QCoro::Task<> around = importPastedText(rest, address);
            co_await around;
        } else {
            QCoro::Task<> followed = importFromLink(*address, {});
            co_await followed;
        }
        co_return;
    }
    try {
        // The program's own export is recognised first and read by OwnExport; other JSON goes to
        // the general file parser.
        if (OwnExport::matches(*parsed.value)) {
            hideLoading();
            processOwnExport(OwnExport::recipes(*parsed.value), message);
            co_return;
        }
        // The parser wants a file name, which pasted text lacks, so it gets one with the json
        // extension.
        const QList<ImportedRecipe> recipes = m_sheets->roads().parseFile(text, u"pasted.json"_s);
        hideLoading();
        if (anyWithContent(recipes)) {
            showImportPreview({ .recipes = recipes });
        } else {
            showError(message);
        }
    } catch (...) {
        hideLoading();
        showError(message);
    }
}

void ImportSheetModel::processOwnExport(const QList<ImportedRecipe> &recipes, const QString &message)
{
    if (anyWithContent(recipes)) {
        showImportPreview({ .recipes = recipes });
    } else {
        showError(message);
    }
}

QCoro::Task<> ImportSheetModel::runFile()
{
    if (!m_sheets) {
        co_return;
    }
    QPointer<ImportSheetModel> guard(this);
    ImportSheetRoads &roads = m_sheets->roads();
    QCoro::Task<FileChoice> choosing = roads.chooseFile();
    const FileChoice choice = co_await choosing;
    if (!guard || !m_sheets) {
        co_return;
    }
    // No path and no error means that the user closed the dialog, which ends the road without a
    // message.
    if (!choice.path) {
        if (!choice.error.isEmpty()) {
            showError(texts().importFileUnreadable());
        }
        co_return;
    }
    QCoro::Task<> reading = runChosenFile(*choice.path);
    co_await reading;
}

QCoro::Task<> ImportSheetModel::runChosenFile(QString path)
{
    if (!m_sheets) {
        co_return;
    }
    QPointer<ImportSheetModel> guard(this);
    ImportSheetRoads &roads = m_sheets->roads();
    const QString name = QFileInfo(path).fileName();
    std::optional<newrecipe::FileKind> kind = newrecipe::kindOfName(name);
    QByteArray head;
    // A name that already tells the kind is refused unread.
    if (!kind) {
        head = roads.startOf(path);
        kind = newrecipe::kindOf(head);
    }
    if (kind == newrecipe::FileKind::Pdf) {
        showError(texts().importPdfMobileOnly());
        co_return;
    }
    if (kind == newrecipe::FileKind::Photo) {
        showError(texts().importPhotoMobileOnly());
        co_return;
    }
    // Head has been read by now, since a file whose name told its kind has already been refused.
    // Being a zip file does not settle what it is, so the backup test decides between restoring
    // and importing.
    if (fileimport::isZip(head)) {
        showLoading(texts().importProcessing());
        QCoro::Task<bool> testing = roads.isBackupAt(path);
        const bool backup = co_await testing;
        if (!guard) {
            co_return;
        }
        if (backup) {
            QCoro::Task<> restoring = restoreBackup(path);
            co_await restoring;
        } else {
            QCoro::Task<> reading = processFileWithDispatcher(name, path);
            co_await reading;
        }
        co_return;
    }
    QCoro::Task<> reading = processFileWithDispatcher(name, path);
    co_await reading;
}

QCoro::Task<> ImportSheetModel::processFileWithDispatcher(QString fileName, QString path)
{
    if (!m_sheets) {
        co_return;
    }
    QPointer<ImportSheetModel> guard(this);
    ImportSheetRoads &roads = m_sheets->roads();
    showLoading(texts().importProcessing());
    const std::optional<QString> folder = roads.importPhotoFolder();
    // From here every path must run to the end of the method, a closed sheet included: an early
    // co_return would leave the photo folder behind. It stays false until a preview has taken the
    // folder over.
    bool opened = false;
    std::exception_ptr failure;
    try {
        bool done = false;
        if (QFileInfo(fileName).suffix().toLower() == u"json"_s) {
            QCoro::Task<std::optional<QList<ImportedRecipe>>> testing = roads.ownExportOf(path);
            const std::optional<QList<ImportedRecipe>> own = co_await testing;
            if (guard && own) {
                hideLoading();
                processOwnExport(*own, texts().importNoRecipeInFile());
                done = true;
            }
            // With the sheet gone the file is not read any further, but the folder is still
            // removed below.
            done = done || !guard;
        }
        if (!done) {
            QCoro::Task<fileimport::FileImportResult> reading = roads.importFile(fileName, path, folder);
            const fileimport::FileImportResult result = co_await reading;
            QStringList unreadable;
            for (const fileimport::SkippedRecord &skipped : result.skipped) {
                diag(u"Import", u"Could not read "_s + skipped.name + u": "_s + reasonText(skipped.reason));
                unreadable.append(skipped.name);
            }
            if (guard) {
                hideLoading();
                if (!anyWithContent(result.recipes)) {
                    showError(texts().importNoRecipeInFile());
                } else {
                    // The count is passed on only when the cap cut the reading short: 200 recipes
                    // read up to the cap give 200, while a file read whole gives 0.
                    opened = showImportPreview({ .recipes = result.recipes,
                        .temporaryFolder = folder,
                        .unreadableEntries = unreadable,
                        .recipesReadOfMore = result.overRecipeCap ? int(result.recipes.size()) : 0 });
                }
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && guard) {
        hideLoading();
        // Rethrown to sort the failure by type: a file error has texts of its own, anything else
        // is shown with its failure text.
        try {
            std::rethrow_exception(failure);
        } catch (const fileimport::FileImportException &error) {
            showError(fileImportMessage(error, texts()));
        } catch (...) {
            showError(texts().failedToImport(failureText(failure)));
        }
    }
    // Until the preview takes them, the photos unpacked from the file are the road's to remove.
    if (!opened && folder) {
        ImportPreviewModel::deleteTemporaryFolder(*folder);
    }
}

QCoro::Task<> ImportSheetModel::restoreBackup(QString path)
{
    QPointer<ImportSheetModel> guard(this);
    showLoading(texts().aiImporting());
    // The overlay says what the restore's loading banner says, its running count included.
    QCoro::Task<bool> restoring = m_sheets->roads().restoreBackup(path, this, [guard](const QString &text) {
        // The restore can report progress after the sheet has closed; such a report is dropped.
        if (guard) {
            guard->showLoading(text);
        }
    });
    const bool restored = co_await restoring;
    if (!guard || !m_sheets) {
        co_return;
    }
    hideLoading();
    // A restore that did not succeed, or a sheet with something over it, only loses the overlay
    // and stays open.
    if (restored && m_current) {
        emit closeRequested();
    }
}

QCoro::Task<> ImportSheetModel::runBarcode()
{
    if (!m_sheets) {
        co_return;
    }
    QPointer<ImportSheetModel> guard(this);
    QCoro::Task<std::optional<QVariantMap>> scanning = m_sheets->roads().scanBarcode();
    const std::optional<QVariantMap> answer = co_await scanning;
    if (!guard || !answer) {
        co_return;
    }
    // A missing or unknown action matches no branch, and the road ends without a message.
    const QString action = answer->value(u"action"_s).toString();
    if (action == u"importFromUrl"_s) {
        // The scanned address goes through the field because runLinkField reads m_text; the badge
        // and the overlay's text follow it as well.
        setText(answer->value(u"url"_s).toString());
        QCoro::Task<> road = runLinkField();
        co_await road;
    } else if (action == u"saveAsRecipe"_s) {
        const ImportedRecipe recipe = barcode::productRecipe(answer->value(u"product"_s).value<ProductInfo>(), texts());
        if (importpreview::hasRecipeContent(recipe)) {
            showImportPreview({ .recipes = { recipe } });
        } else {
            showError(texts().scanProductNoRecipe());
        }
    } else if (action == u"addToShopping"_s) {
        // The product takes precedence over a plain name. A product without a name and a name of
        // white space both end up empty and get the same error.
        const QString name = newrecipe::trimmedInput(answer->contains(u"product"_s)
                ? barcode::productName(answer->value(u"product"_s).value<ProductInfo>()).value_or(QString())
                : answer->value(u"name"_s).toString());
        if (name.isEmpty()) {
            showError(texts().scanProductNoName());
        } else {
            QCoro::Task<> adding = addToShopping(name);
            co_await adding;
        }
    } else if (action == u"searchRecipes"_s) {
        emit routeRequested(u"/search"_s, {});
    }
}

QCoro::Task<> ImportSheetModel::addToShopping(QString name)
{
    QPointer<ImportSheetModel> guard(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<> adding = m_sheets->roads().addShoppingItem(name);
        co_await adding;
    } catch (...) {
        failure = std::current_exception();
    }
    // The wait may outlast the sheet; then neither the success nor the failure is announced.
    if (!guard || !m_sheets) {
        co_return;
    }
    if (failure) {
        showError(texts().addRecipeAddToShoppingFailed(failureText(failure)));
    } else {
        showSuccess(texts().addRecipeAddedToShopping(name));
    }
}

} // namespace bw

#include "moc_importsheetmodel.cpp"

/*
 * Loads a cookbook into editable fields, writes them back as an update or an insert, and deletes
 * or leaves the cookbook. Each public action checks its preconditions and then starts a coroutine,
 * whose escaping exceptions are reported as uncaught. The flags m_loading, m_saving and m_deleting
 * keep these actions from overlapping, and a guard pointer is checked after each wait because the
 * model may be gone by then. load() has to come first, for a new cookbook too: m_loading starts
 * true, and save() and requestDelete() refuse until it is cleared.
 */
#include "app/ui/screens/cookbooks/cookbookeditmodel.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/uncaught.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/platform/clock.h"
#include "app/platform/imagepicker.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/widgets/appsnackbar.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The picker's file copied byte for byte under the cover's name; the error text when it cannot be.
QString copyCover(const QString &source, const QString &target)
{
    // mkpath creates missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        return u"The photo folder could not be created"_s;
    }
    // QFile::copy never overwrites, so a file already under the target name would make the copy
    // fail.
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        return u"The picture could not be copied to "_s + target;
    }
    // An empty string means success; pickNow treats other results as the reason of the failure.
    return {};
}

// Blank text is stored as no description: "  " gives nullopt, while " Soups " gives "Soups".
std::optional<QString> descriptionToStore(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

std::optional<QString> pathToStore(const QString &path)
{
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

} // namespace

CookbookEditModel::CookbookEditModel(QObject *parent) : QObject(parent)
{
}

CookbookEditModel::~CookbookEditModel() = default;

CookbookScreens *CookbookEditModel::services() const
{
    return m_services;
}

void CookbookEditModel::setServices(CookbookScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    // Without this, the previous services' catalogue would go on raising languageChanged on this
    // model.
    disconnect(m_languageConnection);
    if (m_services) {
        m_languageConnection = connect(&m_services->options().catalogue, &Catalogue::languageChanged, this, [this] { Q_EMIT languageChanged(); });
    }
    Q_EMIT languageChanged();
    Q_EMIT servicesChanged();
}

recipeview::RecipeNeighbours *CookbookEditModel::neighbours() const
{
    return m_services ? m_services->options().neighbours : nullptr;
}

QString CookbookEditModel::cookbookId() const
{
    return m_cookbookId;
}

void CookbookEditModel::setCookbookId(const QString &cookbookId)
{
    if (m_cookbookId == cookbookId) {
        return;
    }
    m_cookbookId = cookbookId;
    Q_EMIT cookbookIdChanged();
}

// Only the exact id "new" means a new cookbook. An id not yet set also counts as editing, which is
// why load() checks for an empty id itself.
bool CookbookEditModel::editing() const
{
    return m_cookbookId != u"new"_s;
}

bool CookbookEditModel::loading() const
{
    return m_loading;
}

bool CookbookEditModel::saving() const
{
    return m_saving;
}

QString CookbookEditModel::name() const
{
    return m_name;
}

void CookbookEditModel::setName(const QString &name)
{
    if (m_name == name) {
        return;
    }
    m_name = name;
    Q_EMIT nameChanged();
}

QString CookbookEditModel::description() const
{
    return m_description;
}

void CookbookEditModel::setDescription(const QString &description)
{
    if (m_description == description) {
        return;
    }
    m_description = description;
    Q_EMIT descriptionChanged();
}

QString CookbookEditModel::coverPath() const
{
    return m_coverPath;
}

QString CookbookEditModel::nameError() const
{
    return m_nameError;
}

int CookbookEditModel::recipeCount() const
{
    return m_recipeCount;
}

// m_loaded is filled only by a successful read, so this stays false until the stored cookbook is
// there. It also vouches for the pointers calculateNutrition() follows.
bool CookbookEditModel::canCalculateNutrition() const
{
    const recipeview::RecipeNeighbours *seams = neighbours();
    if (!editing() || !m_loaded || !seams || !seams->bulkNutrition) {
        return false;
    }
    return seams->bulkNutrition->canCalculateNutritionIn(*m_loaded);
}

const AppLocalizations &CookbookEditModel::texts() const
{
    return m_services->options().catalogue.texts();
}

void CookbookEditModel::setSaving(bool saving)
{
    if (m_saving == saving) {
        return;
    }
    m_saving = saving;
    Q_EMIT stateChanged();
}

void CookbookEditModel::showInfo(const QString &message)
{
    if (m_services && m_services->options().snackbar) {
        m_services->options().snackbar->info(message);
    }
}

// The flag is set only once the services and the id are present, so a call that comes too early
// does nothing and can be repeated. After that the cookbook is read once per model.
void CookbookEditModel::load()
{
    if (m_loadStarted || !m_services || m_cookbookId.isEmpty()) {
        return;
    }
    m_loadStarted = true;
    reportingFailureAsUncaught(loadNow(), u"CookbookEditModel.load"_s);
}

QCoro::Task<> CookbookEditModel::loadNow()
{
    QPointer<CookbookEditModel> guard(this);
    if (!editing()) {
        m_loading = false;
        Q_EMIT stateChanged();
        co_return;
    }
    const QString id = m_cookbookId;
    struct Loaded
    {
        std::optional<Cookbook> cookbook;
        qint64 recipes = 0;
    };
    // Row and recipe count are read in one database run. The lambda takes the id by value and
    // touches no member, since the model may be destroyed while it is out.
    QCoro::Task<Loaded> reading = m_services->options().databases.database().run([id](Executor &executor) {
        Loaded loaded;
        loaded.cookbook = CookbookDao(executor).getCookbookById(id);
        loaded.recipes = RecipeDao(executor).getRecipeCountForCookbook(id);
        return loaded;
    });
    std::optional<Loaded> loaded;
    try {
        loaded = co_await std::move(reading);
    } catch (...) {
        // A failed read leaves loaded empty, and the code goes on below so that the loading state
        // still ends.
        if (guard && m_services) {
            showInfo(texts().errorGeneric() + u": "_s + currentExceptionText());
        }
    }
    if (!guard) {
        co_return;
    }
    if (loaded && loaded->cookbook) {
        m_loaded = loaded->cookbook;
        // The setters raise their own change signals; m_coverPath has no setter, so its signal is
        // raised by hand.
        setName(m_loaded->name());
        setDescription(m_loaded->description().value_or(QString()));
        m_coverPath = m_loaded->imagePath().value_or(QString());
        Q_EMIT coverPathChanged();
    }
    if (loaded) {
        m_recipeCount = int(loaded->recipes);
    }
    m_loading = false;
    Q_EMIT stateChanged();
}

void CookbookEditModel::pickFromGallery()
{
    if (!m_services || !m_services->options().picker) {
        return;
    }
    reportingFailureAsUncaught(pickNow(), u"CookbookEditModel.pickImage"_s);
}

QCoro::Task<> CookbookEditModel::pickNow()
{
    QPointer<CookbookEditModel> guard(this);
    ImagePicker &picker = *m_services->options().picker;
    QCoro::Task<ImagePick> picking = picker.pickImage(1200, 1200, 85);
    const ImagePick pick = co_await std::move(picking);
    // No path means that the user picked nothing, and the present cover stays.
    if (!guard || !pick.path) {
        co_return;
    }
    const CookbookScreens::Options &options = m_services->options();
    // The clock's microseconds become milliseconds for the file name: 5000000 gives
    // cookbook_5000.jpg. A new name for each pick also gives coverPath a new value, so bindings
    // see the change.
    const QString target = options.documentsFolder + u"/images/cookbook_"_s + QString::number(options.clock.nowMicros() / 1000) + u".jpg"_s;
    const QString source = *pick.path;
    // A cover is a photo of some megabytes: the copy stays off the loop.
    QFuture<QString> copying = QtConcurrent::run(copyCover, source, target);
    const QString failure = co_await copying;
    if (!guard) {
        co_return;
    }
    if (!failure.isEmpty()) {
        // The cover stays as it was; the log has the reason.
        reportUncaught(failure, u"CookbookEditModel.pickImage"_s);
        co_return;
    }
    // Set only after the copy succeeded, so the cover never names a file that failed to arrive.
    // The database learns of it with the next save.
    m_coverPath = target;
    Q_EMIT coverPathChanged();
}

void CookbookEditModel::removeCover()
{
    if (m_coverPath.isEmpty()) {
        return;
    }
    m_coverPath.clear();
    Q_EMIT coverPathChanged();
}

// True means only that a save was started. Its outcome comes later, as closeRequested or as an
// error banner.
bool CookbookEditModel::save()
{
    if (m_saving || m_loading || !m_services) {
        return false;
    }
    if (m_name.trimmed().isEmpty()) {
        m_nameError = texts().cookbookNameRequired();
        Q_EMIT nameErrorChanged();
        return false;
    }
    if (!m_nameError.isEmpty()) {
        m_nameError.clear();
        Q_EMIT nameErrorChanged();
    }
    // Set before the coroutine starts, so a second tap is turned away while the first write is
    // still out.
    setSaving(true);
    reportingFailureAsUncaught(saveNow(), u"CookbookEditModel.save"_s);
    return true;
}

QCoro::Task<> CookbookEditModel::saveNow()
{
    QPointer<CookbookEditModel> guard(this);
    const CookbookScreens::Options &options = m_services->options();
    const QString name = m_name.trimmed();
    const std::optional<QString> description = descriptionToStore(m_description);
    const std::optional<QString> imagePath = pathToStore(m_coverPath);
    // A new cookbook that this model has already inserted is known by m_createdId, so saving again
    // updates that row instead of inserting a second one.
    const std::optional<QString> existingId = editing() ? std::optional(m_cookbookId) : m_createdId;
    // The id is taken before the write, so that a failed insert leaves no id behind to reuse.
    const QString newId = existingId ? QString() : u"cookbook_"_s + QString::number(options.clock.nowMicros() / 1000);
    // The write works on copies taken above, so edits made during the wait do not reach it, nor
    // does it need the model to stay alive.
    QCoro::Task<> writing = options.databases.database().run([existingId, newId, name, description, imagePath](Executor &executor) {
        CookbookDao dao(executor);
        if (existingId) {
            // A cookbook deleted meanwhile, or an id that never was, must not look saved.
            if (dao.updateCookbook(*existingId, name, description, imagePath) == 0) {
                throw std::runtime_error("Cookbook not found");
            }
            return;
        }
        dao.insertCookbook({ .id = newId, .name = name, .description = description, .imagePath = imagePath });
    });
    try {
        co_await std::move(writing);
    } catch (...) {
        // The text is read first, while the exception is still being handled, and then used for
        // the banner.
        const QString error = currentExceptionText();
        if (guard) {
            setSaving(false);
            showInfo(texts().errorGeneric() + u": "_s + error);
        }
        co_return;
    }
    if (!guard) {
        co_return;
    }
    if (!existingId) {
        // Remembered only after the insert went through; after a failure the next save is an
        // insert again, with a fresh id.
        m_createdId = newId;
    }
    setSaving(false);
    Q_EMIT closeRequested();
}

void CookbookEditModel::requestDelete()
{
    if (!editing() || m_deleting || m_loading || !m_services) {
        return;
    }
    reportingFailureAsUncaught(deleteNow(), u"CookbookEditModel.delete"_s);
}

QCoro::Task<> CookbookEditModel::deleteNow()
{
    QPointer<CookbookEditModel> guard(this);
    // The coroutine runs up to its first wait before requestDelete() returns, so this already
    // blocks a second request.
    m_deleting = true;
    recipeview::RecipeNeighbours *seams = neighbours();
    const recipeview::Collaboration *collaboration = seams ? seams->collaboration : nullptr;
    // A shared cookbook takes this path only when a family service is there to ask; otherwise it
    // goes on to the ordinary delete.
    if (m_loaded && recipeview::isSharedInCookbook(*m_loaded, collaboration) && seams && seams->family) {
        QCoro::Task<bool> leaving = seams->family->confirmLeaveCookbook(*m_loaded);
        const bool left = co_await std::move(leaving);
        if (!guard) {
            co_return;
        }
        m_deleting = false;
        if (left) {
            Q_EMIT closeRequested();
        }
        co_return;
    }
    const QString id = m_cookbookId;
    struct Counts
    {
        qsizetype cookbooks = 0;
        qint64 recipes = 0;
    };
    QCoro::Task<Counts> counting = m_services->options().databases.database().run([id](Executor &executor) {
        return Counts { CookbookDao(executor).getAllCookbooks().size(), RecipeDao(executor).getRecipeCountForCookbook(id) };
    });
    std::optional<Counts> counts;
    try {
        counts = co_await std::move(counting);
    } catch (...) {
        const QString error = currentExceptionText();
        if (guard) {
            m_deleting = false;
            showInfo(texts().errorGeneric() + u": "_s + error);
        }
        co_return;
    }
    if (!guard) {
        co_return;
    }
    // Cleared before the question goes out, because answerDelete() ignores answers while
    // m_deleting is set.
    m_deleting = false;
    // With 1 cookbook stored the delete is refused with a warning; with 2 the question is asked.
    if (counts->cookbooks <= 1) {
        if (AppSnackbar *snackbar = m_services->options().snackbar) {
            snackbar->warning(texts().cookbookCannotDelete());
        }
        co_return;
    }
    const QString name = m_loaded ? m_loaded->name() : QString();
    const QString question = counts->recipes < 1 ? texts().cookbookDeleteConfirmNamed(name) : texts().cookbookDeleteWithRecipes(int(counts->recipes), name);
    // Stored before the signal, so that a handler which answers straight away finds the id.
    m_pendingDelete = id;
    Q_EMIT deleteConfirmationRequested(texts().cookbookDelete(), question);
}

void CookbookEditModel::answerDelete(bool confirmed)
{
    // Taking the id out makes each question good for one answer: a cancel clears it as well, and a
    // second confirmation finds nothing to delete.
    const std::optional<QString> id = std::exchange(m_pendingDelete, std::nullopt);
    if (!confirmed || !id || !m_services || m_deleting) {
        return;
    }
    reportingFailureAsUncaught(deleteConfirmed(*id), u"CookbookEditModel.delete"_s);
}

// The id is taken by value so that it lives in the coroutine's frame; a reference would dangle
// once answerDelete() returns.
QCoro::Task<> CookbookEditModel::deleteConfirmed(QString cookbookId)
{
    QPointer<CookbookEditModel> guard(this);
    m_deleting = true;
    QCoro::Task<> deleting = deleteCookbookAndMoveOn(m_services->options().selection, cookbookId);
    try {
        co_await std::move(deleting);
    } catch (...) {
        const QString error = currentExceptionText();
        if (guard) {
            m_deleting = false;
            showInfo(texts().errorGeneric() + u": "_s + error);
        }
        co_return;
    }
    if (!guard) {
        co_return;
    }
    m_deleting = false;
    Q_EMIT closeRequested();
}

void CookbookEditModel::calculateNutrition()
{
    if (!canCalculateNutrition()) {
        return;
    }
    neighbours()->bulkNutrition->showBulkNutritionSheet(*m_loaded);
}

} // namespace bw

#include "moc_cookbookeditmodel.cpp"

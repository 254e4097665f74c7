/*
 * Drives the sheet in which a user reviews an update to a downloaded community cookbook. Loading
 * reads the cookbook's name, asks the update service for a plan and settles the state; the
 * headings and rows are then derived from that plan on each read. The user's ticks live in three
 * sets of recipe keys, apart from the plan, and applying passes both to the service. Loading runs
 * once per model, and both coroutines may outlive the sheet, so they test a guard and the
 * dismissed flag before reporting back.
 */
#include "app/ui/screens/cookbooks/cookbookupdatesheetmodel.h"

#include "app/database/daos/cookbookdao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/uncaught.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// A QSet has no fixed order, so sorting makes equal sets give equal lists.
QStringList sorted(const QSet<QString> &keys)
{
    QStringList list(keys.begin(), keys.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

CookbookUpdateSheetModel::CookbookUpdateSheetModel(QObject *parent) : QObject(parent)
{
}

CookbookUpdateSheetModel::~CookbookUpdateSheetModel() = default;

CookbookScreens *CookbookUpdateSheetModel::services() const
{
    return m_services;
}

// Setting the services does not start loading: load has to be called once they and the cookbook id
// are set.
void CookbookUpdateSheetModel::setServices(CookbookScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    disconnect(m_languageConnection);
    if (m_services) {
        m_languageConnection = connect(&m_services->options().catalogue, &Catalogue::languageChanged, this, [this] { Q_EMIT languageChanged(); });
    }
    Q_EMIT languageChanged();
    Q_EMIT servicesChanged();
}

QString CookbookUpdateSheetModel::cookbookId() const
{
    return m_cookbookId;
}

void CookbookUpdateSheetModel::setCookbookId(const QString &cookbookId)
{
    if (m_cookbookId == cookbookId) {
        return;
    }
    // Loading copies the id when it starts, so a later change does not load another plan.
    m_cookbookId = cookbookId;
    Q_EMIT cookbookIdChanged();
}

// The order of the tests matters. A source that is gone leaves no plan either, so it has to be
// tested before the missing plan, or it would read as LoadFailed.
int CookbookUpdateSheetModel::state() const
{
    if (m_loading) {
        return Loading;
    }
    if (m_sourceGone) {
        return SourceGone;
    }
    if (m_loadFailed || !m_plan) {
        return LoadFailed;
    }
    if (m_upToDate) {
        return UpToDate;
    }
    return Reviewing;
}

QString CookbookUpdateSheetModel::title() const
{
    if (!m_services) {
        return {};
    }
    return texts().cookbookUpdateSheetTitle(m_name);
}

QString CookbookUpdateSheetModel::message() const
{
    if (!m_services) {
        return {};
    }
    switch (state()) {
    case Loading:
        return texts().cookbookUpdateChecking();
    case SourceGone:
        return texts().cookbookUpdateSourceGone();
    case LoadFailed:
        return texts().cookbookUpdateLoadFailed();
    case UpToDate:
        return texts().cookbookUpdateUpToDate();
    default:
        return {};
    }
}

bool CookbookUpdateSheetModel::applying() const
{
    return m_applying;
}

QString CookbookUpdateSheetModel::progressText() const
{
    return m_progressText.value_or(QString());
}

bool CookbookUpdateSheetModel::showsDetails() const
{
    // A changed description alone is enough, and newTitle is then empty.
    return m_plan && (m_plan->newTitle.has_value() || m_plan->descriptionChanged);
}

QString CookbookUpdateSheetModel::newTitle() const
{
    return m_plan ? m_plan->newTitle.value_or(QString()) : QString();
}

QString CookbookUpdateSheetModel::addedHeading() const
{
    if (!m_services) {
        return {};
    }
    // An empty heading stands for an empty section; with three added recipes the text is made for
    // 3.
    return m_plan && !m_plan->added.isEmpty() ? texts().cookbookUpdateNewRecipes(int(m_plan->added.size())) : QString();
}

QString CookbookUpdateSheetModel::changedHeading() const
{
    if (!m_services) {
        return {};
    }
    return m_plan && !m_plan->changed.isEmpty() ? texts().cookbookUpdateChangedRecipes(int(m_plan->changed.size())) : QString();
}

QString CookbookUpdateSheetModel::removedHeading() const
{
    if (!m_services) {
        return {};
    }
    return m_plan && !m_plan->removed.isEmpty() ? texts().cookbookUpdateRemovedRecipes(int(m_plan->removed.size())) : QString();
}

QVariantList CookbookUpdateSheetModel::added() const
{
    QVariantList rows;
    if (m_plan) {
        for (const neighbours::CookbookUpdateAdded &recipe : m_plan->added) {
            // The set holds the exceptions, so an added recipe is ticked until the user unticks
            // it.
            rows.append(QVariantMap { { u"key"_s, recipe.key }, { u"title"_s, recipe.title }, { u"ticked"_s, !m_skipAdded.contains(recipe.key) } });
        }
    }
    return rows;
}

QVariantList CookbookUpdateSheetModel::changedRecipes() const
{
    QVariantList rows;
    if (m_plan) {
        for (const neighbours::CookbookUpdateChanged &recipe : m_plan->changed) {
            // The reverse default: the new version is used only once its key has been put into the
            // set.
            rows.append(QVariantMap { { u"key"_s, recipe.key },
                { u"title"_s, recipe.title },
                { u"ownEdits"_s, recipe.hasLocalEdits },
                { u"useNew"_s, m_useNew.contains(recipe.key) } });
        }
    }
    return rows;
}

QVariantList CookbookUpdateSheetModel::removed() const
{
    QVariantList rows;
    if (m_plan) {
        for (const neighbours::CookbookUpdateRemoved &recipe : m_plan->removed) {
            // A recipe gone from the source is likewise removed only when the user ticks it.
            rows.append(QVariantMap { { u"key"_s, recipe.key }, { u"title"_s, recipe.title }, { u"ticked"_s, m_remove.contains(recipe.key) } });
        }
    }
    return rows;
}

bool CookbookUpdateSheetModel::showsChoices() const
{
    // One changed recipe with the user's own edits is enough; without changed recipes any_of gives
    // false.
    return m_plan
        && std::any_of(m_plan->changed.cbegin(), m_plan->changed.cend(), [](const neighbours::CookbookUpdateChanged &recipe) { return recipe.hasLocalEdits; });
}

QStringList CookbookUpdateSheetModel::useNewKeys() const
{
    return sorted(m_useNew);
}

QStringList CookbookUpdateSheetModel::removeKeys() const
{
    return sorted(m_remove);
}

QStringList CookbookUpdateSheetModel::skipAddedKeys() const
{
    return sorted(m_skipAdded);
}

void CookbookUpdateSheetModel::load()
{
    reportingFailureAsUncaught(loadNow(), u"CookbookUpdateSheet.load"_s);
}

// Reads the name, then the plan, and stores the outcome in one go at the end, so the sheet never
// sees a half-set state.
QCoro::Task<> CookbookUpdateSheetModel::loadNow()
{
    // Without services the start is not recorded, so load can be called again once they are set.
    if (m_loadStarted || !m_services) {
        co_return;
    }
    m_loadStarted = true;
    QPointer<CookbookUpdateSheetModel> guard(this);
    QPointer<AppDatabase> database(&m_services->options().databases.database());
    neighbours::CommunityCookbookUpdates *service = updates();
    const QString id = m_cookbookId;

    QString name;
    try {
        QCoro::Task<std::optional<Cookbook>> reading = database->run([id](Executor &executor) { return CookbookDao(executor).getCookbookById(id); });
        const std::optional<Cookbook> cookbook = co_await std::move(reading);
        name = cookbook ? cookbook->name() : QString();
    } catch (...) {
        // A name that cannot be read does not stop the load; the plan is still fetched and the
        // name stays empty.
        diag(u"CookbookUpdateSheet", u"load: "_s + currentExceptionText());
    }
    if (!guard) {
        co_return;
    }
    m_name = name;

    std::optional<neighbours::CookbookUpdatePlan> plan;
    bool sourceGone = false;
    bool upToDate = false;
    // The database is tested again because it may have gone while the name was read. Without it or
    // the service the plan stays empty, which ends as LoadFailed.
    if (service && database) {
        try {
            QCoro::Task<std::optional<neighbours::CookbookUpdatePlan>> planning = service->planFor(database, id);
            plan = co_await std::move(planning);
            if (plan && !plan->hasChanges()) {
                // Recording the version at once is what makes the cookbook current.
                QCoro::Task<std::optional<neighbours::CookbookUpdateResult>> recording = service->apply(database, *plan, neighbours::CookbookUpdateChoices {});
                co_await std::move(recording);
                // Set only after the recording has finished: if that throws, the handlers below
                // drop the plan and the cookbook does not pass for current.
                upToDate = true;
            }
        } catch (const neighbours::CommunitySourceUnavailable &) {
            // This handler has to stand before the general one, which would otherwise take the
            // exception and turn it into a plain load failure.
            sourceGone = true;
            plan.reset();
        } catch (...) {
            diag(u"CookbookUpdateSheet", u"load: "_s + currentExceptionText());
            plan.reset();
        }
    }
    // After a dismissal nothing is stored or announced, even if the model still exists.
    if (!guard || !open()) {
        co_return;
    }
    m_plan = std::move(plan);
    m_loading = false;
    m_sourceGone = sourceGone;
    m_loadFailed = !m_plan && !sourceGone;
    m_upToDate = upToDate;
    Q_EMIT changed();
}

void CookbookUpdateSheetModel::setAddedTicked(const QString &key, bool ticked)
{
    // Applying works on copies of the three sets, so a tick changed now would show a choice that
    // the update does not use. The other two setters refuse for the same reason.
    if (m_applying) {
        return;
    }
    // Reversed against the other setters, as this set names the recipes to leave out.
    if (ticked) {
        m_skipAdded.remove(key);
    } else {
        m_skipAdded.insert(key);
    }
    Q_EMIT changed();
}

void CookbookUpdateSheetModel::chooseNewVersion(const QString &key, bool useNew)
{
    if (m_applying) {
        return;
    }
    if (useNew) {
        m_useNew.insert(key);
    } else {
        m_useNew.remove(key);
    }
    Q_EMIT changed();
}

void CookbookUpdateSheetModel::setRemoveTicked(const QString &key, bool ticked)
{
    if (m_applying) {
        return;
    }
    if (ticked) {
        m_remove.insert(key);
    } else {
        m_remove.remove(key);
    }
    Q_EMIT changed();
}

void CookbookUpdateSheetModel::apply(bool skip)
{
    reportingFailureAsUncaught(applyNow(skip), u"CookbookUpdateSheet.apply"_s);
}

// Passes a copy of the plan and of the choices to the service, shows its progress and closes the
// sheet on success. With skip the sets go along too, together with skipAll, and no success banner
// follows.
QCoro::Task<> CookbookUpdateSheetModel::applyNow(bool skip)
{
    // Only a plan under review is applied from the sheet; one without changes was recorded on loading.
    if (state() != Reviewing || m_applying || !m_services) {
        co_return;
    }
    neighbours::CommunityCookbookUpdates *service = updates();
    if (!service) {
        co_return;
    }
    QPointer<CookbookUpdateSheetModel> guard(this);
    QPointer<AppSnackbar> snackbar(m_services->options().snackbar);
    QPointer<AppDatabase> database(&m_services->options().databases.database());
    // Set before the first wait, so a second call returns at the top instead of applying twice.
    m_applying = true;
    m_progressText = texts().cookbookUpdateApplying();
    Q_EMIT changed();

    // Copied because the sheet, and m_plan with it, may be destroyed while the service is still
    // working.
    const neighbours::CookbookUpdatePlan plan = *m_plan;
    neighbours::CookbookUpdateChoices choices { .useNew = m_useNew,
        .remove = m_remove,
        .skipAdded = m_skipAdded,
        .skipAll = skip,
        .onPhotoProgress = [guard](int done, int total) {
            // The service may call this after the sheet has closed or gone, so the guard is tested
            // before anything is read through it.
            if (guard && guard->open() && guard->m_services) {
                guard->m_progressText = guard->texts().communityDownloadingImages(done, total);
                Q_EMIT guard->changed();
            }
        } };
    std::optional<neighbours::CookbookUpdateResult> result;
    try {
        QCoro::Task<std::optional<neighbours::CookbookUpdateResult>> applying = service->apply(database, plan, std::move(choices));
        result = co_await std::move(applying);
    } catch (...) {
        diag(u"CookbookUpdateSheet", u"apply: "_s + currentExceptionText());
        // An exception and an empty result then take the same failure path below.
        result.reset();
    }
    // The banners' texts come from the services.
    if (!guard || !open() || !m_services) {
        co_return;
    }
    if (!result) {
        // Unlocks the sheet again; the plan and the ticks are kept, so the user can retry with the
        // same choices.
        m_applying = false;
        m_progressText.reset();
        Q_EMIT changed();
        if (snackbar) {
            snackbar->error(texts().cookbookUpdateFailed());
        }
        co_return;
    }
    if (!skip && snackbar) {
        // The cookbook's own name stands in when the update brings no new title.
        const QString done = texts().cookbookUpdateDone(plan.newTitle.value_or(m_name));
        if (result->photosNotDownloaded < 1) {
            snackbar->success(done);
        } else {
            // Missing photos do not make the update a failure: with 2 of them the same success
            // text appears as a warning, with a second line about the 2 photos.
            snackbar->warning(done + u'\n' + texts().communityPhotosNotDownloaded(result->photosNotDownloaded));
        }
    }
    // m_applying stays set after a success, so nothing can be ticked or applied again while the
    // sheet closes.
    Q_EMIT closeRequested();
}

void CookbookUpdateSheetModel::dismissed()
{
    // Running work is not cancelled; it only stops reporting to this sheet.
    m_dismissed = true;
}

const AppLocalizations &CookbookUpdateSheetModel::texts() const
{
    return m_services->options().catalogue.texts();
}

neighbours::CommunityCookbookUpdates *CookbookUpdateSheetModel::updates() const
{
    return m_services ? m_services->options().communityUpdates : nullptr;
}

bool CookbookUpdateSheetModel::open() const
{
    return !m_dismissed;
}

} // namespace bw

#include "moc_cookbookupdatesheetmodel.cpp"

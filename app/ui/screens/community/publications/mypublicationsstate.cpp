/*
 * Keeps the user's own publications with their change marks, and carries out what the page asks of
 * them: edit, unpublish, republish and update all. A load replaces the list, rebuilds the rows and
 * starts a check that asks for one publication after another whether its source changed. Waits are
 * guarded twice: a QPointer tells whether the state still lives, and a generation counter tells
 * whether a newer load or check has taken over. Uploads and update-all runs live in the shared
 * publishing services, whose notifiers lead back here to reload. After changing its fields, the
 * code calls notify(), which sends only the signals whose values differ.
 */
#include "app/ui/screens/community/publications/mypublicationsstate.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/publishnotifiers.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/ui/screens/community/communitypublishing.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QScopeGuard>
#include <QSet>

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

using community::MyPublication;
using community::PublicationChange;
using community::UpdateAllProgress;
using community::UpdateAllSummary;

QString failureText(const std::exception &failure)
{
    return QString::fromUtf8(failure.what());
}

// The update of all as a run of its own: it holds copies and the process-wide publishing services
// only, so it goes on, ends and empties the slot when the screen that started it has closed.
QCoro::Task<> runUpdateAll(
    CommunityPublishing &publishing, QList<MyPublication> publications, std::shared_ptr<community::UpdateAllControl> control, community::UpdateAllTexts texts)
{
    // The slot must not stay taken whatever happens below: it would block every later run.
    auto release = qScopeGuard([&publishing] { publishing.updateAllSlot.release(); });
    std::shared_ptr<const UpdateAllSummary> summary;
    try {
        // The control and the texts are passed as copies because both are needed again: the
        // callback reads the stop flag from its own copy, and the catch below takes its stop
        // reason from the texts.
        UpdateAllSummary ended
            = co_await publishing.updater().updateAll(std::move(publications), control, texts, [&publishing, control](const UpdateAllProgress &progress) {
                  // A stop pressed between two reports stays shown until the run reads the flag.
                  publishing.updateAllProgress.setValue(progress.copyWith(control->stopped()));
              });
        summary = std::make_shared<const UpdateAllSummary>(std::move(ended));
    } catch (const std::exception &failure) {
        diag(u"Community", u"Update all failed: "_s + failureText(failure));
        // A failed run ends in a summary too, marked as stopped, so those who wait for the end see
        // one in either case.
        summary = std::make_shared<const UpdateAllSummary>(UpdateAllSummary { .stopped = true, .stopReason = texts.unknownError });
    }
    // Released before the summary is set: its listeners reload the list, and the check after a
    // load gives up while the slot is taken. The guard is dismissed so that it does not release a
    // second time after those listeners have run.
    publishing.updateAllSlot.release();
    release.dismiss();
    UpdateAllProgress end;
    end.summary = std::move(summary);
    publishing.updateAllProgress.setValue(std::move(end));
}

} // namespace

MyPublicationsState::MyPublicationsState(QObject *parent) : QObject(parent)
{
    // The first notify() needs a true picture to compare with; otherwise it could report values
    // that never changed.
    m_shown = shown();
}

MyPublicationsState::~MyPublicationsState()
{
    // A check still waiting for its answer makes no further change.
    ++m_checkGeneration;
}

void MyPublicationsState::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    if (m_services) {
        disconnect(m_services, nullptr, this, nullptr);
        // publishing() still answers for the old services here, so this must come before
        // m_services is replaced.
        if (CommunityPublishing *old = publishing()) {
            disconnect(&old->progress, nullptr, this, nullptr);
            disconnect(&old->updateAllProgress, nullptr, this, nullptr);
            disconnect(&old->updateAllSlot, nullptr, this, nullptr);
        }
    }
    m_services = services;
    m_model.setClock(services ? &services->options().clock : nullptr);
    if (CommunityPublishing *shared = publishing()) {
        // A summary already shown when the screen opens was reacted to by the screen that saw it end.
        const std::optional<UpdateAllProgress> &current = shared->updateAllProgress.value();
        // Remembered before the connections are made, so that the next report carrying this same
        // summary does not set off a reload.
        m_lastSummary = current ? current->summary : nullptr;
        connect(&shared->progress, &community::PublishProgressNotifier::changed, this, &MyPublicationsState::onProgressChange);
        connect(&shared->updateAllProgress, &community::UpdateAllProgressNotifier::changed, this, &MyPublicationsState::onUpdateAllChange);
        connect(&shared->updateAllSlot, &community::UpdateAllSlot::runningChanged, this, &MyPublicationsState::notify);
    }
    Q_EMIT servicesChanged();
    notify();
    // Only the first services that are not null start a load by themselves; replacing them later
    // reconnects the notifiers but leaves the list as it is.
    if (!m_started && m_services) {
        m_started = true;
        load();
    }
}

CommunityPublishing *MyPublicationsState::publishing() const
{
    // Null without services, and possibly null with them, so callers test the result before using
    // it.
    return m_services ? m_services->options().publishing : nullptr;
}

const AppLocalizations &MyPublicationsState::texts() const
{
    // Without services the texts come from the unconnected catalogue, so a reference can be
    // returned in either case.
    return m_services ? m_services->options().catalogue.texts() : Catalogue::unconnected();
}

void MyPublicationsState::successBanner(const QString &text) const
{
    if (AppSnackbar *snackbar = m_services ? m_services->options().snackbar : nullptr) {
        snackbar->success(text);
    }
}

void MyPublicationsState::errorBanner(const QString &text) const
{
    if (AppSnackbar *snackbar = m_services ? m_services->options().snackbar : nullptr) {
        snackbar->error(text);
    }
}

// The pointer leads into m_publications and is valid only until a load replaces the list; take
// what is needed from it before any wait.
const MyPublication *MyPublicationsState::find(const QString &publicationId) const
{
    for (const MyPublication &publication : m_publications) {
        if (publication.id == publicationId) {
            return &publication;
        }
    }
    return nullptr;
}

int MyPublicationsState::changedCount() const
{
    int changed = 0;
    for (const MyPublication &publication : m_publications) {
        // A publication without a mark, one not checked yet for example, counts as unchanged.
        changed += m_marks.value(publication.id, PublicationChange::Unchanged) == PublicationChange::Changed ? 1 : 0;
    }
    return changed;
}

bool MyPublicationsState::uploading() const
{
    const CommunityPublishing *shared = publishing();
    if (!shared) {
        return false;
    }
    const std::optional<community::PublishProgress> &progress = shared->progress.value();
    // The last progress stays readable after an upload has ended, so a value alone does not mean
    // that one is running; the stages done and error count as ended.
    return progress && progress->stage != u"done"_s && progress->stage != u"error"_s;
}

bool MyPublicationsState::updateAllRunning() const
{
    const CommunityPublishing *shared = publishing();
    return shared && shared->updateAllSlot.running();
}

bool MyPublicationsState::hasUpdateAllProgress() const
{
    const CommunityPublishing *shared = publishing();
    return shared && shared->updateAllProgress.value().has_value();
}

// One picture of all values the page binds to, many of them derived from several fields or from
// the shared services. A new property needs its entry here and its line in notify(), or its signal
// is never sent.
MyPublicationsState::Shown MyPublicationsState::shown() const
{
    return { .loading = m_loading,
        .loadFailed = m_loadFailed,
        .signedIn = m_signedIn,
        .count = count(),
        .changedCount = changedCount(),
        .checking = m_checking,
        .checkDone = m_checkDone,
        .checkTotal = m_checkTotal,
        .showCheckingLine = showCheckingLine(),
        .uploading = uploading(),
        .updateAllRunning = updateAllRunning(),
        .busy = busy(),
        .updateAllEnabled = updateAllEnabled(),
        .publishButtonVisible = m_publishButtonVisible,
        .showPublishAnother = showPublishAnother(),
        .hasUpdateAllProgress = hasUpdateAllProgress() };
}

void MyPublicationsState::notify()
{
    const Shown now = shown();
    // The new picture is stored before any signal goes out, so a handler that leads back into
    // notify() compares with the current values and does not repeat the same signals.
    const Shown before = std::exchange(m_shown, now);
    const auto tell = [](auto was, auto is, void (MyPublicationsState::*signal)(), MyPublicationsState *state) {
        if (was != is) {
            Q_EMIT(state->*signal)();
        }
    };
    // For example, a check step that goes from 2 to 3 of 5 and finds no change sends
    // checkDoneChanged, while the signals of unchanged values stay silent.
    tell(before.loading, now.loading, &MyPublicationsState::loadingChanged, this);
    tell(before.loadFailed, now.loadFailed, &MyPublicationsState::loadFailedChanged, this);
    tell(before.signedIn, now.signedIn, &MyPublicationsState::signedInChanged, this);
    tell(before.count, now.count, &MyPublicationsState::countChanged, this);
    tell(before.changedCount, now.changedCount, &MyPublicationsState::changedCountChanged, this);
    tell(before.checking, now.checking, &MyPublicationsState::checkingChanged, this);
    tell(before.checkDone, now.checkDone, &MyPublicationsState::checkDoneChanged, this);
    tell(before.checkTotal, now.checkTotal, &MyPublicationsState::checkTotalChanged, this);
    tell(before.showCheckingLine, now.showCheckingLine, &MyPublicationsState::showCheckingLineChanged, this);
    tell(before.uploading, now.uploading, &MyPublicationsState::uploadingChanged, this);
    tell(before.updateAllRunning, now.updateAllRunning, &MyPublicationsState::updateAllRunningChanged, this);
    tell(before.busy, now.busy, &MyPublicationsState::busyChanged, this);
    tell(before.updateAllEnabled, now.updateAllEnabled, &MyPublicationsState::updateAllEnabledChanged, this);
    tell(before.publishButtonVisible, now.publishButtonVisible, &MyPublicationsState::publishButtonVisibleChanged, this);
    tell(before.showPublishAnother, now.showPublishAnother, &MyPublicationsState::showPublishAnotherChanged, this);
    tell(before.hasUpdateAllProgress, now.hasUpdateAllProgress, &MyPublicationsState::hasUpdateAllProgressChanged, this);
}

void MyPublicationsState::rebuildRows()
{
    QSet<QString> changed;
    for (auto mark = m_marks.cbegin(); mark != m_marks.cend(); ++mark) {
        // Marks also hold the results of checks that found no change, so the value decides and not
        // the presence of a key.
        if (mark.value() == PublicationChange::Changed) {
            changed.insert(mark.key());
        }
    }
    m_model.show(m_publications, changed);
}

void MyPublicationsState::load()
{
    [[maybe_unused]] QCoro::Task<> loading = loadPublications();
}

QCoro::Task<> MyPublicationsState::loadPublications()
{
    if (!m_services) {
        co_return;
    }
    // Each load takes a new number, and an answer counts only while its number is the latest. With
    // loads 1 and 2 under way, answer 1 is dropped whenever it arrives, and the loading state
    // lasts until answer 2.
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_signedIn = m_services->signedIn();
    notify();
    QPointer<MyPublicationsState> guard(this);
    // Starts as an empty list, not as nullopt, which stands for a failed fetch. Signed out, the
    // load therefore goes on as a success with no publications.
    std::optional<QList<MyPublication>> fetched = QList<MyPublication> {};
    // Signed out there is nothing to ask: the account's list is empty.
    if (m_signedIn) {
        QPointer<CommunityScreens> services = m_services;
        fetched = co_await services->options().community.fetchMyPublications();
    }
    // The guard is tested first, because reading m_loadGeneration already needs a living state.
    if (!guard || generation != m_loadGeneration) {
        co_return;
    }
    m_loading = false;
    if (!fetched) {
        // The list shown stays; with none the failed view offers Retry instead of a banner.
        m_loadFailed = true;
        notify();
        if (!m_publications.isEmpty()) {
            errorBanner(texts().communityLoadFailed());
        }
        co_return;
    }
    m_loadFailed = false;
    m_publications = std::move(*fetched);
    rebuildRows();
    notify();
    // Not awaited: a caller waiting for the load goes on as soon as the list is shown, while the
    // check continues by itself.
    [[maybe_unused]] QCoro::Task<> check = checkChanges();
}

QCoro::Task<> MyPublicationsState::checkChanges()
{
    // Raised before the early return below, so an older check stops at its next step even when
    // this one does not start.
    const int generation = ++m_checkGeneration;
    CommunityPublishing *shared = publishing();
    // A run of update all checks on its own; the marks stay until its summary clears them.
    if (!shared || shared->updateAllSlot.running()) {
        co_return;
    }
    QList<MyPublication> candidates;
    QSet<QString> listed;
    for (const MyPublication &publication : std::as_const(m_publications)) {
        listed.insert(publication.id);
        // Single recipes are listed but not checked. With 5 publications, 2 of them single
        // recipes, the total is 3.
        if (!publication.isSingleRecipe()) {
            candidates.append(publication);
        }
    }
    // Only marks of publications no longer listed are dropped. The others stay until their own
    // check answers, so their cards do not lose the mark at the start of a check.
    m_marks.removeIf([&listed](const auto &mark) { return !listed.contains(mark.key()); });
    m_checking = !candidates.isEmpty();
    m_checkDone = 0;
    m_checkTotal = int(candidates.size());
    rebuildRows();
    notify();

    QPointer<MyPublicationsState> guard(this);
    // Runs over the local copy, because a load finishing during a wait replaces m_publications.
    for (const MyPublication &candidate : std::as_const(candidates)) {
        std::optional<PublicationChange> change;
        try {
            // The updater is made on first use, which may fail as any check may.
            const community::PublicationCheck checked = co_await shared->updater().check(candidate);
            change = checked.change;
        } catch (const std::exception &failure) {
            // The previous mark stays: a failed read says nothing about the source.
            diag(u"Community", u"Change check failed for "_s + candidate.id + u": "_s + failureText(failure));
        }
        if (!guard || generation != m_checkGeneration) {
            co_return;
        }
        if (change) {
            m_marks.insert(candidate.id, *change);
        }
        // Failed checks count as done as well, so the count reaches the total.
        ++m_checkDone;
        rebuildRows();
        notify();
    }
    m_checking = false;
    notify();
}

void MyPublicationsState::scrolled(bool towardLaterItems)
{
    // Acts only when the direction calls for a change: with the button visible, scrolling toward
    // later items hides it, and further scrolling the same way does nothing until the direction
    // turns.
    if (towardLaterItems == m_publishButtonVisible) {
        m_publishButtonVisible = !towardLaterItems;
        notify();
    }
}

void MyPublicationsState::saveEdit(const QString &publicationId, const QString &description, const QStringList &tagList)
{
    [[maybe_unused]] QCoro::Task<> editing = sendEdit(publicationId, description, tagList);
}

// The parameters are taken by value because the task outlives the call that started it; references
// to the caller's strings could dangle after the first wait.
QCoro::Task<> MyPublicationsState::sendEdit(QString publicationId, QString description, QStringList tagList)
{
    if (!m_services || publicationId.isEmpty()) {
        co_return;
    }
    QPointer<MyPublicationsState> guard(this);
    QPointer<CommunityScreens> services = m_services;
    // The title is the wizard's to change; an emptied description is sent empty, so that it clears.
    const bool saved = co_await services->options().community.updatePublication(publicationId, std::nullopt, description.trimmed(), tagList.join(u','));
    if (!guard || !services) {
        co_return;
    }
    if (!saved) {
        errorBanner(texts().communityEditFailed());
        co_return;
    }
    successBanner(texts().communityEditSuccess());
    co_await loadPublications();
}

void MyPublicationsState::unpublish(const QString &publicationId)
{
    [[maybe_unused]] QCoro::Task<> unpublishing = sendUnpublish(publicationId);
}

QCoro::Task<> MyPublicationsState::sendUnpublish(QString publicationId)
{
    // Fetched before the wait, since the records are updated afterwards even when this state is
    // gone and publishing() can no longer be called.
    CommunityPublishing *shared = publishing();
    if (!m_services || publicationId.isEmpty()) {
        co_return;
    }
    // The title of the publication the user confirmed: a reload before the answer may have dropped it.
    const MyPublication *confirmed = find(publicationId);
    // Copied now, because the record may be gone after the wait. For a publication not in the list
    // the id stands in for the title.
    const QString title = confirmed ? confirmed->title : publicationId;
    QPointer<MyPublicationsState> guard(this);
    QPointer<CommunityScreens> services = m_services;
    const bool removed = co_await services->options().community.unpublish(publicationId);
    // The records follow the server also when the screen has gone meanwhile: a later publish of the
    // same source must not take the removed publication for its own.
    if (removed && shared) {
        shared->records.removePublishSource(publicationId);
    }
    if (!guard || !services) {
        co_return;
    }
    if (!removed) {
        errorBanner(texts().communityUnpublishFailed());
        co_return;
    }
    successBanner(texts().communityUnpublishSuccess(title));
    co_await loadPublications();
}

void MyPublicationsState::republish(const QString &publicationId)
{
    CommunityPublishing *shared = publishing();
    const MyPublication *publication = find(publicationId);
    // Push update waits while an update of all runs: both would republish the same publication.
    if (!shared || !publication || shared->updateAllSlot.running()) {
        return;
    }
    const std::optional<community::PublishSource> source = shared->records.lookupPublishSource(publicationId);
    routepaths::CommunityPublishQuery query { .republish = publicationId };
    // A single recipe cannot be republished without its recorded source, so a missing or
    // differently typed one ends in a banner. A cookbook goes on without it, and the route then
    // carries only the publication's id.
    if (publication->isSingleRecipe()) {
        if (!source || source->kind != u"recipe"_s) {
            errorBanner(texts().communityRepublishSourceMissing());
            return;
        }
        query.recipe = source->sourceId;
    } else if (source && source->kind == u"cookbook"_s) {
        query.cookbook = source->sourceId;
    }
    // m_services needs no test here: publishing() gave a value above, which it does only with
    // services set.
    m_services->options().router.push(routepaths::communityPublish(query));
}

void MyPublicationsState::updateAllChanged()
{
    [[maybe_unused]] QCoro::Task<> run = startUpdateAll();
}

QCoro::Task<> MyPublicationsState::startUpdateAll()
{
    CommunityPublishing *shared = publishing();
    if (!shared) {
        co_return;
    }
    auto control = std::make_shared<community::UpdateAllControl>();
    // When the slot refuses the control, this ends before the marks, the check or the shared
    // progress are touched.
    if (!shared->updateAllSlot.hold(control)) {
        co_return;
    }
    // The run checks for itself; a check of this screen still on its way stops at its next step.
    ++m_checkGeneration;
    m_checking = false;
    // Shown at once, so the page has a progress before the run sends its first report.
    UpdateAllProgress start;
    start.checking = true;
    shared->updateAllProgress.setValue(start);
    notify();
    // The run gets its own copy of the list, so reloads do not disturb it. Nothing may follow this
    // wait that uses the state, which can be gone by then.
    co_await runUpdateAll(*shared, m_publications, std::move(control), shared->updateAllTexts());
}

void MyPublicationsState::stopUpdateAll()
{
    if (CommunityPublishing *shared = publishing()) {
        shared->updateAllSlot.stop(shared->updateAllProgress);
    }
}

void MyPublicationsState::dismissUpdateAll()
{
    CommunityPublishing *shared = publishing();
    // Only a summary is closed: the progress of a run still going would come back with its next report.
    if (shared && !shared->updateAllSlot.running()) {
        shared->updateAllProgress.setValue(std::nullopt);
    }
}

void MyPublicationsState::openPublish()
{
    if (!m_services) {
        return;
    }
    QPointer<MyPublicationsState> guard(this);
    // The list is read again when the route hands back its result. The guard covers a state
    // destroyed while the publishing page was open.
    m_services->options().router.push(routepaths::communityPublish(), {}, [guard](const QVariant &) {
        if (guard) {
            guard->load();
        }
    });
}

void MyPublicationsState::openPublishAnother()
{
    if (m_services) {
        // Takes no result callback: the list is reloaded through onProgressChange() once an upload
        // reports its end.
        m_services->options().router.push(routepaths::communityPublish());
    }
}

void MyPublicationsState::onProgressChange()
{
    const CommunityPublishing *shared = publishing();
    const std::optional<community::PublishProgress> &progress = shared ? shared->progress.value() : std::nullopt;
    // The stages in between only refresh the derived values below; a reload waits for the end, be
    // it success or failure.
    if (progress && (progress->stage == u"done"_s || progress->stage == u"error"_s)) {
        load();
    }
    notify();
}

void MyPublicationsState::onUpdateAllChange()
{
    const CommunityPublishing *shared = publishing();
    const std::optional<UpdateAllProgress> &progress = shared ? shared->updateAllProgress.value() : std::nullopt;
    // Summaries are compared by pointer, so each run's summary is handled once even if the
    // notifier reports it again. It is remembered before the load, so reports during the reload do
    // not start another.
    if (progress && progress->summary && progress->summary != m_lastSummary) {
        m_lastSummary = progress->summary;
        // Cleared whatever the outcome, also after a stopped run; the check that follows the
        // reload sets the marks anew for what is still changed.
        m_marks.clear();
        rebuildRows();
        load();
    }
    notify();
}

} // namespace bw

#include "app/lifecycle/lifecyclemanager.h"

#include "app/lifecycle/uncaught.h"
#include "app/platform/deeplinksource.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/deeplinkdispatcher.h"
#include "app/utils/diagnostics.h"
#include "app/utils/files/libraryphotofiles.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <memory>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Waits for a step that runs in the background, so that its failure is written once it comes: nobody
// else awaits the step.
template<typename Result>
QCoro::Task<> writeFailure(QCoro::Task<Result> step, QString component, QString prefix)
{
    try {
        if constexpr (std::is_void_v<Result>) {
            co_await std::move(step);
        } else {
            static_cast<void>(co_await std::move(step));
        }
    } catch (...) {
        diag(component, prefix + currentExceptionText());
    }
}

// The same for a background step whose failure has no line of its own: it ends as an uncaught error.
QCoro::Task<> reportFailureAsUncaught(QCoro::Task<> step, QString where)
{
    try {
        co_await std::move(step);
    } catch (...) {
        reportUncaught(currentExceptionText(), where);
    }
}

// How the account restore ended: by itself, or by the time limit.
struct RestoreOutcome
{
    QPromise<void> settled;
    bool timedOut = false;
};

QCoro::Task<> settleWhenRestored(QCoro::Task<> restore, std::shared_ptr<RestoreOutcome> outcome)
{
    try {
        co_await std::move(restore);
    } catch (...) {
        diag(u"Init", u"Auth restore failed: "_s + currentExceptionText());
    }
    outcome->settled.finish();
}

} // namespace

LifecycleManager::LifecycleManager(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies)), m_languageCode(m_dependencies.settings.settings().languageCode)
{
    connect(&m_dependencies.settings, &SettingsNotifier::settingsChanged, this, &LifecycleManager::handleSettingsChanged);
}

LifecycleManager::~LifecycleManager()
{
    if (m_subscribed) {
        m_dependencies.links.unsubscribe();
    }
    m_dependencies.services.homeWidgets->stop();
}

QCoro::Task<> LifecycleManager::runStartupServices()
{
    if (m_started) {
        co_return;
    }
    m_started = true;
    QPointer<LifecycleManager> self(this);

    m_dependencies.links.subscribe(m_dependencies.linkSource);
    m_subscribed = true;
    // Before anything reads the library: a file that is not one is never written to, and the user
    // decides what becomes of it.
    const bool libraryReadable = co_await checkLibrary();
    if (!self) {
        co_return;
    }
    // A library open only to read takes none of start-up's own writes; what the user asks to write
    // is refused and told.
    const bool libraryWritable = libraryReadable && !m_dependencies.databases.library().isReadOnly();
    AppDatabase &database = m_dependencies.databases.database();
    wireServices(database, libraryWritable);
    if (libraryWritable) {
        clearInterruptedRestore(database);
    }

    co_await restoreAccount();
    if (!self) {
        co_return;
    }

    if (m_dependencies.removeNativeSplash) {
        m_dependencies.removeNativeSplash();
    }
    m_servicesReady = true;
    startAutoSync();
    if (libraryWritable) {
        purgeTrash();
    }
    if (libraryReadable) {
        checkCommunityUpdates(database);
    }
}

QCoro::Task<bool> LifecycleManager::checkLibrary()
{
    QPointer<LifecycleManager> self(this);
    const LibraryCheck::State state = co_await m_dependencies.databases.library().check();
    if (!self || state != LibraryCheck::State::Unreadable) {
        co_return true;
    }
    diag(u"Init", u"The library could not be read; the screen that says so covers the window"_s);
    co_return false;
}

bool LifecycleManager::servicesReady() const
{
    return m_servicesReady;
}

void LifecycleManager::handleApplicationState(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        // Before the services are ready the sync has no account to work for yet.
        if (m_servicesReady) {
            startAutoSync();
        }
        m_dependencies.services.homeWidgets->refresh();
        break;
    case Qt::ApplicationSuspended:
        m_dependencies.services.homeWidgets->refresh();
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationInactive:
        break;
    }
}

void LifecycleManager::wireServices(AppDatabase &database, bool libraryWritable)
{
    neighbours::NeighbourServices &services = m_dependencies.services;
    try {
        services.sync->setDatabase(database);
        services.transfer->setDatabase(database);
        m_dependencies.account.collab.setDatabase(database);
        reportFailureAsUncaught(m_dependencies.account.collab.load(), u"in the load of the collaborative shopping lists at start-up"_s);
        if (libraryWritable) {
            writeFailure(services.photoPathRepair->run(&database), u"PhotoPathRepair"_s, u"failed: "_s);
        }
    } catch (...) {
        diag(u"Init", u"Wiring services failed: "_s + currentExceptionText());
    }
}

void LifecycleManager::clearInterruptedRestore(AppDatabase &database)
{
    if (!m_dependencies.clearInterruptedRestore) {
        return;
    }
    try {
        writeFailure(m_dependencies.clearInterruptedRestore(database), u"Import"_s, u"Could not clear an interrupted restore: "_s);
    } catch (...) {
        diag(u"Import", u"Could not clear an interrupted restore: "_s + currentExceptionText());
    }
}

QCoro::Task<> LifecycleManager::restoreAccount()
{
    QPointer<LifecycleManager> self(this);
    auto outcome = std::make_shared<RestoreOutcome>();
    outcome->settled.start();
    const QFuture<void> settled = outcome->settled.future();
    try {
        settleWhenRestored(m_dependencies.account.auth.initialize(), outcome);
    } catch (...) {
        diag(u"Init", u"Auth restore failed: "_s + currentExceptionText());
        co_return;
    }
    // The first frame waits for the restore, so a restore that never answers must not hold it for
    // ever; after the limit start-up goes on and the restore may still finish on its own.
    const std::chrono::milliseconds limit = m_dependencies.authRestoreLimit;
    if (!settled.isFinished()) {
        QTimer::singleShot(limit, this, [outcome] {
            if (!outcome->settled.future().isFinished()) {
                outcome->timedOut = true;
                outcome->settled.finish();
            }
        });
    }
    co_await settled;
    if (!self) {
        co_return;
    }
    if (outcome->timedOut) {
        diag(u"Init", u"Auth restore failed: no answer within "_s + QString::number(limit.count()) + u" ms"_s);
    }
}

void LifecycleManager::startAutoSync()
{
    try {
        reportFailureAsUncaught(m_dependencies.account.syncNotifier.autoSync(), u"in an automatic sync"_s);
    } catch (...) {
        reportUncaught(currentExceptionText(), u"in the start of an automatic sync"_s);
    }
}

void LifecycleManager::purgeTrash()
{
    try {
        // The recipes go as the trash screen deletes them, their photos with them.
        writeFailure(m_dependencies.databases.recipeDao().run([documents = m_dependencies.databases.documentsFolder()](RecipeDao &dao) {
            dao.cleanupOldDeletedRecipes([&documents](const QStringList &unused) { removeLibraryPhotos(unused, documents); });
        }),
            u"Init"_s,
            u"Trash cleanup failed: "_s);
    } catch (...) {
        diag(u"Init", u"Trash cleanup failed: "_s + currentExceptionText());
    }
}

void LifecycleManager::checkCommunityUpdates(AppDatabase &database)
{
    try {
        writeFailure(m_dependencies.services.communityUpdates->checkAll(&database, false), u"Init"_s, u"Community update check failed: "_s);
    } catch (...) {
        diag(u"Init", u"Community update check failed: "_s + currentExceptionText());
    }
}

void LifecycleManager::handleSettingsChanged()
{
    const QString &languageCode = m_dependencies.settings.settings().languageCode;
    if (languageCode == m_languageCode) {
        return;
    }
    m_languageCode = languageCode;
    m_dependencies.services.homeWidgets->scheduleRefresh();
}

} // namespace bw

#include "moc_lifecyclemanager.cpp"

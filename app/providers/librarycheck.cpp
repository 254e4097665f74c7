#include "app/providers/librarycheck.h"

#include "app/database/appdatabase.h"
#include "app/database/schema.h"
#include "app/platform/asidepath.h"
#include "app/utils/diagnostics.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// What SQLite may keep beside the file: a rollback journal, or the write-ahead log and its index.
constexpr QStringView companionSuffixes[] = { u"-journal", u"-wal", u"-shm" };

// Renames the file and its companions; gives the file's new name, or empty when it stays in place.
QString moveAside(const QString &filePath, qint64 nowMillis)
{
    const QString aside = freeAsidePath(filePath, u"unreadable", nowMillis);
    QFile file(filePath);
    if (!file.rename(aside)) {
        diag(u"Library", u"Cannot move \""_s % filePath % u"\" to \"" % aside % u"\": " % file.errorString());
        return {};
    }
    // A journal left beside a file that was moved would be read as the journal of the new library.
    for (const QStringView suffix : companionSuffixes) {
        const QString companion = filePath + suffix;
        if (QFileInfo::exists(companion) && !QFile::rename(companion, aside + suffix)) {
            diag(u"Library", u"Cannot move \""_s % companion % u"\" beside \"" % aside % u'"');
        }
    }
    diag(u"Library", u"Moved the unreadable library \""_s % filePath % u"\" to \"" % aside % u"\"; a new library starts in its place");
    return aside;
}

QFuture<QString> moveAsideInBackground(QString filePath, qint64 nowMillis)
{
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, filePath = std::move(filePath), nowMillis] {
        promise->addResult(moveAside(filePath, nowMillis));
        promise->finish();
    });
    return future;
}

} // namespace

LibraryCheck::LibraryCheck(AppDatabase &database, const Clock &clock, QObject *parent) : QObject(parent), m_database(database), m_clock(clock)
{
}

LibraryCheck::State LibraryCheck::state() const
{
    return m_state;
}

QString LibraryCheck::filePath() const
{
    return m_database.filePath();
}

bool LibraryCheck::isForeign() const
{
    return m_foreign;
}

bool LibraryCheck::isReadOnly() const
{
    return m_readOnly;
}

QCoro::Task<LibraryCheck::State> LibraryCheck::check()
{
    if (m_state == State::Readable || m_state == State::Unreadable) {
        co_return m_state;
    }
    QPointer<LibraryCheck> guard(this);
    setState(State::Checking);
    std::optional<DatabaseError> failure;
    bool readOnly = false;
    try {
        readOnly = co_await m_database.run([](Executor &executor) { return executor.readOnlyCause().has_value(); });
    } catch (const DatabaseError &error) {
        failure = error;
    } catch (const std::exception &error) {
        failure = DatabaseError(DatabaseError::Kind::Engine, QString::fromUtf8(error.what()));
    }
    if (!guard) {
        co_return State::Unchecked;
    }
    if (!failure) {
        m_readOnly = readOnly;
        setState(State::Readable);
    } else if (failure->kind() == DatabaseError::Kind::ForeignFile || failure->kind() == DatabaseError::Kind::DamagedFile) {
        diag(u"Library", failure->message());
        m_foreign = failure->kind() == DatabaseError::Kind::ForeignFile;
        setState(State::Unreadable);
    } else {
        diag(u"Library", u"The library could not be opened: "_s % failure->message());
        setState(State::Unchecked);
    }
    co_return m_state;
}

QCoro::Task<QString> LibraryCheck::moveAsideAndStartNew()
{
    if (m_state != State::Unreadable) {
        co_return QString();
    }
    QPointer<LibraryCheck> guard(this);
    // The database holds no connection to the file: its open refused it, so renaming it is safe.
    const QString aside = co_await moveAsideInBackground(filePath(), m_clock.nowMillis());
    if (!guard || aside.isEmpty()) {
        co_return QString();
    }
    try {
        // The screens' watched queries failed on the old file; a change of every table reads them again.
        co_await m_database.run([](Executor &executor) {
            for (const TableInfo *table : allSchemaEntities()) {
                executor.noteChanged(table->name.toString());
            }
        });
    } catch (const std::exception &error) {
        diag(u"Library", u"The new library could not be opened: "_s % QString::fromUtf8(error.what()));
        co_return QString();
    }
    if (!guard) {
        co_return QString();
    }
    m_foreign = false;
    setState(State::Readable);
    co_return aside;
}

void LibraryCheck::setState(State state)
{
    if (state == m_state) {
        return;
    }
    m_state = state;
    Q_EMIT stateChanged();
}

} // namespace bw

#include "moc_librarycheck.cpp"

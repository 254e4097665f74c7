#include "app/database/appdatabase.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {

AppDatabase::AppDatabase(const Folders &folders, const Clock &clock, QObject *parent)
    : AppDatabase(QDir(folders.documents).filePath(fileName.toString()), clock, parent)
{
}

AppDatabase::AppDatabase(const QString &filePath, const Clock &clock, QObject *parent) : QObject(parent), m_filePath(filePath)
{
    // The report comes from the worker thread; the signal goes out on this object's thread.
    m_worker = new DatabaseWorker(
        filePath,
        clock,
        [this](const QSet<QString> &tables, const QSet<QString> &localTables) {
            QMetaObject::invokeMethod(
                this,
                [this, tables, localTables] {
                    Q_EMIT tablesChanged(tables);
                    if (!localTables.isEmpty()) {
                        Q_EMIT localTablesChanged(localTables);
                    }
                },
                Qt::QueuedConnection);
        },
        [this](WriteRefusal cause) {
            QMetaObject::invokeMethod(
                this, [this, cause] { Q_EMIT writeRefused(cause); }, Qt::QueuedConnection);
        });
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(u"Database"_s);
}

AppDatabase::~AppDatabase()
{
    close();
}

void AppDatabase::setStatementObserver(StatementObserver observer, StatementText text)
{
    post([worker = m_worker, observer = std::move(observer), text]() mutable { worker->setStatementObserver(std::move(observer), text); });
}

void AppDatabase::close()
{
    if (m_closed) {
        return;
    }
    m_closed = true;
    if (!m_thread.isRunning()) {
        delete m_worker;
        m_worker = nullptr;
        return;
    }
    // Queued behind every job sent before, so none of them is dropped.
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->closeConnection(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    m_worker = nullptr;
}

std::function<void()> AppDatabase::resumption(std::function<void()> resume)
{
    // The thread's event dispatcher rather than this object: it outlives the database, so a caller
    // whose job ran during close() is still resumed after the database is gone. A thread that has
    // ended meanwhile has no caller left to resume.
    QPointer<QObject> receiver = QAbstractEventDispatcher::instance();
    if (receiver == nullptr) {
        receiver = this;
    }
    return [receiver, resume = std::move(resume)] {
        if (receiver) {
            QMetaObject::invokeMethod(receiver.get(), resume, Qt::QueuedConnection);
        }
    };
}

qint64 AppDatabase::workerBusyNanos() const
{
    return m_worker ? m_worker->busyNanos() : 0;
}

void AppDatabase::submit(DatabaseJob job)
{
    if (m_closed) {
        job.fail(std::make_exception_ptr(DatabaseError(DatabaseError::Kind::Closed, u"The database is closed"_s)));
        job.finish();
        return;
    }
    ++m_jobsSent;
    post([worker = m_worker, job = std::move(job)]() mutable { worker->execute(job); });
}

template<typename Functor>
void AppDatabase::post(Functor functor)
{
    if (m_closed) {
        return;
    }
    // The worker thread starts with the first job, so constructing the database costs nothing.
    if (!m_thread.isRunning()) {
        m_thread.start();
    }
    QMetaObject::invokeMethod(m_worker, std::move(functor), Qt::QueuedConnection);
}

} // namespace bw

#include "moc_appdatabase.cpp"

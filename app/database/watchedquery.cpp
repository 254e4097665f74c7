/*
 * Turns table-change signals into reads that never overlap: a change during a running read only
 * sets a flag, and the loop then reads once more.
 */
#include "app/database/watchedquery.h"

namespace bw {

QueryWatchBase::QueryWatchBase(AppDatabase &database, QSet<QString> tables, QObject *context)
    : QObject(context), m_database(&database), m_tables(std::move(tables))
{
    connect(&database, &AppDatabase::tablesChanged, this, &QueryWatchBase::onTablesChanged);
}

void QueryWatchBase::start()
{
    refresh();
}

void QueryWatchBase::onTablesChanged(const QSet<QString> &tables)
{
    if (tables.intersects(m_tables)) {
        refresh();
    }
}

void QueryWatchBase::refresh()
{
    if (m_reading) {
        m_stale = true;
        return;
    }
    readUntilCurrent();
}

QCoro::Task<> QueryWatchBase::readUntilCurrent()
{
    QPointer<QueryWatchBase> guard(this);
    m_reading = true;
    do {
        m_stale = false;
        co_await readOnce();
        // The watch may be deleted while the read is awaited; after that no member, m_stale
        // included, may be touched.
        if (!guard) {
            co_return;
        }
    } while (m_stale);
    m_reading = false;
}

} // namespace bw

#include "moc_watchedquery.cpp"

#pragma once

#include "app/database/appdatabase.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace bw {

// One listener of a watched query. It reads the query on the database worker at once and again after
// every committed job that changed one of the tables the query reads, and hands each result to the
// listener on the UI thread. Changes that arrive while a read is running are folded into one more read,
// so a burst of writes costs at most one extra query and results arrive in the order of the reads.
// It lives as a child of the listener's context object and ends with it (or when deleted).
class QueryWatchBase : public QObject
{
    Q_OBJECT

public:
    // Whether a first result has been delivered.
    [[nodiscard]] bool hasValue() const
    {
        return m_hasValue;
    }

protected:
    QueryWatchBase(AppDatabase &database, QSet<QString> tables, QObject *context);

    // Starts the first read; called once the derived object is complete.
    void start();
    // Reads the query once and delivers the result or the failure.
    virtual QCoro::Task<> readOnce() = 0;

    QPointer<AppDatabase> m_database;
    bool m_hasValue = false;

private:
    void onTablesChanged(const QSet<QString> &tables);
    void refresh();
    QCoro::Task<> readUntilCurrent();

    QSet<QString> m_tables;
    bool m_reading = false;
    bool m_stale = false;
};

template<typename T>
class QueryWatch final : public QueryWatchBase
{
public:
    using Query = std::function<T(Executor &)>;
    using OnValue = std::function<void(const T &)>;
    using OnError = std::function<void(std::exception_ptr)>;

    QueryWatch(AppDatabase &database, QSet<QString> tables, Query query, QObject *context, OnValue onValue, OnError onError)
        : QueryWatchBase(database, std::move(tables), context), m_query(std::move(query)), m_onValue(std::move(onValue)), m_onError(std::move(onError))
    {
        start();
    }

private:
    QCoro::Task<> readOnce() override
    {
        QPointer<QueryWatchBase> guard(this);
        if (!m_database) {
            co_return;
        }
        std::exception_ptr failure;
        try {
            T value = co_await m_database->run(m_query);
            if (!guard) {
                co_return;
            }
            m_hasValue = true;
            m_onValue(value);
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (guard && m_onError) {
            m_onError(failure);
        }
    }

    Query m_query;
    OnValue m_onValue;
    OnError m_onError;
};

// A query of the database together with the tables it reads: what data access objects hand out as a
// stream. Copying it is cheap; every listen() starts an independent listener.
template<typename T>
class WatchedQuery
{
public:
    using Query = std::function<T(Executor &)>;

    WatchedQuery(AppDatabase &database, QSet<QString> tables, Query query) : m_database(&database), m_tables(std::move(tables)), m_query(std::move(query))
    {
    }

    // Delivers the first result as soon as it has been read and every later one after a change to
    // the tables, until context is destroyed or the returned listener is deleted.
    QueryWatch<T> *listen(QObject *context, typename QueryWatch<T>::OnValue onValue, typename QueryWatch<T>::OnError onError = {}) const
    {
        return new QueryWatch<T>(*m_database, m_tables, m_query, context, std::move(onValue), std::move(onError));
    }

    // Reads the query once, without watching.
    [[nodiscard]] QCoro::Task<T> get() const
    {
        return m_database->run(m_query);
    }

    [[nodiscard]] const QSet<QString> &tables() const
    {
        return m_tables;
    }

private:
    AppDatabase *m_database;
    QSet<QString> m_tables;
    Query m_query;
};

} // namespace bw

#pragma once

#include "app/database/appdatabase.h"
#include "app/database/watchedquery.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace bw {

// The text of a failure for a diagnostic line or a screen: what() of a standard exception.
[[nodiscard]] QString failureMessage(const std::exception_ptr &failure);

// A value that several screens share and that arrives asynchronously: loading until the first value
// (or failure) arrives, then the latest value or the failure of the latest read. changed() is emitted
// whenever the status, the value or the error text changes, so screens bind to it and C++ callers
// connect to it.
class ObservableStateBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    enum class Status { Loading, Data, Error };
    Q_ENUM(Status)

    [[nodiscard]] Status status() const
    {
        return m_status;
    }
    // The failure's own message while the status is Error; empty otherwise.
    [[nodiscard]] const QString &errorText() const
    {
        return m_errorText;
    }

Q_SIGNALS:
    void changed();

protected:
    explicit ObservableStateBase(QObject *parent);

    void setLoading();
    // Called once the new value is in place.
    void setData();
    void setError(const std::exception_ptr &failure);

private:
    Status m_status = Status::Loading;
    QString m_errorText;
};

template<typename T>
class ObservableState : public ObservableStateBase
{
public:
    // The latest value: none before the first arrived; kept while a new read loads and after a failure.
    [[nodiscard]] const std::optional<T> &value() const
    {
        return m_value;
    }

protected:
    using ObservableStateBase::ObservableStateBase;

    void setValue(T value)
    {
        m_value = std::move(value);
        setData();
    }

private:
    std::optional<T> m_value;
};

// The state of a watched query: it listens from its construction to its end, so it holds the query's
// latest result, and a failed read is followed by a fresh one after the next change of the tables.
template<typename T>
class WatchedState final : public ObservableState<T>
{
public:
    explicit WatchedState(const WatchedQuery<T> &query, QObject *parent = nullptr) : ObservableState<T>(parent)
    {
        query.listen(
            this, [this](const T &value) { this->setValue(value); }, [this](std::exception_ptr failure) { this->setError(failure); });
    }
};

// The state of a query read once, on construction, and again only when refreshed: it does not follow
// later changes of the database. The database must outlive the state.
template<typename T>
class ReadOnceState final : public ObservableState<T>
{
public:
    using Query = std::function<T(Executor &)>;

    ReadOnceState(AppDatabase &database, Query query, QObject *parent = nullptr) : ObservableState<T>(parent), m_database(&database), m_query(std::move(query))
    {
        read();
    }

    // Reads the query again; the state is loading, with the previous value kept, until it arrives.
    void refresh()
    {
        this->setLoading();
        read();
    }

private:
    QCoro::Task<> read()
    {
        QPointer<ReadOnceState> guard(this);
        const int reading = ++m_reads;
        std::exception_ptr failure;
        try {
            T value = co_await m_database->run(m_query);
            // A refresh that started meanwhile supersedes this read.
            if (guard && reading == m_reads) {
                this->setValue(std::move(value));
            }
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (guard && reading == m_reads) {
            this->setError(failure);
        }
    }

    AppDatabase *m_database;
    Query m_query;
    int m_reads = 0;
};

} // namespace bw

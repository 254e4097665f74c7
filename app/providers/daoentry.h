#pragma once

#include "app/database/appdatabase.h"

#include <QCoro/QCoroTask>

#include <type_traits>
#include <utility>

namespace bw {

// A data access object over the database: each job builds the object over the executor of its own
// job, so the entry holds nothing but the database and behaves like an object built by hand.
//
//     co_await providers.cookbookDao().run([id](CookbookDao &dao) { return dao.getCookbookById(id); });
template<typename Dao>
class DaoEntry
{
public:
    explicit DaoEntry(AppDatabase &database) : m_database(&database)
    {
    }

    [[nodiscard]] AppDatabase &database() const
    {
        return *m_database;
    }

    // Runs job(dao) on the database worker (see AppDatabase::run); the job is copied there, so it must
    // own what it captures.
    template<typename Job>
    QCoro::Task<std::invoke_result_t<Job &, Dao &>> run(Job job, JobOptions options = {}) const
    {
        return m_database->run(
            [job = std::move(job)](Executor &executor) mutable {
                Dao dao(executor);
                return job(dao);
            },
            options);
    }

private:
    AppDatabase *m_database;
};

} // namespace bw

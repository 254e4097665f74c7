#pragma once

#include "app/database/connection.h"
#include "app/database/executor.h"
#include "app/database/schema.h"
#include "app/platform/clock.h"

#include <QTemporaryDir>

#include <memory>

namespace bw::bench {

// A database file opened and prepared as the worker does it, in a temporary folder of its own, used
// through one executor: the jobs of the application run on such a connection, one executor per job.
class ScratchDatabase
{
public:
    ScratchDatabase() : m_connection(openDatabase(m_folder.filePath(QStringLiteral("brindlewick.sqlite")), systemClock()))
    {
    }

    Executor &executor()
    {
        return m_executor;
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<Connection> m_connection;
    JobContext m_context;
    Executor m_executor { *m_connection, systemClock(), m_context };
};

} // namespace bw::bench

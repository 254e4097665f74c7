#pragma once

#include "app/database/appdatabase.h"

#include <QCoro/QCoroTask>
#include <QThreadPool>

namespace bw::test {

// Lets every result on its way from the database arrive, without waiting on the clock. The worker runs
// jobs in the order they are sent and a job's result reaches the UI thread behind its change notices
// (and behind everything else posted to the thread before it), so each empty job sent here brings in
// whatever was sent before it: the first round the results and change notices of the jobs already
// sent, the second the reads those notices started, the third the one more read that the changes
// arriving during a watched read fold into. Work handed to the thread pool on the way ends before each
// round. A test whose chain of reads is longer asks for more rounds.
inline void settleDatabase(AppDatabase &database, int rounds = 3)
{
    for (int round = 0; round < rounds; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoro::waitFor(database.run([](Executor &) {}));
    }
}

} // namespace bw::test

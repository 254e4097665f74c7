#pragma once

#include "app/database/appdatabase.h"
#include "tests/support/taskoutcome.h"

#include <gtest/gtest.h>

#include <exception>
#include <utility>

namespace bw::test {

// Runs a database job of the test's own, failing the test with what the job threw (waiting for the job
// itself would never return once it throws).
template<typename Job>
void runJob(AppDatabase &database, Job job)
{
    const TaskOutcome<void> outcome = outcomeOf(database.run(std::move(job)));
    if (outcome.failure) {
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const std::exception &error) {
            ADD_FAILURE() << "the job failed: " << error.what();
        } catch (...) {
            ADD_FAILURE() << "the job failed";
        }
    }
}

} // namespace bw::test

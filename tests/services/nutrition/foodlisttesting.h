#pragma once

#include "app/database/appdatabase.h"
#include "app/services/nutrition/usdaservice.h"
#include "app/utils/diagnostics.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace bw::test {

// The value of a task that must not fail; a failure fails the test with its text.
template<typename T>
T awaited(QCoro::Task<T> task)
{
    TaskOutcome<T> outcome = outcomeOf(std::move(task));
    if (outcome.failure) {
        ADD_FAILURE() << "the task failed: " << exceptionText(outcome.failure).toStdString();
        return T {};
    }
    return std::move(*outcome.value);
}

void awaitedVoid(QCoro::Task<void> task);

// A library whose food table holds the shipped list: the list is loaded once per test program, as the
// program loads it, into a file that each library made here starts as a copy of; a test may write to
// its own copy.
class LoadedFoodLibrary
{
public:
    LoadedFoodLibrary();

    [[nodiscard]] AppDatabase &database()
    {
        return *m_database;
    }
    // A food list over the library; it finds the shipped foods there and loads nothing.
    [[nodiscard]] nutrition::UsdaService &foodList()
    {
        return *m_foodList;
    }
    [[nodiscard]] std::shared_ptr<nutrition::UsdaService> sharedFoodList() const
    {
        return m_foodList;
    }

private:
    TestFolders m_folders;
    std::unique_ptr<AppDatabase> m_database;
    std::shared_ptr<nutrition::UsdaService> m_foodList;
};

} // namespace bw::test

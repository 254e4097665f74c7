#include "tests/services/nutrition/foodlisttesting.h"

#include "app/database/executor.h"
#include "tests/support/diagnosticcapture.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The file with the shipped list loaded, made on first use and removed at the program's end.
QString loadedTemplate()
{
    static const TestFolders folders;
    static const QString path = [] {
        const QString loaded = folders.path(u"loaded.sqlite"_s);
        const QString copy = folders.path(u"template.sqlite"_s);
        const DiagnosticCapture quiet;
        AppDatabase database(loaded);
        nutrition::UsdaService foodList(database);
        awaitedVoid(foodList.initialize());
        // A file of its own, without the write-ahead log beside it, that a plain copy takes whole.
        awaitedVoid(database.run([copy](Executor &executor) { executor.execute(u"VACUUM INTO ?"_s, { copy }); }));
        return copy;
    }();
    return path;
}

} // namespace

void awaitedVoid(QCoro::Task<void> task)
{
    const TaskOutcome<void> outcome = outcomeOf(std::move(task));
    if (outcome.failure) {
        ADD_FAILURE() << "the task failed: " << exceptionText(outcome.failure).toStdString();
    }
}

LoadedFoodLibrary::LoadedFoodLibrary()
{
    const QString path = m_folders.path(u"brindlewick.sqlite"_s);
    if (!QFile::copy(loadedTemplate(), path)) {
        ADD_FAILURE() << "the loaded library was not copied";
    }
    m_database = std::make_unique<AppDatabase>(path);
    m_foodList = std::make_shared<nutrition::UsdaService>(*m_database);
}

} // namespace bw::test

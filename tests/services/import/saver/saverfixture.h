#pragma once

#include "app/database/executor.h"
#include "app/database/tables/tags.h"
#include "app/services/import/saver/importedrecipesaver.h"
#include "tests/support/libraryfiletest.h"
#include "tests/support/taskoutcome.h"

namespace bw::test {

// A library file of its own with the first run's rows, and the saver's calls waited for.
class SaverTest : public LibraryFileTest
{
protected:
    ImportLibrary loadLibrary()
    {
        return QCoro::waitFor(ImportLibrary::load(database));
    }

    QString save(
        const ImportedRecipe &recipe, ImportLibrary *library = nullptr, ImportSaveOptions options = {}, const QString &cookbookId = QStringLiteral("starter"))
    {
        options.library = library;
        return QCoro::waitFor(ImportedRecipeSaver::save(&database, cookbookId, std::nullopt, recipe, std::move(options)));
    }

    std::exception_ptr saveFailure(const ImportedRecipe &recipe, ImportLibrary *library)
    {
        return outcomeOf(ImportedRecipeSaver::save(&database, QStringLiteral("starter"), std::nullopt, recipe, { .library = library })).failure;
    }

    // The names of the recipe's tags, by tag sort order.
    QStringList tagNames(const QString &recipeId)
    {
        return run([recipeId](Executor &executor) {
            QStringList names;
            for (const ResultRow &row : executor.select(
                     QStringLiteral("SELECT t.name FROM recipe_tags rt JOIN tags t ON t.id = rt.tag_id WHERE rt.recipe_id = ? ORDER BY t.sort_order, t.id"),
                     { recipeId })) {
                names.append(row.value(u"name").toText());
            }
            return names;
        });
    }

    // Leaves the library with only the tags given, name and sort order.
    void replaceTags(const QList<std::pair<QString, qint64>> &tags)
    {
        execute(QStringLiteral("DELETE FROM tags"));
        qsizetype index = 0;
        for (const auto &[name, order] : tags) {
            execute(QStringLiteral("INSERT INTO tags (id, name, sort_order) VALUES (?, ?, ?)"), { QStringLiteral("t%1").arg(index++), name, order });
        }
    }
};

} // namespace bw::test

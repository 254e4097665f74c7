#pragma once

#include "app/database/executor.h"
#include "app/database/tables/recipelinks.h"
#include "tests/support/libraryfiletest.h"
#include "tests/support/taskoutcome.h"

namespace bw::test {

// The library file, with the links a recipe's lines hold.
class AiImportTest : public LibraryFileTest
{
protected:
    QList<RecipeLink> links(const QString &recipeId)
    {
        return run([recipeId](Executor &executor) {
            return RecipeLinksTable::select(executor, QStringLiteral("WHERE source_recipe_id = ? ORDER BY rowid"), { recipeId });
        });
    }
};

} // namespace bw::test

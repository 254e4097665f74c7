// The engine's entries for files and pastes: a text read as a file of one of the named kinds, as a
// paste of one or several recipes, or as text recognised from a picture.

#include "app/services/import/engine/recipeimportengine.h"
#include "fuzz/fuzztarget.h"

#include <array>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::array<QString, 7> names
        = { u"recipe.txt"_s, u"recipe.md"_s, u"recipe.mmf"_s, u"recipe.json"_s, u"recipe.mxp"_s, u"recipe.html"_s, u"recipe.rec"_s };
    const auto [choice, rest, restSize] = bw::fuzz::takeChoice(data, size);
    const QString text = bw::fuzz::text(rest, restSize);
    switch (choice % 3) {
    case 0: {
        [[maybe_unused]] const QList<bw::ImportedRecipe> recipes = bw::RecipeImportEngine::parseFromFileBulk(text, names[(choice / 3) % names.size()]);
        break;
    }
    case 1: {
        [[maybe_unused]] const QList<bw::ImportedRecipe> recipes = bw::RecipeImportEngine::parseTextMulti(text);
        break;
    }
    case 2: {
        [[maybe_unused]] const bw::ImportedRecipe recipe = bw::RecipeImportEngine::parseOcrText(text);
        break;
    }
    }
    return 0;
}

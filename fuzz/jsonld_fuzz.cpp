// The JSON-LD reader: the text of one "application/ld+json" script, decoded with the lenient repair
// of broken scripts, its Recipe objects found and each read, as the page reader does; the generic
// recipe map reads the same objects as the program's own export and backup files hold them.

#include "app/services/import/engine/web/jsonldrecipes.h"
#include "app/services/import/engine/web/jsonrecipemap.h"
#include "app/services/import/engine/web/pagejson.h"
#include "fuzz/fuzztarget.h"

namespace web = bw::webimport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString script = bw::fuzz::text(data, size);
    const std::optional<bw::Json> document = web::decodeJsonLd(script);
    if (!document) {
        return 0;
    }
    std::vector<const bw::Json *> recipes;
    web::collectJsonLdRecipes(*document, recipes);
    for (const bw::Json *recipe : recipes) {
        [[maybe_unused]] const bw::ImportedRecipe read = web::recipeFromJsonLd(*recipe);
    }
    if (document->is_object()) {
        [[maybe_unused]] const bw::ImportedRecipe mapped = web::buildRecipeFromJsonMap(*document);
    } else if (document->is_array()) {
        for (const bw::Json &element : *document) {
            if (element.is_object()) {
                [[maybe_unused]] const bw::ImportedRecipe mapped = web::buildRecipeFromJsonMap(element);
            }
        }
    }
    return 0;
}

// The recipe JSON reader: a picked ".json" file, a pasted JSON text or a web answer, decoded with its
// repair, its recipes found wherever they lie and each object read by the readers whose keys it holds.

#include "app/services/import/engine/web/recipejson.h"
#include "fuzz/fuzztarget.h"

namespace web = bw::webimport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = bw::fuzz::text(data, size);
    [[maybe_unused]] const QList<bw::ImportedRecipe> recipes = web::tryAppJsonBulk(text);
    [[maybe_unused]] const std::optional<bw::ImportedRecipe> recipe = web::tryParseJson(text);
    return 0;
}

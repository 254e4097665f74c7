// The web page reader: a fetched page or a saved HTML file, through every reader parseFromHtml asks.

#include "app/services/import/engine/web/pagemarkup.h"
#include "fuzz/fuzztarget.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [choice, rest, restSize] = bw::fuzz::takeChoice(data, size);
    const QString html = bw::fuzz::text(rest, restSize);
    // A fetched page resolves its picture addresses against its own; a saved file has none.
    const std::optional<QString> address = (choice & 1) ? std::optional(u"https://example.com/recipes/soup/index.html"_s) : std::nullopt;
    [[maybe_unused]] const QList<bw::ImportedRecipe> recipes = bw::webimport::parseFromHtml(html, address);
    return 0;
}

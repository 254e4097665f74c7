// The recipe text parser: pasted recipes, plain-text pages, captions and text or markdown files all end
// in parseStructuredText; captions also go through the caption reader, files through the markdown
// cleanup.

#include "app/services/import/engine/text/markdowncleanup.h"
#include "app/services/import/engine/text/socialcaption.h"
#include "app/services/import/engine/text/structuredtextparser.h"
#include "fuzz/fuzztarget.h"

namespace rt = bw::recipetext;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [choice, rest, restSize] = bw::fuzz::takeChoice(data, size);
    const QString text = bw::fuzz::text(rest, restSize);

    rt::StructuredTextOptions options;
    if (choice & 1) {
        options.titleIfNone = u"From a file"_s;
    }
    options.titleKnown = (choice & 2) != 0;
    options.wrapped = (choice & 4) != 0;
    switch ((choice >> 3) % 3) {
    case 0: {
        [[maybe_unused]] const bw::ImportedRecipe recipe = rt::parseStructuredText(text, options);
        break;
    }
    case 1: {
        [[maybe_unused]] const bw::ImportedRecipe recipe = rt::parseStructuredText(rt::cleanMarkdown(text), options);
        break;
    }
    case 2: {
        [[maybe_unused]] const std::optional<QString> title = rt::extractSocialTitle(text);
        [[maybe_unused]] const std::optional<bw::ImportedRecipe> recipe = rt::parseSocialCaption(text, u"Caption"_s, std::nullopt);
        break;
    }
    }
    return 0;
}

// The structured readers of a page's markup, without the page-text road: the HTML document layer,
// microdata (itemscope/itemprop), the recipe-card layouts of common selectors, the page's title and
// meta data, and the exports of other recipe programs saved as HTML.

#include "app/services/import/engine/web/appexports.h"
#include "app/services/import/engine/web/htmldocument.h"
#include "app/services/import/engine/web/microdata.h"
#include "fuzz/fuzztarget.h"

using namespace Qt::StringLiterals;
namespace web = bw::webimport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [choice, rest, restSize] = bw::fuzz::takeChoice(data, size);
    const QString html = bw::fuzz::text(rest, restSize);
    if (choice & 1) {
        // A fragment, as the readers parse the markup held inside a page's values.
        const web::HtmlDocument fragment = web::HtmlDocument::parseFragment(html);
        [[maybe_unused]] const QString text = fragment.root().textContent();
        return 0;
    }
    const web::HtmlDocument document = web::HtmlDocument::parse(html);
    const web::HtmlNode page = document.root();
    [[maybe_unused]] const std::optional<bw::ImportedRecipe> microdata = web::tryMicrodata(page);
    [[maybe_unused]] const std::optional<bw::ImportedRecipe> card = web::tryCommonSelectors(page, (choice & 2) != 0);
    [[maybe_unused]] const QString title = web::extractBestTitle(page);
    [[maybe_unused]] const std::optional<QString> meta = web::getMetaContent(page, u"og:image"_s);
    [[maybe_unused]] const QList<bw::ImportedRecipe> exported = web::tryAppSpecificHtml(page, html);
    return 0;
}

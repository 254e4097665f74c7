/*
 * Wraps the page and text readers so that size and cancellation problems come back as a
 * ReadFailure value, and offers the same calls on the thread pool.
 */
#include "app/services/import/engine/importreading.h"

#include "app/services/import/engine/web/htmldocument.h"
#include "app/services/import/engine/web/pagemarkup.h"
#include "app/services/import/limits/importlimits.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace bw::recipeimport {

PageReading readPage(const QString &html, const std::optional<QString> &pageAddress, const std::stop_token &stop)
{
    // The length is checked before parsing, so an oversized page costs no tree; the parser can
    // still refuse a shorter one through HtmlTooLarge.
    if (!withinImportLimit(html.size(), u"page")) {
        return { {}, ReadFailure::TooLarge };
    }
    try {
        return { webimport::parseFromHtml(html, pageAddress, stop), ReadFailure::None };
    } catch (const webimport::HtmlTooLarge &) {
        return { {}, ReadFailure::TooLarge };
    } catch (const ImportCancelled &) {
        return { {}, ReadFailure::Cancelled };
    }
}

TextReading readText(const QString &text, const recipetext::StructuredTextOptions &options)
{
    if (!withinImportLimit(text.size(), u"text")) {
        return { std::nullopt, ReadFailure::TooLarge };
    }
    // The stop surfaces as an exception from inside the parser; left uncaught, it would be
    // rethrown to whoever awaits the future.
    try {
        return { recipetext::parseStructuredText(text, options), ReadFailure::None };
    } catch (const ImportCancelled &) {
        return { std::nullopt, ReadFailure::Cancelled };
    }
}

QFuture<PageReading> readPageInBackground(QString html, std::optional<QString> pageAddress, std::stop_token stop)
{
    // The lambda owns its strings and the token, since the caller's may be gone by the time a pool
    // thread runs it.
    return QtConcurrent::run(
        [html = std::move(html), pageAddress = std::move(pageAddress), stop = std::move(stop)] { return readPage(html, pageAddress, stop); });
}

QFuture<TextReading> readTextInBackground(QString text, recipetext::StructuredTextOptions options)
{
    return QtConcurrent::run([text = std::move(text), options = std::move(options)] { return readText(text, options); });
}

} // namespace bw::recipeimport

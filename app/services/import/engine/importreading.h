#pragma once

#include "app/models/importedrecipe.h"
#include "app/services/import/engine/text/structuredtextparser.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

// How the import road reads what it was given: a web page or a text, within the import's size limit
// (recipeimport::maxImportTextLength), on the global thread pool so that the UI thread never waits for
// a reader, and with a stop that the caller requests to cancel. A caller keeps a std::stop_source per
// import, hands its token in and awaits the future, which always finishes with a reading: it is never
// cancelled as a future and never throws.
//
// What the screens show: TooLarge is the catalogue's webImportPageTooLarge for a page and
// textImportTooLarge for a text; Cancelled shows nothing, since the user asked for it.
namespace bw::recipeimport {

enum class ReadFailure {
    None,
    TooLarge, // longer than maxImportTextLength, or a page whose tree is over the parser's budget; nothing was read
    Cancelled, // the stop was requested before the reading ended
};

struct PageReading
{
    QList<ImportedRecipe> recipes; // those of parseFromHtml; empty on a failure
    ReadFailure failure = ReadFailure::None;
};

struct TextReading
{
    std::optional<ImportedRecipe> recipe; // that of parseStructuredText; none on a failure
    ReadFailure failure = ReadFailure::None;
};

// The recipes of a page (webimport::parseFromHtml), read on the calling thread.
[[nodiscard]] PageReading readPage(const QString &html, const std::optional<QString> &pageAddress = std::nullopt, const std::stop_token &stop = {});
// The recipe of a text (recipetext::parseStructuredText), read on the calling thread; options.stop cancels.
[[nodiscard]] TextReading readText(const QString &text, const recipetext::StructuredTextOptions &options = {});

// The same readings on the global thread pool.
[[nodiscard]] QFuture<PageReading> readPageInBackground(QString html, std::optional<QString> pageAddress = std::nullopt, std::stop_token stop = {});
[[nodiscard]] QFuture<TextReading> readTextInBackground(QString text, recipetext::StructuredTextOptions options = {});

} // namespace bw::recipeimport

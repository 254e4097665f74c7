#pragma once

#include "app/models/importedrecipe.h"
#include "app/services/http/addressguard.h"
#include "app/services/import/engine/linkimport/webimportexception.h"
#include "app/services/import/fetch/limitedfetch.h"
#include "app/services/import/links/weblinks.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

// The link import road: one pasted web address to one recipe, or a failure that says what went wrong.
// The order of attempts: a short link resolved by hand, the oEmbed answer of TikTok and Pinterest, then
// the fetched page as plain text or HTML (page markup, the platform's page reader, a pin's source page,
// the generic page text). Inside the road failures are values; only the entry throws them.
namespace bw::webimport {

struct LinkImportSettings
{
    weblinks::ServiceHosts hosts;
    // Each import makes its own client with this guard; the program's is the only one it can make.
    http::AddressGuard guard = http::AddressGuard::production();
    // Makes each client of the import from the guard; unset, a client trusting the system's certificates.
    std::function<std::unique_ptr<http::HttpClient>(const http::AddressGuard &)> makeClient;
    limitedfetch::PageLimits pageLimits;
    std::chrono::milliseconds importCap { 30'000 };
    qint64 oembedBytes = 1024 * 1024;
    std::chrono::milliseconds oembedTimeout { 15'000 };
};

// The recipe at the link, its sourceUrl the normalised link. Throws WebImportException for a failure the
// road recognises, or RecipeParseFailure for any other (a network failure, a refused address). After
// settings.importCap the caller gets the timedOut failure at once; the road's requests are cancelled and
// nothing of it reaches the caller any more. isRecursiveCall is set only for the import of a pin's source
// page and stops further nesting.
[[nodiscard]] QCoro::Task<ImportedRecipe> parseFromUrl(QString link, bool isRecursiveCall = false, LinkImportSettings settings = {});

// The road's own tests of an answer, shared with the video import.
[[nodiscard]] std::optional<WebImportException> notAWebPage(const http::Response &response, qint64 pageLimit = 8 * 1024 * 1024);
[[nodiscard]] bool isPlainText(const QByteArray &contentType, const QString &text);
[[nodiscard]] bool hasUnreadableText(const ImportedRecipe &recipe);

} // namespace bw::webimport

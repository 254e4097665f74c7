// A browser clip's link, read as the query of the "/clip" route: a request, when one is made, has a
// page address of at most 2048 units and a title of at most 200, and its route reads back as an equal
// request.

#include "app/services/import/clip/cliprequest.h"
#include "fuzz/fuzztarget.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

QMap<QString, QString> parametersOf(const QString &query)
{
    QMap<QString, QString> parameters;
    for (const auto &[key, value] : QUrlQuery(query).queryItems(QUrl::FullyDecoded)) {
        parameters.insert(key, value);
    }
    return parameters;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<bw::ClipRequest> request = bw::ClipRequest::fromParameters(parametersOf(bw::fuzz::text(data, size)));
    if (!request) {
        return 0;
    }
    bw::fuzz::check(!request->url().isEmpty() && request->url().size() <= bw::ClipRequest::maxUrlLength);
    bw::fuzz::check(!request->title() || request->title()->size() <= bw::ClipRequest::maxTitleLength);
    bw::fuzz::check(request->data().has_value() == request->jsonLd().has_value());
    const std::optional<bw::ClipRequest> again = bw::ClipRequest::fromParameters(parametersOf(QUrl(request->route()).query(QUrl::FullyEncoded)));
    bw::fuzz::check(again && *again == *request);
    return 0;
}

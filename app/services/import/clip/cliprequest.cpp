/*
 * Turns the query of a clip link into a checked request and writes it back as a route. The address
 * alone decides whether there is a request: a title that cleans to nothing, or data that fails a
 * decoding step, is left out and the rest stays. Data passes through base64url, optional
 * inflation, strict UTF-8 and a JSON parse, in that order. Equality and hashing rest on the data
 * as received, not on the JSON decoded from it.
 */
#include "app/services/import/clip/cliprequest.h"

#include "app/utils/json.h"
#include "app/utils/utf8.h"

#include <QHashFunctions>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <zlib.h>

#include <array>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

bool isControlOrSpace(QChar c)
{
    // "[\s\x00-\x1F\x7F]" with JavaScript's white space.
    const char16_t u = c.unicode();
    return u <= 0x20 || u == 0x7F || u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F
        || u == 0x3000 || u == 0xFEFF;
}

std::optional<QString> pageUrl(const std::optional<QString> &value)
{
    if (!value) {
        return std::nullopt;
    }
    const QString text = value->trimmed();
    // Checked before QUrl sees the text, so a blank or control character inside the address
    // refuses it instead of being percent-encoded.
    if (text.isEmpty() || text.size() > ClipRequest::maxUrlLength || std::ranges::any_of(text, isControlOrSpace)) {
        return std::nullopt;
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty() || !url.userInfo().isEmpty() || isLocalOrPrivateHost(url.host())) {
        return std::nullopt;
    }
    // The written form, which the route carries, must pass the same limit, or the route would not read
    // back: percent-encoding can make an address of 2048 characters several times longer.
    QString written = url.toString(QUrl::FullyEncoded);
    return written.size() <= ClipRequest::maxUrlLength ? std::optional(std::move(written)) : std::nullopt;
}

std::optional<QString> cleanTitle(const std::optional<QString> &value)
{
    if (!value) {
        return std::nullopt;
    }
    QString title;
    title.reserve(value->size());
    for (const QChar c : *value) {
        // Control characters and wider blanks become plain blanks first, and a blank is added only
        // when the title does not already end in one: "Plum\r\n\tCake" comes out as "Plum Cake".
        const QChar blankOrChar = isControlOrSpace(c) ? QChar(u' ') : c;
        if (!(blankOrChar == u' ' && title.endsWith(u' '))) {
            title.append(blankOrChar);
        }
    }
    title = title.trimmed();
    if (title.isEmpty()) {
        return std::nullopt;
    }
    // With a limit of 200 the last unit kept is title[199]; if that is a high surrogate, the cut
    // moves to 199. Cutting can also leave a blank at the new end, which the loop below removes.
    if (title.size() > ClipRequest::maxTitleLength) {
        qsizetype cut = ClipRequest::maxTitleLength;
        // A surrogate pair stays whole: a lone half would break matching and storage later.
        if (title[cut - 1].isHighSurrogate()) {
            --cut;
        }
        title.truncate(cut);
        while (!title.isEmpty() && isControlOrSpace(title.back())) {
            title.chop(1);
        }
    }
    return title;
}

// Raw deflate data (no zlib or gzip wrapper), refused once it inflates past the limit: inflation stops
// there, so a small clip cannot unpack without bound.
std::optional<QByteArray> inflateRawWithin(const QByteArray &input, qsizetype limit)
{
    z_stream stream {};
    // The negative window size is what selects raw deflate; a positive one would make zlib look
    // for a header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(input.size());
    QByteArray out;
    std::array<char, 16'384> chunk;
    int status = Z_OK;
    // The size is tested between chunks, so with a limit of 262144 the buffer can reach at most
    // 262144 + 16384 = 278528 bytes, and such a result is refused below. Input that ends early
    // leaves zlib without progress: it returns Z_BUF_ERROR, which ends the loop without
    // Z_STREAM_END.
    while (status == Z_OK && out.size() <= limit) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        status = ::inflate(&stream, Z_NO_FLUSH);
        out.append(chunk.data(), qsizetype(chunk.size() - stream.avail_out));
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || out.size() > limit) {
        return std::nullopt;
    }
    return out;
}

std::optional<QString> decodeData(const QString &data, bool compressed)
{
    static const QRegularExpression base64Url(u"^[A-Za-z0-9_-]+={0,2}$"_s);
    // Length and alphabet come first, so toLatin1 below loses nothing. 16384 characters hold at
    // most 12288 bytes, so only compressed data can come near the byte limit of 262144.
    if (data.isEmpty() || data.size() > ClipRequest::maxDataLength || !base64Url.match(data).hasMatch()) {
        return std::nullopt;
    }
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = compressed ? inflateRawWithin(*decoded, ClipRequest::maxDataBytes) : std::optional(*decoded);
    if (!bytes || bytes->isEmpty() || bytes->size() > ClipRequest::maxDataBytes) {
        return std::nullopt;
    }
    const utf8::Decoded text = utf8::decodeStrict(*bytes);
    if (!text.text) {
        return std::nullopt;
    }
    const JsonParseResult json = parseJson(*text.text);
    if (!json.value || !(json.value->is_object() || json.value->is_array())) {
        return std::nullopt;
    }
    return text.text;
}

std::optional<QString> valueOf(const QMap<QString, QString> &parameters, const QString &key)
{
    const auto found = parameters.constFind(key);
    return found == parameters.cend() ? std::nullopt : std::optional(*found);
}

bool isDottedQuad(const QString &host, int &a, int &b)
{
    static const QRegularExpression quad(u"^(\\d{1,3})\\.(\\d{1,3})\\.\\d{1,3}\\.\\d{1,3}$"_s);
    const QRegularExpressionMatch match = quad.match(host);
    if (!match.hasMatch()) {
        return false;
    }
    a = match.captured(1).toInt();
    b = match.captured(2).toInt();
    return true;
}

} // namespace

std::optional<ClipRequest> ClipRequest::fromParameters(const QMap<QString, QString> &parameters)
{
    const std::optional<QString> url = pageUrl(valueOf(parameters, u"url"_s));
    if (!url) {
        return std::nullopt;
    }
    ClipRequest request;
    request.m_url = *url;
    request.m_title = cleanTitle(valueOf(parameters, u"title"_s));
    const bool compressed = valueOf(parameters, u"z"_s) == u"1"_s;
    if (const std::optional<QString> data = valueOf(parameters, u"data"_s)) {
        const QString trimmed = data->trimmed();
        // Text, flag and JSON are set together or not at all, which keeps the flag false without
        // data even when the query has "z=1".
        if (std::optional<QString> json = decodeData(trimmed, compressed)) {
            request.m_data = trimmed;
            request.m_compressed = compressed;
            request.m_jsonLd = std::move(json);
        }
    }
    return request;
}

QString ClipRequest::route() const
{
    QUrlQuery query;
    // The value is encoded before it enters the query, since a page address may carry its own "&"
    // or "=": "a&b" travels as "a%26b" and is not split into two items.
    const auto add = [&](const QString &key, const QString &value) { query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value))); };
    add(u"url"_s, m_url);
    if (m_title) {
        add(u"title"_s, *m_title);
    }
    if (m_data) {
        add(u"data"_s, *m_data);
        if (m_compressed) {
            add(u"z"_s, u"1"_s);
        }
    }
    return u"/clip?"_s + query.query(QUrl::FullyEncoded);
}

QString ClipRequest::toString() const
{
    return u"ClipRequest("_s + m_url + u", title: "_s + m_title.value_or(u"null"_s) + u", data: "_s + QString::number(m_data ? m_data->size() : 0)
        + u" chars)"_s;
}

size_t qHash(const ClipRequest &request, size_t seed) noexcept
{
    // Covers the same fields as operator==; hashing one that equality ignores would give equal
    // requests different hashes.
    return qHashMulti(seed,
        request.url(),
        request.title().value_or(QString()),
        request.title().has_value(),
        request.data().value_or(QString()),
        request.data().has_value(),
        request.compressed());
}

bool isLocalOrPrivateHost(const QString &hostText)
{
    QString host = hostText.toLower();
    if (host.endsWith(u'.')) {
        host.chop(1);
    }
    if (host == u"localhost" || host.endsWith(u".localhost"_s) || host.endsWith(u".local"_s) || host.endsWith(u".internal"_s) || host.endsWith(u".lan"_s)) {
        return true;
    }
    if (host.contains(u':') || host.startsWith(u'[')) {
        return true;
    }
    int a = 0;
    int b = 0;
    if (isDottedQuad(host, a, b)) {
        return a == 0 || a == 10 || a == 127 || (a == 192 && b == 168) || (a == 169 && b == 254) || (a == 172 && b >= 16 && b <= 31)
            || (a == 100 && b >= 64 && b <= 127);
    }
    // An empty host has no dot either and counts as local.
    return !host.contains(u'.');
}

} // namespace bw

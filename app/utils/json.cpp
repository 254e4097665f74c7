#include "app/utils/json.h"

#include "app/utils/jsonfailures.h"

#include <QStringEncoder>

#include <algorithm>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Stateless, so that a high surrogate at the very end is replaced rather than held for more text.
std::string toUtf8(QStringView text)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    std::string utf8(std::size_t(encoder.requiredSpace(text.size())), '\0');
    const char *end = encoder.appendToBuffer(utf8.data(), text);
    utf8.resize(std::size_t(end - utf8.data()));
    return utf8;
}

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// "line L, column C" of a byte offset, the column in UTF-16 units so it matches the decoded text.
QString positionText(std::string_view utf8, std::size_t offset)
{
    const std::string_view before = utf8.substr(0, std::min(offset, utf8.size()));
    const std::size_t lineStart = before.rfind('\n') + 1; // npos + 1 is 0: the first line
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    qsizetype column = 1;
    for (const char byte : before.substr(lineStart)) {
        const auto unit = static_cast<uchar>(byte);
        // A four-byte lead stands for a surrogate pair; continuation bytes add nothing.
        column += (unit & 0xC0) == 0x80 ? 0 : unit >= 0xF0 ? 2 : 1;
    }
    return u"line %1, column %2"_s.arg(line).arg(column);
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at ...: " preamble,
// which gives the position in bytes.
QString reasonOf(const Json::parse_error &error)
{
    const std::string_view message = error.what();
    const std::size_t colon = message.find(": ");
    return fromUtf8(colon == std::string_view::npos ? message : message.substr(colon + 2));
}

// The offset of the first "[" or "{" that opens a level beyond maxJsonNesting, outside strings.
std::optional<std::size_t> tooDeepAt(std::string_view utf8)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const char c = utf8[at];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxJsonNesting) {
                return at;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

JsonParseResult parseUtf8(std::string_view utf8)
{
    // nlohmann's reader takes a NUL byte for the end of the input, so "1\0[" read as 1: the document
    // is read up to its first NUL byte, which is the error unless the part before it has one.
    const std::size_t nul = utf8.find('\0');
    const std::string_view document = utf8.substr(0, nul);
    if (const std::optional<std::size_t> offset = tooDeepAt(document)) {
        return { std::nullopt, positionText(utf8, *offset) % u": nesting deeper than %1 levels"_s.arg(maxJsonNesting) };
    }
    try {
        Json value = Json::parse(document.begin(), document.end());
        if (nul != std::string_view::npos) {
            return { std::nullopt, detail::nulFailureText(utf8, nul) };
        }
        return { std::move(value), {} };
    } catch (const Json::parse_error &error) {
        return { std::nullopt, detail::parseFailureText(utf8, nul, error) };
    } catch (const Json::exception &error) {
        // A number too large for a double, which carries no position.
        return { std::nullopt, detail::otherFailureText(error) };
    }
}

std::string dump(const Json &value, int indent)
{
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const Json *memberAt(const Json &value, std::string_view key)
{
    if (!value.is_object()) {
        return nullptr;
    }
    const auto member = value.find(key);
    return member == value.end() ? nullptr : &*member;
}

} // namespace

QString detail::otherFailureText(const Json::exception &error)
{
    const std::string_view message = error.what();
    const std::size_t bracket = message.find("] ");
    return fromUtf8(bracket == std::string_view::npos ? message : message.substr(bracket + 2));
}

QString detail::nulFailureText(std::string_view utf8, std::size_t nul)
{
    return positionText(utf8, nul) % u": a NUL byte, which JSON allows only as \\u0000 in a string"_s;
}

QString detail::parseFailureText(std::string_view utf8, std::size_t nul, const Json::parse_error &error)
{
    // error.byte counts the bytes read, the offending one included.
    const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    if (nul != std::string_view::npos && offset >= nul) {
        return nulFailureText(utf8, nul); // the document ended early only because it was cut there
    }
    return positionText(utf8, offset) % u": " % reasonOf(error);
}

JsonParseResult parseJson(QStringView text)
{
    return parseUtf8(toUtf8(text));
}

JsonParseResult parseJson(QByteArrayView utf8)
{
    return parseUtf8(std::string_view(utf8.data(), std::size_t(utf8.size())));
}

QString toJsonText(const Json &value, int indent)
{
    return fromUtf8(dump(value, indent));
}

QByteArray toJsonBytes(const Json &value, int indent)
{
    return QByteArray::fromStdString(dump(value, indent));
}

Json jsonString(QStringView text)
{
    return toUtf8(text);
}

QString toQString(const Json &value)
{
    const auto *text = value.get_ptr<const Json::string_t *>();
    return text ? fromUtf8(*text) : QString();
}

Json jsonText(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json();
}

Json jsonInteger(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json();
}

std::optional<QString> stringAt(const Json &value, std::string_view key)
{
    const Json *member = memberAt(value, key);
    if (!member || !member->is_string()) {
        return std::nullopt;
    }
    return toQString(*member);
}

std::optional<qint64> integerAt(const Json &value, std::string_view key)
{
    const Json *member = memberAt(value, key);
    if (!member || !member->is_number_integer()) {
        return std::nullopt;
    }
    // nlohmann keeps integers above qint64's range as unsigned; those do not fit.
    if (member->is_number_unsigned() && member->get<Json::number_unsigned_t>() > Json::number_unsigned_t(std::numeric_limits<qint64>::max())) {
        return std::nullopt;
    }
    return member->get<qint64>();
}

std::optional<double> numberAt(const Json &value, std::string_view key)
{
    const Json *member = memberAt(value, key);
    if (!member || !member->is_number()) {
        return std::nullopt;
    }
    return member->get<double>();
}

std::optional<bool> boolAt(const Json &value, std::string_view key)
{
    const Json *member = memberAt(value, key);
    if (!member || !member->is_boolean()) {
        return std::nullopt;
    }
    return member->get<bool>();
}

const Json &memberOrNull(const Json &value, std::string_view key)
{
    static const Json null;
    const Json *member = memberAt(value, key);
    return member ? *member : null;
}

bool hasMember(const Json &value, std::string_view key)
{
    return memberAt(value, key) != nullptr;
}

} // namespace bw

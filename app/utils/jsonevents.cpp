#include "app/utils/jsonevents.h"

#include "app/utils/json.h"
#include "app/utils/jsonfailures.h"

namespace bw {

namespace {

// The parser's event interface over JsonEvents. Compiled here, beside parseJson, so that the parser
// and its lexer for these bytes are instantiated once for the whole program.
class EventAdapter
{
public:
    explicit EventAdapter(JsonEvents &events) : m_events(events)
    {
    }

    bool null()
    {
        return m_events.scalarValue(Json(nullptr));
    }
    bool boolean(bool value)
    {
        return m_events.scalarValue(Json(value));
    }
    bool number_integer(Json::number_integer_t value)
    {
        return m_events.scalarValue(Json(value));
    }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        return m_events.scalarValue(Json(value));
    }
    bool number_float(Json::number_float_t value, const Json::string_t &)
    {
        return m_events.scalarValue(Json(value));
    }
    bool string(Json::string_t &text)
    {
        return m_events.text(text);
    }
    bool binary(Json::binary_t &)
    {
        return m_events.scalar();
    }
    bool start_object(std::size_t)
    {
        return open() && m_events.beginObject();
    }
    bool start_array(std::size_t)
    {
        return open() && m_events.beginList();
    }
    bool end_object()
    {
        --m_depth;
        return m_events.end();
    }
    bool end_array()
    {
        --m_depth;
        return m_events.end();
    }
    bool key(Json::string_t &key)
    {
        return m_events.key(key);
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error)
    {
        if (const auto *parsing = dynamic_cast<const Json::parse_error *>(&error)) {
            failure.emplace(*parsing);
        } else {
            otherFailure = detail::otherFailureText(error);
        }
        return false;
    }

    // The reader's own refusal, when it was one.
    std::optional<Json::parse_error> failure;
    std::optional<QString> otherFailure;
    // The document nests deeper than parseJson reads.
    bool tooDeep = false;

private:
    // As deep as parseJson reads; a deeper document is refused, and parseJson then says why.
    bool open()
    {
        if (m_depth >= maxJsonNesting) {
            tooDeep = true;
            return false;
        }
        ++m_depth;
        return true;
    }

    JsonEvents &m_events;
    int m_depth = 0;
};

// Every event accepted: for reading on after an event stopped the read.
class AcceptAll final : public JsonEvents
{
public:
    bool scalar() override
    {
        return true;
    }
    bool text(std::string_view) override
    {
        return true;
    }
    bool key(std::string_view) override
    {
        return true;
    }
    bool beginObject() override
    {
        return true;
    }
    bool beginList() override
    {
        return true;
    }
    bool end() override
    {
        return true;
    }
};

} // namespace

bool JsonEvents::scalarValue(const Json &)
{
    return scalar();
}

std::optional<QString> readJsonEvents(QByteArrayView utf8, JsonEvents &events)
{
    // Up to the first NUL byte, which nlohmann's reader would take for the end: parseJson refuses it.
    const qsizetype nul = utf8.indexOf('\0');
    const QByteArrayView document = nul < 0 ? utf8 : utf8.first(nul);
    const std::string_view whole(utf8.data(), std::size_t(utf8.size()));
    const std::size_t nulAt = nul < 0 ? std::string_view::npos : std::size_t(nul);
    EventAdapter adapter(events);
    if (Json::sax_parse(document.begin(), document.end(), &adapter)) {
        return nul < 0 ? std::nullopt : std::optional(detail::nulFailureText(whole, nulAt));
    }
    if (adapter.failure) {
        return detail::parseFailureText(whole, nulAt, *adapter.failure);
    }
    if (adapter.otherFailure) {
        return adapter.otherFailure;
    }
    if (adapter.tooDeep) {
        // parseJson measures the nesting before it builds anything.
        return parseJson(utf8).error;
    }
    // An event stopped the read: the rest of the document decides whether it was JSON.
    AcceptAll rest;
    EventAdapter checking(rest);
    if (Json::sax_parse(document.begin(), document.end(), &checking)) {
        return nul < 0 ? QString() : detail::nulFailureText(whole, nulAt);
    }
    if (checking.failure) {
        return detail::parseFailureText(whole, nulAt, *checking.failure);
    }
    return checking.otherFailure ? *checking.otherFailure : parseJson(utf8).error;
}

} // namespace bw

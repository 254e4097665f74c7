#include "app/utils/jsonevents.h"

#include "app/utils/json.h"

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
        return m_events.scalar();
    }
    bool boolean(bool)
    {
        return m_events.scalar();
    }
    bool number_integer(Json::number_integer_t)
    {
        return m_events.scalar();
    }
    bool number_unsigned(Json::number_unsigned_t)
    {
        return m_events.scalar();
    }
    bool number_float(Json::number_float_t, const Json::string_t &)
    {
        return m_events.scalar();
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
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &)
    {
        return false;
    }

private:
    // As deep as parseJson reads; a deeper document is refused, and parseJson then says why.
    bool open()
    {
        if (m_depth >= maxJsonNesting) {
            return false;
        }
        ++m_depth;
        return true;
    }

    JsonEvents &m_events;
    int m_depth = 0;
};

} // namespace

std::optional<QString> readJsonEvents(QByteArrayView utf8, JsonEvents &events)
{
    EventAdapter adapter(events);
    // Up to the first NUL byte, which nlohmann's reader would take for the end: parseJson refuses it.
    const qsizetype nul = utf8.indexOf('\0');
    const QByteArrayView document = nul < 0 ? utf8 : utf8.first(nul);
    if (Json::sax_parse(document.begin(), document.end(), &adapter) && document.size() == utf8.size()) {
        return std::nullopt;
    }
    // The same parser read whole tells where and why the document is not JSON.
    return parseJson(utf8).error;
}

} // namespace bw

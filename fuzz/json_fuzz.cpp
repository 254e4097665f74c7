// The JSON reader: bw::parseJson on bytes and on text, the streaming event reader and the strict UTF-8
// decoder they share their rules with.

#include "app/utils/json.h"
#include "app/utils/jsonevents.h"
#include "app/utils/utf8.h"
#include "fuzz/fuzztarget.h"

namespace {

// Follows the events as a reader would, and checks they nest as the document does.
class NestingEvents final : public bw::JsonEvents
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
        ++depth;
        return true;
    }
    bool beginList() override
    {
        ++depth;
        return true;
    }
    bool end() override
    {
        bw::fuzz::check(depth > 0); // an end without a beginning
        --depth;
        return true;
    }

    int depth = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));

    const bw::JsonParseResult parsed = bw::parseJson(bytes);
    bw::fuzz::check(parsed.value.has_value() == parsed.error.isEmpty());

    // The event reader follows the same rules, so it accepts exactly what parseJson accepts.
    NestingEvents events;
    const std::optional<QString> failure = bw::readJsonEvents(bytes, events);
    bw::fuzz::check(failure.has_value() != parsed.value.has_value());
    bw::fuzz::check(failure.has_value() || events.depth == 0);

    // Well-formed UTF-8 reads the same as text; what is written reads back as the same value.
    const bw::utf8::Decoded decoded = bw::utf8::decodeStrict(bytes);
    bw::fuzz::check(decoded.text.has_value() == (decoded.errorOffset < 0));
    if (decoded.text) {
        bw::fuzz::check(decoded.text->toUtf8() == bytes);
        const bw::JsonParseResult fromText = bw::parseJson(QStringView(*decoded.text));
        bw::fuzz::check(fromText.value.has_value() == parsed.value.has_value());
    }
    if (parsed.value) {
        const bw::JsonParseResult again = bw::parseJson(QStringView(bw::toJsonText(*parsed.value, 1)));
        bw::fuzz::check(again.value.has_value());
        bw::fuzz::check(bw::toJsonBytes(*again.value) == bw::toJsonBytes(*parsed.value));
    }
    return 0;
}

/*
 * Checks reading a JSON document as a stream of calls on a JsonEvents object instead of as a
 * finished value. Recorder notes the calls and can refuse one of them, and ValueRecorder collects
 * scalars with their values. The return value of readJsonEvents has three outcomes: nothing for
 * success, an empty text when an event refused, and a message when the document is not acceptable
 * JSON. Messages must match those of parseJson, so both ways of reading can report alike.
 */
#include "app/utils/jsonevents.h"

#include "app/utils/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Writes each event as a word, and refuses the event whose number is stopAt.
class Recorder final : public JsonEvents
{
public:
    // The default of -1 never equals a number of events, so such a recorder accepts everything.
    explicit Recorder(int stopAt = -1) : m_stopAt(stopAt)
    {
    }

    // Stands for numbers, booleans and null alike, without the value; strings come through text.
    bool scalar() override
    {
        return record("scalar");
    }
    bool text(std::string_view utf8) override
    {
        return record("text:" + std::string(utf8));
    }
    bool key(std::string_view utf8) override
    {
        return record("key:" + std::string(utf8));
    }
    bool beginObject() override
    {
        return record("{");
    }
    bool beginList() override
    {
        return record("[");
    }
    // One call closes both objects and lists, so a reader that must tell them apart has to
    // remember what it opened.
    bool end() override
    {
        return record("end");
    }

    std::vector<std::string> events;

private:
    bool record(std::string event)
    {
        // The event is added before the comparison, so events are numbered from 1 and the refused
        // one is in the list too.
        events.push_back(std::move(event));
        return int(events.size()) != m_stopAt;
    }

    int m_stopAt;
};

TEST(JsonEvents, ReportTheDocumentInOrder)
{
    Recorder recorder;
    // The three leading bytes are a byte order mark and cause no event. Members arrive as a key
    // followed by the events of their value, and even the empty object has a beginning and an end.
    EXPECT_EQ(readJsonEvents("\xEF\xBB\xBF{\"a\": [1, \"x\xC3\xA9\", null, true], \"b\": {}}", recorder), std::nullopt);
    const std::vector<std::string> expected = { "{", "key:a", "[", "scalar", "text:x\xC3\xA9", "scalar", "scalar", "end", "key:b", "{", "end", "end" };
    EXPECT_EQ(recorder.events, expected);
}

TEST(JsonEvents, FailuresTellWhatParseJsonTells)
{
    Recorder broken;
    EXPECT_EQ(readJsonEvents("[1,", broken),
        std::optional(u"line 1, column 4: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"_s));

    Recorder deep;
    // 513 opening brackets go one level over the limit, so the error is at column 513.
    EXPECT_EQ(
        readJsonEvents(QByteArray(QByteArray(513, '[') + QByteArray(513, ']')), deep), std::optional(u"line 1, column 513: nesting deeper than 512 levels"_s));
    // The 512 levels within the limit were reported before the failure. A reader must therefore
    // expect events from a document that is refused later.
    EXPECT_EQ(deep.events.size(), 512U);

    // What follows a NUL byte is not cut off as if the document ended there.
    Recorder cut;
    // The length 5 is passed because the NUL byte would otherwise end the literal after "[1]",
    // which is valid JSON.
    EXPECT_EQ(
        readJsonEvents(QByteArrayView("[1]\0[", 5), cut), std::optional(u"line 1, column 4: a NUL byte, which JSON allows only as \\u0000 in a string"_s));
}

TEST(JsonEvents, AnEventThatRefusesStopsTheRead)
{
    Recorder recorder(2);
    // An empty text, not nullopt: the read did not complete, but the document itself was fine.
    EXPECT_EQ(readJsonEvents("[1, 2, 3]", recorder), std::optional(QString()));
    // The list and its first number were reported, and nothing after the refusal.
    EXPECT_EQ(recorder.events.size(), 2U);

    // The rest of the document still tells whether it was JSON.
    Recorder early(2);
    // The refusal comes at the second event, yet the missing bracket is found at column 9, and
    // that message takes the place of the empty text.
    EXPECT_EQ(
        readJsonEvents("[1, 2, 3", early), std::optional(u"line 1, column 9: syntax error while parsing array - unexpected end of input; expected ']'"_s));
}

TEST(JsonEvents, EveryFailureReadsAsParseJsonSaysIt)
{
    // A number too large for a double, a misspelt literal, a missing comma on the second line and
    // a cut-off UTF-8 sequence.
    for (const QByteArray &document : { QByteArray("[1e400]"), QByteArray("{\"a\": tru}"), QByteArray("[1,\n 2 3]"), QByteArray("\"\xC3\"") }) {
        Recorder recorder;
        // Compares with what parseJson says now, not with fixed words, so a message may change as
        // long as it changes for both.
        EXPECT_EQ(readJsonEvents(document, recorder), std::optional(parseJson(document).error)) << document.toStdString();
    }
}

// Scalars come with their values to a reader that asks for them.
class ValueRecorder final : public JsonEvents
{
public:
    // Returning false would stop the read, so the test succeeds only if scalars arrive through
    // scalarValue instead.
    bool scalar() override
    {
        return false;
    }
    bool scalarValue(const Json &value) override
    {
        values.push_back(value);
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

    std::vector<Json> values;
};

TEST(JsonEvents, ScalarsCarryTheirValues)
{
    ValueRecorder recorder;
    EXPECT_EQ(readJsonEvents("[null, true, -3, 18446744073709551615, 250.0]", recorder), std::nullopt);
    ASSERT_EQ(recorder.values.size(), 5U);
    EXPECT_TRUE(recorder.values[0].is_null());
    EXPECT_EQ(recorder.values[1], Json(true));
    EXPECT_EQ(recorder.values[2], Json(-3));
    // 2^64 - 1 does not fit a signed 64-bit integer, so it must arrive as an unsigned one and not
    // as a rounded real.
    EXPECT_TRUE(recorder.values[3].is_number_unsigned());
    EXPECT_TRUE(recorder.values[4].is_number_float());
    // The real keeps its kind on the way through the event, so it is written with its point again.
    EXPECT_EQ(toJsonText(recorder.values[4]), u"250.0"_s);
}

} // namespace
} // namespace bw

#include "app/utils/jsonevents.h"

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
    explicit Recorder(int stopAt = -1) : m_stopAt(stopAt)
    {
    }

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
    bool end() override
    {
        return record("end");
    }

    std::vector<std::string> events;

private:
    bool record(std::string event)
    {
        events.push_back(std::move(event));
        return int(events.size()) != m_stopAt;
    }

    int m_stopAt;
};

TEST(JsonEvents, ReportTheDocumentInOrder)
{
    Recorder recorder;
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
    EXPECT_EQ(
        readJsonEvents(QByteArray(QByteArray(513, '[') + QByteArray(513, ']')), deep), std::optional(u"line 1, column 513: nesting deeper than 512 levels"_s));
    EXPECT_EQ(deep.events.size(), 512U);

    // What follows a NUL byte is not cut off as if the document ended there.
    Recorder cut;
    EXPECT_EQ(
        readJsonEvents(QByteArrayView("[1]\0[", 5), cut), std::optional(u"line 1, column 4: a NUL byte, which JSON allows only as \\u0000 in a string"_s));
}

TEST(JsonEvents, AnEventThatRefusesStopsTheRead)
{
    Recorder recorder(2);
    EXPECT_EQ(readJsonEvents("[1, 2, 3]", recorder), std::optional(QString()));
    EXPECT_EQ(recorder.events.size(), 2U);
}

} // namespace
} // namespace bw

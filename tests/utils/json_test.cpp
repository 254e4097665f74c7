/*
 * Checks reading JSON from UTF-16 text and UTF-8 bytes, writing it back, and taking typed values
 * out of it. Most tests build their documents with parsed, which goes through parseJson, so a
 * fault in the parser can also show up in the tests for writing and for the readers. Failed parses
 * are checked by the position at the start of their message. The readers give nothing for a
 * missing member or a value of another kind, so callers need no check of the kind first.
 */
#include "app/utils/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// A failed parse is reported and a null value returned, so the test goes on and its later
// expectations fail as well. ASSERT macros cannot be used here, since they need a function that
// returns void.
Json parsed(QStringView text)
{
    JsonParseResult result = parseJson(text);
    EXPECT_TRUE(result.value.has_value()) << result.error.toStdString();
    return result.value.value_or(Json());
}

TEST(JsonText, RoundTripKeepsMemberOrderAndNumberKinds)
{
    // "zeta" stands before "alpha" so that sorting the members would change the text, and 250.0
    // next to 250 shows whether a real and an integer stay apart.
    const QString text = uR"({"zeta":1,"alpha":{"b":true,"a":null},"real":250.0,"integer":250,"fraction":0.125,"list":[3,-2.5,"x"]})"_s;
    EXPECT_EQ(toJsonText(parsed(text)), text);
}

TEST(JsonText, WritesRealsWithAPointAndIntegersWithout)
{
    EXPECT_EQ(toJsonText(Json(250.0)), u"250.0"_s);
    EXPECT_EQ(toJsonText(Json(250)), u"250"_s);
}

TEST(JsonText, IndentsByTwoSpacesWhenAsked)
{
    const Json document = parsed(uR"({"name":"Soup","steps":[1,2],"notes":{}})");
    // An empty object stays "{}" on its line even when indented, while the filled list gets one
    // line per element.
    EXPECT_EQ(toJsonText(document, 2), u"{\n  \"name\": \"Soup\",\n  \"steps\": [\n    1,\n    2\n  ],\n  \"notes\": {}\n}"_s);
}

TEST(JsonText, NonAsciiTextRoundTripsAsCharacters)
{
    const QString text = u"Cr\u00E8me br\u00FBl\u00E9e \U0001F36E"_s;
    const Json document = { { "title", jsonString(text) } };
    EXPECT_EQ(toJsonText(document), u"{\"title\":\"" % text % u"\"}");
    EXPECT_EQ(toJsonBytes(document), "{\"title\":\"" + text.toUtf8() + "\"}");
    EXPECT_EQ(stringAt(parsed(toJsonText(document)), "title"), text);
}

TEST(JsonText, ReadsEscapesIncludingSurrogatePairs)
{
    EXPECT_EQ(toQString(parsed(uR"("caf\u00e9 \ud83c\udf72")")), u"caf\u00E9 \U0001F372"_s);
}

TEST(JsonText, LoneSurrogatesAreWrittenAsReplacementCharacters)
{
    // A low surrogate with no high one before it; the next line has a high one with nothing after
    // it. Neither can be written as UTF-8, so each becomes U+FFFD while the letters around it
    // stay.
    const QString inner = u"a"_s % QChar(0xDC00) % u'b';
    const QString trailing = u"a"_s % QChar(0xD800);
    EXPECT_EQ(toJsonText(jsonString(inner)), u"\"a\uFFFDb\""_s);
    EXPECT_EQ(toJsonText(jsonString(trailing)), u"\"a\uFFFD\""_s);
    // A string made from bytes directly may hold anything; writing it still must not throw.
    EXPECT_EQ(toJsonText(Json(std::string("a\xFF"))), u"\"a\uFFFD\""_s);
}

TEST(JsonText, SkipsALeadingByteOrderMark)
{
    EXPECT_EQ(parseJson(QByteArrayView("\xEF\xBB\xBF[1]")).value, Json::array({ 1 }));
    EXPECT_EQ(parseJson(u"\uFEFF[1]").value, Json::array({ 1 }));
}

TEST(JsonText, ErrorsTellWhere)
{
    const struct
    {
        // A QByteArray with its length given can hold a NUL byte, where a plain C string would end
        // at it.
        QByteArray input;
        // Only the start of the message is compared, mostly the position.
        const char16_t *errorStart;
    } cases[] = {
        { "", u"line 1, column 1: " },
        { "[1,", u"line 1, column 4: " },
        { "[1,]", u"line 1, column 4: " },
        { R"({"a":1,})", u"line 1, column 8: " },
        { "[1] x", u"line 1, column 5: " },
        { "{\"a\":\n  tru}", u"line 2, column 6: " },
        { "[\"\xFF\"]", u"line 1, column 3: " },
        // Columns count UTF-16 units, not bytes.
        { "[\"\xC3\xA9\", x]", u"line 1, column 7: " },
        { "[\"\xF0\x9F\x8D\xB2\", x]", u"line 1, column 8: " },
        { "1e400", u"number overflow" },
        // A NUL byte is not the end of the document.
        { QByteArray("5\0{", 3), u"line 1, column 2: a NUL byte" },
        { QByteArray("[1,\0 2]", 7), u"line 1, column 4: a NUL byte" },
        { QByteArray("[\"a\0\"]", 6), u"line 1, column 4: a NUL byte" },
        { QByteArray("[x\0]", 4), u"line 1, column 2: syntax error" },
        { QByteArray("{}\n\0", 4), u"line 2, column 1: a NUL byte" },
    };
    // Input that ends too early is reported one past its last character: "[1," has three, so
    // column 4. In the row with the two-byte é the stray x is the ninth byte at most by bytes but
    // column 7 by UTF-16 units, and the four-byte character counts as two units, giving column 8.
    // In "[x\0]" the x comes first, so its syntax error is told and not the NUL byte.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const JsonParseResult result = parseJson(QByteArrayView(c.input));
        EXPECT_FALSE(result.value.has_value());
        EXPECT_TRUE(result.error.startsWith(c.errorStart)) << result.error.toStdString();
    }
}

TEST(JsonText, TextErrorsTellWhereInUtf16Units)
{
    // The column starts again on the second line: a space, a quote, é, a quote and a space put the
    // x at 6.
    const JsonParseResult result = parseJson(u"[\"\U0001F372\",\n \"\u00E9\" x]");
    EXPECT_FALSE(result.value.has_value());
    EXPECT_TRUE(result.error.startsWith(u"line 2, column 6: ")) << result.error.toStdString();
}

TEST(JsonReaders, GiveNothingForMissingMembersAndOtherKinds)
{
    const Json object = parsed(uR"({"s":"x","i":-3,"r":2.5,"w":3.0,"b":true,"n":null,"u":18446744073709551615})");

    EXPECT_EQ(stringAt(object, "s"), u"x"_s);
    EXPECT_EQ(stringAt(object, "i"), std::nullopt);
    EXPECT_EQ(stringAt(object, "n"), std::nullopt);

    EXPECT_EQ(integerAt(object, "i"), -3);
    // 3.0 is whole in value but written as a real, and it is not taken as an integer.
    EXPECT_EQ(integerAt(object, "w"), std::nullopt);
    // The value is 2^64 - 1, above the largest qint64, so it gives nothing instead of wrapping to
    // a negative number.
    EXPECT_EQ(integerAt(object, "u"), std::nullopt);
    EXPECT_EQ(integerAt(object, "s"), std::nullopt);

    // The other way round is allowed: an integer can be read as a real number.
    EXPECT_EQ(numberAt(object, "i"), -3.0);
    EXPECT_EQ(numberAt(object, "r"), 2.5);
    EXPECT_EQ(numberAt(object, "b"), std::nullopt);

    EXPECT_EQ(boolAt(object, "b"), true);
    EXPECT_EQ(boolAt(object, "i"), std::nullopt);

    EXPECT_EQ(stringAt(object, "missing"), std::nullopt);
    // A list has an element at index 0 but no member named "0".
    EXPECT_EQ(integerAt(Json::array({ 1 }), "0"), std::nullopt);
    EXPECT_EQ(boolAt(Json(), "b"), std::nullopt);
    EXPECT_EQ(toQString(Json(3)), QString());
}

TEST(JsonReaders, MemberOrNullTellsAbsentFromPresent)
{
    const Json object = parsed(uR"({"s":"x","n":null})");

    EXPECT_EQ(memberOrNull(object, "s"), Json("x"));
    EXPECT_TRUE(memberOrNull(object, "n").is_null());
    EXPECT_TRUE(memberOrNull(object, "missing").is_null());
    EXPECT_TRUE(memberOrNull(Json::array({ 1 }), "0").is_null());

    // A member that holds null and a missing one look alike through memberOrNull; hasMember is
    // what separates them.
    EXPECT_TRUE(hasMember(object, "n"));
    EXPECT_FALSE(hasMember(object, "missing"));
    EXPECT_FALSE(hasMember(Json("n"), "n"));
}

TEST(JsonWriters, AbsentRowValuesBecomeNull)
{
    EXPECT_EQ(jsonText(u"caf\u00E9"_s), Json(std::string("caf\xC3\xA9")));
    // A null QString still counts as a text and becomes "". Only an absent optional becomes null.
    EXPECT_EQ(jsonText(QString()), Json(""));
    EXPECT_TRUE(jsonText(std::nullopt).is_null());

    EXPECT_TRUE(jsonInteger(qint64(-4)).is_number_integer());
    EXPECT_EQ(jsonInteger(qint64(-4)), Json(-4));
    EXPECT_TRUE(jsonInteger(std::nullopt).is_null());
}

} // namespace
} // namespace bw

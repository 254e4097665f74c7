/*
 * Checks the escaping of text for use as one part of a URI, where separators such as / and & must
 * not keep their meaning.
 */
#include "app/utils/uricomponent.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(UriComponent, KeepsTheComponentSetAndEscapesEverythingElseAsUtf8)
{
    // A percent sign is escaped even if the text looks encoded already, so 50%2F becomes 50%252F
    // and decodes to what was given. The last but one character is two UTF-16 units in a QString;
    // they must be joined before the UTF-8 step to give four bytes.
    const struct
    {
        const char *why;
        QString text;
        QString encoded;
    } cases[] = {
        { "empty", QString(), QString() },
        { "letters, digits and the marks kept", u"aZ09-_.!~*'()"_s, u"aZ09-_.!~*'()"_s },
        { "a space is %20, never +", u"one pot"_s, u"one%20pot"_s },
        { "path and query characters", u"a/b?c#d&e=f+g"_s, u"a%2Fb%3Fc%23d%26e%3Df%2Bg"_s },
        { "a percent sign is escaped itself", u"50%2F"_s, u"50%252F"_s },
        { "the comma between tags", u"quick,one pot"_s, u"quick%2Cone%20pot"_s },
        { "other reserved marks", u"$;:@[]\"<>\\^`{|}"_s, u"%24%3B%3A%40%5B%5D%22%3C%3E%5C%5E%60%7B%7C%7D"_s },
        { "two-byte UTF-8", u"café"_s, u"caf%C3%A9"_s },
        { "a surrogate pair is one four-byte character", u"\U0001F35C"_s, u"%F0%9F%8D%9C"_s },
        { "dot segments stay as they are", u".."_s, u".."_s },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(encodeUriComponent(row.text), row.encoded);
    }
}

} // namespace
} // namespace bw

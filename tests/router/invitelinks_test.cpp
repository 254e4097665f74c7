/*
 * Checks how invitations are recognised, either inside pasted text through parseText or in one
 * whole URI through parseUri, and how the resulting target is turned into a route, a string and a
 * hash. The small builder functions make the expected targets, and a table of cases pairs each
 * input with one of them or with nullopt for "no invitation". Both parsing suites share one case
 * type and differ in the parser function they call. The plain tests after them cover very long
 * input, the encoding of routes, equality and the family code format.
 */
#include "app/router/invitelinks.h"
#include "app/utils/buildsettings.h"

#include <gtest/gtest.h>

#include <QHashFunctions>
#include <QMap>
#include <QUrl>

#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace bw {

// Googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of InviteTarget and outside the unnamed one. A failed comparison of two optionals then prints
// the target's text instead of its raw bytes.
void PrintTo(const InviteTarget &target, std::ostream *out)
{
    *out << target.toString().toStdString();
}

namespace {

using Target = std::optional<InviteTarget>;

// Read from the build settings, so the cases follow the configured domain. The case with the
// look-alike letter needs a "k" in it: without one the replacement changes nothing, and the input
// would equal the domain in capitals, which does give a target.
const QString domain = buildsettings::webDomain.toString();

Target share(const QString &code)
{
    return InviteTarget(InviteTargetKind::ShareCode, code);
}

Target community(const QString &id)
{
    return InviteTarget(InviteTargetKind::CommunityId, id);
}

Target family(const QString &code)
{
    return InviteTarget(InviteTargetKind::FamilyInviteCode, code);
}

// The kind expected when a code comes without a link or path that tells what it belongs to,
// whether it stood after a label or alone.
Target bare(const QString &code)
{
    return InviteTarget(InviteTargetKind::BareCode, code);
}

// The result is dereferenced unchecked, so the parameters have to describe a clip that
// fromParameters accepts, with at least a usable "url".
ClipRequest clipOf(const QMap<QString, QString> &parameters)
{
    return *ClipRequest::fromParameters(parameters);
}

// A clip target holds its page address twice: as the value, like the code of the other kinds, and
// inside the request. Equality looks at the request too, so an expected clip has to be built with
// all its parameters, the title included.
Target clip(const QMap<QString, QString> &parameters)
{
    const ClipRequest request = clipOf(parameters);
    return InviteTarget(InviteTargetKind::Clip, request.url(), request);
}

// The path is appended as it stands, without a slash being added. Cases use this to continue the
// host itself: ".example.org/s/Abc123" makes the domain the beginning of a longer host, and
// ":99999/s/Abc123" adds a port above the highest valid one, 65535.
QString web(const QString &path)
{
    return u"https://"_s + domain + path;
}

// One row for either parsing suite. An expected value of nullopt means that the input has to give
// no target at all, which is a result of its own and not a skipped check.
struct ParseCase
{
    // Names the behaviour the row stands for; it is the text a failure shows for the parameter.
    const char *rule;
    QString input;
    Target expected;
};

// Without this overload googletest would print the bytes of the whole struct as the parameter. It
// writes only the rule, which also keeps long inputs out of the test listing.
void PrintTo(const ParseCase &parseCase, std::ostream *out)
{
    *out << parseCase.rule;
}

// Empty, but a type of its own: googletest ties a test body and its cases to the fixture class, so
// this suite and OpenedLink can use the same parameter type without running each other's rows.
class PastedText : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(PastedText, GivesTheTargetOfTheInvitationInIt)
{
    // Both sides are optionals. Two empty ones are equal, and an empty one never equals a target,
    // so a single comparison covers hits and misses.
    EXPECT_EQ(InviteLinkParser::parseText(GetParam().input), GetParam().expected);
}

const QString clipLink = u"brindlewick://clip?url=https%3A%2F%2Fexample.org%2Fsoup"_s;

// The rows fix an order of precedence. A link that leads nowhere still keeps the codes beside it
// from being read, while one with an invalid port does not count as a link, so "code: Abc123"
// after it gives the bare code. A labelled code is found inside a sentence; an unlabelled one has
// to be the whole text apart from outer white space and closing marks. Length decides as well:
// "ab" is too short, "ab-" with three characters and a run of 64 are codes, 65 are too many. Rows
// are numbered by position in the test names.
INSTANTIATE_TEST_SUITE_P(InviteLinks,
    PastedText,
    ::testing::Values(
        // Web links.
        ParseCase { "a subdomain, the app prefix and a full stop", u"https://sub."_s + domain + u"/app/s/Abc123."_s, share(u"Abc123"_s) },
        ParseCase { "the same path on another domain", u"https://sub.example.org/app/s/Abc123"_s, std::nullopt },
        ParseCase { "the domain as the start of another host", web(u".example.org/s/Abc123"_s), std::nullopt },
        ParseCase { "two app segments", web(u"/app/app/s/Abc123"_s), std::nullopt },
        ParseCase { "the app prefix in capitals", web(u"/APP/S/Abc123"_s), share(u"Abc123"_s) },
        ParseCase { "a scheme and host in capitals", u"HTTP://"_s + domain.toUpper() + u"/s/Abc123"_s, share(u"Abc123"_s) },
        ParseCase { "a mixed-case code keeps its case", web(u"/s/aBC12x"_s), share(u"aBC12x"_s) },
        ParseCase { "query and fragment are ignored", web(u"/s/Abc123?utm=mail#top"_s), share(u"Abc123"_s) },
        ParseCase { "segments after the code", web(u"/s/Abc123/preview"_s), share(u"Abc123"_s) },
        ParseCase { "a family invite", web(u"/family/join/ab12cd34"_s), family(u"ab12cd34"_s) },
        ParseCase { "a family path without join", web(u"/family/ab12cd34"_s), std::nullopt },
        ParseCase { "a community publication", web(u"/community/pub-42"_s), community(u"pub-42"_s) },
        ParseCase { "the creator page is no publication", web(u"/community/creator/x"_s), std::nullopt },
        ParseCase { "nor is the publish page, in any case", web(u"/community/Publish"_s), std::nullopt },
        ParseCase { "nor the own publications", web(u"/community/my-publications"_s), std::nullopt },
        ParseCase { "an escaped space makes no code", web(u"/s/Abc%20123"_s), std::nullopt },
        ParseCase { "an unknown web path", web(u"/recipes/Abc123"_s), std::nullopt },
        // Around the link.
        ParseCase { "a sentence ending with the link and a full stop", u"Open "_s + web(u"/s/Abc123"_s) + u"."_s, share(u"Abc123"_s) },
        ParseCase { "a link in parentheses", u"(see "_s + web(u"/s/Abc123"_s) + u")"_s, share(u"Abc123"_s) },
        ParseCase { "a link in curly quotes", u"\u201C"_s + web(u"/s/Abc123"_s) + u"\u201D"_s, share(u"Abc123"_s) },
        ParseCase { "a link in single curly quotes and a comma", u"\u2018"_s + web(u"/s/Abc123"_s) + u"\u2019,"_s, share(u"Abc123"_s) },
        ParseCase { "a link followed by an ellipsis", web(u"/s/Abc123\u2026"_s), share(u"Abc123"_s) },
        ParseCase { "a whole run of closing marks", web(u"/s/Abc123\"]})>!?;:"_s), share(u"Abc123"_s) },
        ParseCase { "the first link that leads somewhere", u"https://example.org/x then "_s + web(u"/s/Abc123"_s), share(u"Abc123"_s) },
        ParseCase { "of two invitations the first", web(u"/s/First1 "_s) + web(u"/s/Second2"_s), share(u"First1"_s) },
        ParseCase { "an unrelated link beside a labelled code", u"Look at https://example.org/r, code: Abc123"_s, std::nullopt },
        ParseCase { "an unrelated link beside a bare code", u"https://example.org/r Abc123"_s, std::nullopt },
        ParseCase { "a link with an invalid port is passed over", web(u":99999/s/Abc123 code: Abc123"_s), bare(u"Abc123"_s) },
        // Without a scheme.
        ParseCase { "the domain inside a sentence", u"Join me on "_s + domain + u"/s/Abc123 tonight"_s, share(u"Abc123"_s) },
        ParseCase { "a subdomain without a scheme", u"www."_s + domain + u"/family/join/ab12cd34."_s, family(u"ab12cd34"_s) },
        ParseCase { "the domain in capitals without a scheme", domain.toUpper() + u"/s/Abc123"_s, share(u"Abc123"_s) },
        // Case-insensitive matching without Unicode: the Kelvin sign is no "k".
        ParseCase { "a look-alike letter in the domain", domain.toUpper().replace(u'K', QChar(0x212A)) + u"/s/Abc123"_s, std::nullopt },
        // The program's own scheme.
        ParseCase { "a custom-scheme share link", u"brindlewick://import?code=Abc123"_s, share(u"Abc123"_s) },
        ParseCase { "the community host takes creator as an id", u"brindlewick://community/creator"_s, community(u"creator"_s) },
        ParseCase { "a pasted clip link", clipLink, std::nullopt },
        ParseCase { "a clip link blocks a labelled code", clipLink + u" code: Abc123"_s, std::nullopt },
        ParseCase { "an invitation after a clip link", clipLink + u" "_s + web(u"/s/Abc123"_s), share(u"Abc123"_s) },
        // Paths.
        ParseCase { "a share path", u"s/Abc123"_s, share(u"Abc123"_s) },
        ParseCase { "a family path after app", u"app/family/join/ab12cd34"_s, family(u"ab12cd34"_s) },
        ParseCase { "a rooted path with a full stop", u"/s/Abc123."_s, share(u"Abc123"_s) },
        ParseCase { "a path that leads nowhere is no bare code", u"x/Abc123"_s, std::nullopt },
        // Labelled and bare codes.
        ParseCase { "a labelled code with an exclamation mark", u"code: Ab_12!"_s, bare(u"Ab_12"_s) },
        ParseCase { "a label in capitals", u"Your Code: ABC123"_s, bare(u"ABC123"_s) },
        ParseCase { "a hash after the label", u"CODE #xyz-789"_s, bare(u"xyz-789"_s) },
        ParseCase { "the code on the next line", u"Invite code:\n  Abc123"_s, bare(u"Abc123"_s) },
        ParseCase { "a short word after the label", u"code is XYZ12"_s, std::nullopt },
        ParseCase { "barcode is no label", u"barcode 12345"_s, std::nullopt },
        ParseCase { "a labelled run of 65 characters", u"code: "_s + QString(65, u'a'), std::nullopt },
        ParseCase { "the first labelled code", u"code: abc, code: Abc123"_s, bare(u"abc"_s) },
        ParseCase { "a bare code", u"Abc123"_s, bare(u"Abc123"_s) },
        ParseCase { "a bare code in JavaScript white space", u"\u00A0 Abc123.\u3000\n"_s, bare(u"Abc123"_s) },
        ParseCase { "two characters", u"ab"_s, std::nullopt },
        ParseCase { "three characters", u"ab-"_s, bare(u"ab-"_s) },
        ParseCase { "64 characters", QString(64, u'x'), bare(QString(64, u'x')) },
        ParseCase { "65 characters", QString(65, u'x'), std::nullopt },
        ParseCase { "a sentence", u"see you there"_s, std::nullopt },
        ParseCase { "white space only", u" \t\n"_s, std::nullopt }));

// Takes links handed over as a whole, so there is no surrounding text to search and no closing
// mark to strip.
class OpenedLink : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(OpenedLink, GivesItsTarget)
{
    // The string passes through QUrl first, so the parser sees a parsed address. QUrl lowers the
    // case of the host, which turns "Import" into "import" before any comparison.
    EXPECT_EQ(InviteLinkParser::parseUri(QUrl(GetParam().input)), GetParam().expected);
}

// The host of the program's own scheme selects the rule, and without a host the path is read like
// a web path; that is why "///community/creator" gives nothing although "creator" is an id under
// the community host. A query id is preferred as soon as it is present: "seg123?id=" ends without
// a target instead of falling back to the segment. In form fields "+" is a space and "%2B" a plus,
// so "Tom+Kha%2BSoup" becomes "Tom Kha+Soup".
INSTANTIATE_TEST_SUITE_P(InviteLinks,
    OpenedLink,
    ::testing::Values(ParseCase { "a share code by query, the host in capitals", u"brindlewick://Import?code=Abc123"_s, share(u"Abc123"_s) },
        ParseCase { "the last of a repeated query name", u"brindlewick://import?code=First1&code=Second2"_s, share(u"Second2"_s) },
        ParseCase { "a share code as a segment", u"brindlewick://s/Abc123"_s, share(u"Abc123"_s) },
        ParseCase { "the share host takes no query", u"brindlewick://s?code=Abc123"_s, std::nullopt },
        ParseCase { "an escaped slash stays in its segment", u"brindlewick://s/Abc%2F123"_s, std::nullopt },
        ParseCase { "a publication by query", u"brindlewick://community?id=Abc123"_s, community(u"Abc123"_s) },
        ParseCase { "a publication by segment", u"brindlewick://community/Abc123"_s, community(u"Abc123"_s) },
        ParseCase { "the query id wins over the segment", u"brindlewick://community/seg123?id=qry123"_s, community(u"qry123"_s) },
        ParseCase { "an empty query id wins too", u"brindlewick://community/seg123?id="_s, std::nullopt },
        ParseCase { "a family invite by path", u"brindlewick://family/join/ab12cd34"_s, family(u"ab12cd34"_s) },
        ParseCase { "a family invite by query", u"brindlewick://family?code=ab12cd34"_s, family(u"ab12cd34"_s) },
        ParseCase { "join alone with the code in the query", u"brindlewick://family/join?code=ab12cd34"_s, family(u"ab12cd34"_s) },
        ParseCase { "a family link without a code", u"brindlewick://family"_s, std::nullopt },
        ParseCase { "no host and a web path", u"brindlewick:///app/s/Abc123"_s, share(u"Abc123"_s) },
        ParseCase { "no host and a community page", u"brindlewick:///community/creator"_s, std::nullopt },
        ParseCase { "another host", u"brindlewick://recipe/Abc123"_s, std::nullopt },
        ParseCase { "a web link of the domain", web(u"/s/Abc123"_s), share(u"Abc123"_s) },
        ParseCase { "a plain http link", u"http://"_s + domain + u"/community/pub-1"_s, community(u"pub-1"_s) },
        ParseCase { "a host that only ends with the domain's letters", u"https://evil"_s + domain + u"/s/Abc123"_s, std::nullopt },
        ParseCase { "another scheme on the domain", u"ftp://"_s + domain + u"/s/Abc123"_s, std::nullopt },
        ParseCase { "a clip", clipLink, clip({ { u"url"_s, u"https://example.org/soup"_s } }) },
        // Query values are form fields here as in the routes: "+" is a space.
        ParseCase { "a clip with a title",
            clipLink + u"&title=Tom+Kha%2BSoup"_s,
            clip({ { u"url"_s, u"https://example.org/soup"_s }, { u"title"_s, u"Tom Kha+Soup"_s } }) },
        ParseCase { "a clip of a local page", u"brindlewick://clip?url=http%3A%2F%2Flocalhost%2Fr"_s, std::nullopt },
        ParseCase { "a clip without a page", u"brindlewick://clip?title=Soup"_s, std::nullopt }));

// Inputs of hundreds of thousands of characters and more, each repeating something that looks like
// the start of a match. No time is measured: a search whose cost grows with the square of the
// length would show as a test that hardly ends, and one that gives up early as a wrong target.
TEST(InviteLinks, HugePastesStillGiveTheirTarget)
{
    // One million characters of "a.", each of which could begin a subdomain in front of the domain
    // that never follows.
    const QString labels = u"a."_s.repeated(500'000);
    struct Case
    {
        const char *rule;
        QString text;
        Target expected;
    };
    // In the run of "code " the first word is the label and the second, four characters long,
    // already is its code, hence the target "code". After "code: a " the single letter is too
    // short, so the search has to pass 100,000 such labels to reach Abc123. Closing marks are
    // dropped only at the end: with an "x" behind 1,048,576 full stops they stay, and the text is
    // no code.
    const Case cases[] = {
        { "a run of labels without the domain", labels + u" code: Abc123"_s, bare(u"Abc123"_s) },
        { "a long word ending in a colon", QString(1 << 20, u'a') + u": s/Abc123"_s, std::nullopt },
        { "thousands of code words", u"code "_s.repeated(200'000) + u"code: Abc123"_s, bare(u"code"_s) },
        { "thousands of labels too short to be codes", u"code: a "_s.repeated(100'000) + u"code: Abc123"_s, bare(u"Abc123"_s) },
        { "a long run of closing marks inside", u"Abc123"_s + QString(1 << 20, u'.') + u"x"_s, std::nullopt },
        { "many separators without a scheme", u"1://"_s.repeated(200'000) + web(u"/s/Abc123"_s), share(u"Abc123"_s) },
        { "a run of white space after the label", u"code"_s + QString(1 << 20, u' ') + u"Abc123"_s, bare(u"Abc123"_s) },
    };
    // The loop uses EXPECT so that one failing row does not hide the later ones. The rule is
    // streamed because the input alone would not tell which row it was.
    for (const Case &c : cases) {
        EXPECT_EQ(InviteLinkParser::parseText(c.text), c.expected) << c.rule;
    }
}

// The value has to survive as a single path segment, since a raw slash, question mark or hash in
// it would change which route the location matches.
TEST(InviteLinks, RoutesEncodeTheValueAsOneSegment)
{
    struct Case
    {
        InviteTarget target;
        // Is nullopt for a target that has no route: a bare code, whose kind is not known, and a
        // clip without its request.
        std::optional<QString> route;
    };
    // In "a/b c?#" the four special characters become %2F, %20, %3F and %23, and "é" becomes its
    // two UTF-8 bytes, %C3%A9. The clip's route begins with url although the map sorts title
    // before it, and writes the space as %20 rather than "+".
    const Case cases[] = {
        { InviteTarget(InviteTargetKind::ShareCode, u"aBc-12_x"_s), u"/s/aBc-12_x"_s },
        { InviteTarget(InviteTargetKind::ShareCode, u"a/b c?#"_s), u"/s/a%2Fb%20c%3F%23"_s },
        { InviteTarget(InviteTargetKind::CommunityId, u"pub/1"_s), u"/community/pub%2F1"_s },
        { InviteTarget(InviteTargetKind::FamilyInviteCode, u"caf\u00E9"_s), u"/family/join/caf%C3%A9"_s },
        { InviteTarget(InviteTargetKind::BareCode, u"Abc123"_s), std::nullopt },
        { InviteTarget(InviteTargetKind::Clip, u"https://example.org/soup"_s), std::nullopt },
        { *clip({ { u"url"_s, u"https://example.org/soup"_s }, { u"title"_s, u"Tom Kha"_s } }),
            u"/clip?url=https%3A%2F%2Fexample.org%2Fsoup&title=Tom%20Kha"_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.target.route(), c.route) << c.target.toString().toStdString();
    }
}

// Targets compare by kind, value and request, not by identity, and equal targets need equal hashes
// to work as keys in Qt's hash containers.
TEST(InviteLinks, TargetsAreValues)
{
    const InviteTarget code(InviteTargetKind::ShareCode, u"Abc123"_s);
    EXPECT_EQ(code.toString(), u"InviteTarget(shareCode, Abc123)"_s);
    EXPECT_EQ(InviteTarget(InviteTargetKind::FamilyInviteCode, u"ab12cd34"_s).toString(), u"InviteTarget(familyInviteCode, ab12cd34)"_s);

    EXPECT_EQ(code, InviteTarget(InviteTargetKind::ShareCode, u"Abc123"_s));
    // Both calls take the same seed, as hashes made with different seeds may differ. Unequal
    // hashes are not asserted for unequal targets, because collisions are allowed.
    EXPECT_EQ(qHash(code, 7), qHash(InviteTarget(InviteTargetKind::ShareCode, u"Abc123"_s), 7));
    EXPECT_NE(code, InviteTarget(InviteTargetKind::BareCode, u"Abc123"_s));
    EXPECT_NE(code, InviteTarget(InviteTargetKind::ShareCode, u"abc123"_s));

    const QMap<QString, QString> soup { { u"url"_s, u"https://example.org/soup"_s }, { u"title"_s, u"Soup"_s } };
    // Each call builds a new target, so this compares contents and not one object with itself.
    EXPECT_EQ(clip(soup), clip(soup));
    EXPECT_EQ(qHash(*clip(soup)), qHash(*clip(soup)));
    // Both have the same kind and the same value, the page address; only the title in the request
    // tells them apart.
    EXPECT_NE(clip(soup), clip({ { u"url"_s, u"https://example.org/soup"_s } }));
    // A clip without its request is another target than the same clip with one.
    EXPECT_NE(clip(soup), InviteTarget(InviteTargetKind::Clip, u"https://example.org/soup"_s));
}

// The whole text has to match: exactly eight ASCII hex digits in either case, with nothing trimmed
// beforehand.
TEST(InviteLinks, FamilyCodesAreEightHexDigits)
{
    struct Case
    {
        QString text;
        bool familyCode;
    };
    const Case cases[] = {
        { u"0a1B2c3D"_s, true },
        { u"ABCDEF12"_s, true },
        { u" 0a1b2c3d"_s, false },
        { u"0a1b2c3d "_s, false },
        // A final line break is no end of the text.
        { u"0a1b2c3d\n"_s, false },
        { u"0a1b2c3"_s, false },
        { u"0a1b2c3d4"_s, false },
        { u"0a1b2c3g"_s, false },
        { u"\uFF10a1b2c3d"_s, false },
        { QString(), false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(InviteLinkParser::looksLikeFamilyCode(c.text), c.familyCode) << c.text.toStdString();
    }
}

} // namespace
} // namespace bw

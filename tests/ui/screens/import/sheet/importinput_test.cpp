/*
 * Pins the text functions behind the import field: finding a link among pasted words, completing
 * and checking a web address, refusing local hosts, telling a file's kind by its name or first
 * bytes, and unwrapping a fenced block. They are free functions tested one call at a time, mostly
 * through tables of input and expected output. The loops print the input on failure, since the
 * rows of a table share one line number. isBlockedHost is tested alone and again through
 * normalizeAndValidateUrl, which has to refuse such hosts too.
 */
#include "app/ui/screens/import/sheet/importinput.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::newrecipe {
namespace {

TEST(LinkIn, CutsTheSentenceAfterTheLink)
{
    // Marks that close a sentence are cut from the end of a link, while a trailing slash, equals
    // sign or hash belongs to the address and stays. In Pie_(dish)) the first closing parenthesis
    // has its partner inside the link and the second has none, so just one is dropped. Of two
    // links the first is returned.
    const QList<std::pair<QString, std::optional<QString>>> cases = {
        { u"no link here"_s, std::nullopt },
        { u"Try this https://example.com/r."_s, u"https://example.com/r"_s },
        { u"HTTP://Example.com/a, then more"_s, u"HTTP://Example.com/a"_s },
        { u"see https://example.com/r!?"_s, u"https://example.com/r"_s },
        { u"https://example.com/r…\""_s, u"https://example.com/r"_s },
        { u"kept https://example.com/dir/"_s, u"https://example.com/dir/"_s },
        { u"kept https://example.com/?a="_s, u"https://example.com/?a="_s },
        { u"kept https://example.com/page#"_s, u"https://example.com/page#"_s },
        // A balanced pair of the path stays; the closing parenthesis of the sentence goes.
        { u"(see https://en.example.org/wiki/Pie_(dish))"_s, u"https://en.example.org/wiki/Pie_(dish)"_s },
        { u"(see https://example.com/r)."_s, u"https://example.com/r"_s },
        // The link ends at characters that never belong to one.
        { u"<https://example.com/a>"_s, u"https://example.com/a"_s },
        { u"«https://example.com/a»"_s, u"https://example.com/a"_s },
        { u"https://example.com/a「b"_s, u"https://example.com/a"_s },
        { u"first https://a.example/x then https://b.example/y"_s, u"https://a.example/x"_s },
    };
    for (const auto &[text, link] : cases) {
        EXPECT_EQ(linkIn(text), link) << text.toStdString();
    }
}

TEST(LinkIn, TheTextAroundTheLinks)
{
    // The full stop stuck to the link goes with it, so it is not left behind as text.
    EXPECT_EQ(textAroundLinks(u"Try this https://example.com/r."_s), u"Try this"_s);
    EXPECT_EQ(textAroundLinks(u"  https://example.com/r  "_s), u""_s);
    // Each link leaves one space in its place: with the space before it and the one after it, that
    // makes three between a and b. The outer ends are trimmed, which is why the input above comes
    // out empty.
    EXPECT_EQ(textAroundLinks(u"a https://x.example/1 b https://y.example/2 c"_s), u"a   b   c"_s);
}

TEST(NormalizeAndValidateUrl, AcceptsWebAddressesOnly)
{
    const QList<std::pair<QString, bool>> cases = {
        { u""_s, false },
        { u"   "_s, false },
        { u"https://example.com/pasta"_s, true },
        { u"  http://example.com  "_s, true },
        { u"example.com/pasta"_s, true },
        { u"ftp://example.com/x"_s, false },
        { u"mailto:a@b.co"_s, false },
        // A host and port without a scheme reads as a scheme.
        { u"example.com:8080/x"_s, false },
        { u"https://example.com:8080/x"_s, true },
        { u"https://example.com/a\nb"_s, false },
        { u"https://localhost/x"_s, false },
        { u"https://nodot/x"_s, false },
        // A title with a full stop and more words is no host.
        { u"Grandma's pie. The best one ever"_s, false },
        { u"https://exa%20mple.com/"_s, false },
    };
    for (const auto &[text, accepted] : cases) {
        EXPECT_EQ(normalizeAndValidateUrl(text).has_value(), accepted) << text.toStdString();
    }
    EXPECT_EQ(normalizeAndValidateUrl(u"example.com/pasta"_s), u"https://example.com/pasta"_s);
}

TEST(IsBlockedHost, RefusesTheUsersOwnMachineAndNetwork)
{
    const QList<std::pair<QString, bool>> cases = {
        { u"192.168.1.1"_s, true },
        { u"10.0.0.1"_s, true },
        { u"172.16.0.1"_s, true },
        { u"172.31.0.1"_s, true },
        { u"169.254.0.1"_s, true },
        { u"0.1.2.3"_s, true },
        { u"127.0.0.1"_s, true },
        { u"localhost"_s, true },
        { u"LOCALHOST"_s, true },
        { u"printer.local"_s, true },
        { u"db.internal"_s, true },
        { u"::1"_s, true },
        { u"[::1]"_s, true },
        { u"172.32.0.1"_s, false },
        { u"192.169.0.1"_s, false },
        { u"8.8.8.8"_s, false },
        { u"example.com"_s, false },
        { u"1.2.3.4.example.com"_s, false },
        // Numeric forms that resolvers read as loopback or private addresses.
        { u"127.1"_s, true },
        { u"0177.0.0.1"_s, true },
        { u"0x7f.0.0.1"_s, true },
        { u"2130706433"_s, true },
        { u"0x7f000001"_s, true },
        { u"10.1"_s, true },
        { u"100.64.0.1"_s, true },
        { u"100.127.255.255"_s, true },
        { u"100.128.0.1"_s, false },
        { u"224.0.0.1"_s, true },
        { u"255.255.255.255"_s, true },
        { u"app.localhost"_s, true },
        { u"printer.local."_s, true },
        // Every IPv6 literal, as the URI parser hands it over without its brackets.
        { u"::ffff:127.0.0.1"_s, true },
        { u"2001:db8::1"_s, true },
    };
    for (const auto &[host, blocked] : cases) {
        EXPECT_EQ(isBlockedHost(host), blocked) << host.toStdString();
    }
    EXPECT_FALSE(normalizeAndValidateUrl(u"https://[::ffff:127.0.0.1]/x"_s));
    EXPECT_FALSE(normalizeAndValidateUrl(u"http://127.1/x"_s));
    EXPECT_FALSE(normalizeAndValidateUrl(u"http://0x7f.0.0.1/x"_s));
}

TEST(FileKind, ByNameAndByHead)
{
    // The ending is compared without regard to case. nullopt says that the name tells no kind, so
    // the first bytes may still decide.
    EXPECT_EQ(kindOfName(u"Recipe.PDF"_s), FileKind::Pdf);
    EXPECT_EQ(kindOfName(u"photo.heic"_s), FileKind::Photo);
    EXPECT_EQ(kindOfName(u"recipes.txt"_s), std::nullopt);
    EXPECT_EQ(kindOfName(u"noextension"_s), std::nullopt);

    // Arrays with zero bytes state their length, because a plain literal would end at the first
    // zero. The ftyp literals are split since the f would otherwise be read as another digit of
    // the hex escape before it. RIFF and ftyp are containers, so the brand decides: WEBP, heic and
    // avif are photos, WAVE and mp42 are not.
    const QList<std::pair<QByteArray, std::optional<FileKind>>> heads = {
        { QByteArray(), std::nullopt },
        { "%PDF-1.7\n", FileKind::Pdf },
        { "%PDF", std::nullopt },
        { "\xFF\xD8\xFF\xE0", FileKind::Photo },
        { "\x89PNG\r\n\x1A\n", FileKind::Photo },
        { "GIF89a", FileKind::Photo },
        { QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), FileKind::Photo },
        { QByteArray("RIFF\x10\0\0\0WAVE", 12), std::nullopt },
        { QByteArray("II\x2A\x00", 4), FileKind::Photo },
        { QByteArray("MM\x00\x2A", 4), FileKind::Photo },
        { QByteArray("\0\0\0\x18"
                     "ftypheic",
              12),
            FileKind::Photo },
        { QByteArray("\0\0\0\x18"
                     "ftypavif",
              12),
            FileKind::Photo },
        { QByteArray("\0\0\0\x18"
                     "ftypmp42",
              12),
            std::nullopt },
        // A brand cut off by the end of a short file is no match.
        { QByteArray("\0\0\0\x18"
                     "ftyphe",
              10),
            std::nullopt },
        { "PK\x03\x04", std::nullopt },
        { "{\"title\":1}", std::nullopt },
    };
    for (const auto &[head, kind] : heads) {
        EXPECT_EQ(kindOf(head), kind) << head.toHex().toStdString();
    }
}

TEST(CodeFence, UnwrapsAPastedBlock)
{
    // The language word may be in capitals and may be followed by a space instead of a line break.
    // A block without its closing fence is unwrapped as well, and text without any fence is merely
    // trimmed.
    const QList<std::pair<QString, QString>> cases = {
        { u"  {\"a\":1}  "_s, u"{\"a\":1}"_s },
        { u"```json\n{\"a\":1}\n```"_s, u"{\"a\":1}"_s },
        { u"```\n[1]\n```  \n"_s, u"[1]"_s },
        { u"```JSON {\"a\":1}```"_s, u"{\"a\":1}"_s },
        // Only a closing fence at the very end goes.
        { u"```json\n{\"a\":\"```\"}\n```"_s, u"{\"a\":\"```\"}"_s },
        { u"```json\n{\"a\":1}"_s, u"{\"a\":1}"_s },
    };
    for (const auto &[text, unwrapped] : cases) {
        EXPECT_EQ(withoutCodeFence(text), unwrapped) << text.toStdString();
    }
}

} // namespace
} // namespace bw::newrecipe

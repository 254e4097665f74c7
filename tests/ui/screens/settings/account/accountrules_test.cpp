/*
 * Checks the account screen's rules as plain functions, without a backend or a model. Most tests
 * walk a table of inputs and expected results, with a trace naming the row that fails. They cover
 * the display name and its length limit, the date of a name cooldown, the message for a refused
 * profile change, the typed delete word, the account picture's address and letter, and the sync
 * card's subtitle. Texts are compared in English through one shared catalogue.
 */
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/screens/settings/account/accountrules.h"
#include "app/ui/widgets/sharing/accountavatar.h"
#include "app/utils/json.h"
#include "tests/support/scopedtimezone.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::accountscreen {
namespace {

// The catalogue is static, so it is built on the first call and the texts handed out stay valid
// for the rest of the run.
const AppLocalizations &english()
{
    static const Catalogue catalogue(u"en"_s);
    return catalogue.texts();
}

TEST(AccountRules, DisplayNamesPassTheRuleWithCombiningMarksAndFailItOtherwise)
{
    struct Case
    {
        QString name;
        NameProblem expected;
    };
    // The rows also fix which problem wins. Blank input is Empty; "@" is only one character long
    // and yet Unsupported, so the character check comes before the length check. Surrounding
    // spaces do not count: " A " is one character and too short, while "  Bo  " passes.
    const Case cases[] = {
        { u""_s, NameProblem::Empty },
        { u"   "_s, NameProblem::Empty },
        { u"A"_s, NameProblem::TooShort },
        { u" A "_s, NameProblem::TooShort },
        // One character outside the basic plane is still one character.
        { u"𝒜"_s, NameProblem::TooShort },
        { u"@"_s, NameProblem::Unsupported },
        { u"Bo@x"_s, NameProblem::Unsupported },
        { u"O'Brien"_s, NameProblem::Unsupported },
        { u"Bo"_s, NameProblem::None },
        { u"Zoë"_s, NameProblem::None },
        // The accent typed as a combining character.
        { u"Zoe\u0308"_s, NameProblem::None },
        { u"Иван"_s, NameProblem::None },
        { u"山田"_s, NameProblem::None },
        { u"नमस्ते"_s, NameProblem::None },
        { u"สมชาย"_s, NameProblem::None },
        { u"Jo-Ann_2!"_s, NameProblem::None },
        { u"Hi, you. Ok?"_s, NameProblem::None },
        { u"  Bo  "_s, NameProblem::None },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(checkDisplayName(c.name), c.expected);
    }
    EXPECT_EQ(nameProblemText(NameProblem::TooShort, english()), u"Name must be at least 2 characters"_s);
    EXPECT_EQ(nameProblemText(NameProblem::Unsupported, english()), u"Name contains unsupported characters"_s);
    // An empty field has no message of its own, so a user who has typed nothing yet sees no
    // complaint.
    EXPECT_TRUE(nameProblemText(NameProblem::Empty, english()).isEmpty());
}

TEST(AccountRules, ANameIsCutAtThirtyUnitsNeverInsideASurrogatePair)
{
    // One visible character, but two UTF-16 units, which is what the limit counts.
    const QString face = u"😀"_s;
    struct Case
    {
        const char *name;
        QString text;
        qsizetype kept;
    };
    // With 28 letters the pair fills units 29 and 30 and is kept whole. With 29 letters a plain
    // cut at 30 would keep only the pair's first half, so the whole pair goes and 29 units remain.
    const Case cases[] = {
        { "short", u"Bo"_s, 2 },
        { "exactly the limit", QString(30, u'a'), 30 },
        { "one past", QString(31, u'a'), 30 },
        { "a pair that ends at the limit", QString(28, u'a') + face, 30 },
        { "a pair across the limit", QString(29, u'a') + face, 29 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString limited = limitedName(c.text);
        EXPECT_EQ(limited.size(), c.kept);
        // The result is always a beginning of the input: nothing is replaced or trimmed.
        EXPECT_TRUE(c.text.startsWith(limited));
        // The check for an empty string comes first because back() must not be called on one.
        EXPECT_FALSE(!limited.isEmpty() && limited.back().isHighSurrogate());
    }
}

TEST(AccountRules, ACooldownDateIsThatOfTheValueAsParsedInEveryTimeZone)
{
    struct Case
    {
        Json value;
        std::optional<QString> expected;
    };
    // A value with an offset is turned into UTC before its date is taken: 00:30 at +02:00 is 22:30
    // UTC on the day before, and 23:30 at -02:00 is 01:30 UTC on the day after. A number is
    // refused for its type, even though 1764549000 read as seconds would be 00:30 UTC on 1
    // December 2025.
    const Case cases[] = {
        { "2025-12-01T00:30:00Z", u"2025-12-01"_s },
        { "2025-12-01T00:30:00.123456Z", u"2025-12-01"_s },
        { "2025-12-01T00:30:00+02:00", u"2025-11-30"_s },
        { "2025-11-30T23:30:00-02:00", u"2025-12-01"_s },
        // Without a zone: the date as written, never the local one.
        { "2025-12-01T23:30:00", u"2025-12-01"_s },
        { "2025-12-01 00:30:00", u"2025-12-01"_s },
        { "2025-12-01", u"2025-12-01"_s },
        { "tomorrow", std::nullopt },
        { "2025-13-01T00:00:00Z", std::nullopt },
        { 1764549000, std::nullopt },
        { Json(), std::nullopt },
    };
    // One zone behind UTC and one ahead, since a slip into local time shows on different rows.
    // Read as local time, 23:30 without a zone would move to 2 December UTC in Los Angeles, and
    // 00:30 would move to 30 November in Tokyo.
    for (const char *zone : { "America/Los_Angeles", "Asia/Tokyo" }) {
        test::ScopedTimeZone timeZone(zone);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + c.value.dump());
            EXPECT_EQ(cooldownDate(c.value), c.expected);
        }
    }
}

TEST(AccountRules, ARefusedProfileChangeIsToldByItsStatusAndAnswer)
{
    struct Case
    {
        const char *name;
        int status;
        Json body;
        // No value means that the answer holds nothing specific to tell, and the caller has to use
        // its own general message.
        std::optional<QString> expected;
    };
    // A 429 counts as a cooldown only with the error "name_cooldown". A nextChangeAt that is
    // missing or no date puts "soon" where the date would stand. A 400 hands on its reason
    // unchanged, character for character, or a fixed sentence when it has none, while the reason
    // in a 500 is ignored.
    const Case cases[] = {
        { "cooldown with a date",
            429,
            Json { { "error", "name_cooldown" }, { "nextChangeAt", "2025-12-01T00:30:00Z" } },
            u"You can change your name again on 2025-12-01"_s },
        { "cooldown without a date", 429, Json { { "error", "name_cooldown" } }, u"You can change your name again on soon"_s },
        { "cooldown with a number", 429, Json { { "error", "name_cooldown" }, { "nextChangeAt", 5 } }, u"You can change your name again on soon"_s },
        { "another 429", 429, Json { { "error", "Too many requests" } }, std::nullopt },
        { "400 with its reason", 400, Json { { "error", "Bad name" } }, u"Bad name"_s },
        { "400 whose reason is markup", 400, Json { { "error", "<b>x</b>" } }, u"<b>x</b>"_s },
        { "400 without a reason", 400, Json::object(), u"Failed to update profile"_s },
        { "500", 500, Json { { "error", "boom" } }, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(profileRefusalMessage(c.status, c.body, english()), c.expected);
    }
}

TEST(AccountRules, TheDeleteWordIsTheTrimmedExactDelete)
{
    for (const QString &typed : { u"DELETE"_s, u" DELETE "_s, u"\tDELETE\n"_s }) {
        EXPECT_TRUE(deleteConfirmed(typed)) << typed.toStdString();
    }
    // Case matters, and inner spaces or extra characters are not forgiven. The German word fails
    // too: the word to type is the same in every language.
    for (const QString &typed : { u""_s, u"delete"_s, u"Delete"_s, u"DELETE."_s, u"DEL ETE"_s, u"LÖSCHEN"_s }) {
        EXPECT_FALSE(deleteConfirmed(typed)) << typed.toStdString();
    }
}

TEST(AccountRules, TheAccountPictureLoadsOnlyOverHttpsOrFromATwoSegmentServerPath)
{
    const QString base = u"https://api.example.org"_s;
    struct Case
    {
        QString reference;
        QString expected;
    };
    const Case cases[] = {
        { u"a1/b2.jpg"_s, u"https://api.example.org/v1/web/avatar/a1/b2.jpg"_s },
        { u"user 1/my photo.jpg"_s, u"https://api.example.org/v1/web/avatar/user%201/my%20photo.jpg"_s },
        { u"https://cdn.example.org/me.png"_s, u"https://cdn.example.org/me.png"_s },
        { u""_s, u""_s },
        { u"http://x.test/p.png"_s, u""_s },
        { u"https:///p.png"_s, u""_s },
        { u"../../x"_s, u""_s },
        { u"a/b/c"_s, u""_s },
        { u"a?b/c"_s, u""_s },
        { u"a#b/c"_s, u""_s },
        { u"a%2Fb/c"_s, u""_s },
        { u"a\\b/c"_s, u""_s },
        { u"/a/b"_s, u""_s },
        { u"ab"_s, u""_s },
        { u"file:///etc/passwd"_s, u""_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        // Compared fully encoded, because other forms of a QUrl may show "%20" as a plain space.
        EXPECT_EQ(accountAvatarSource(c.reference, base).toString(QUrl::FullyEncoded), c.expected);
    }
}

TEST(AccountRules, TheLetterIsTheFirstCharacterUpperCasedOrAQuestionMark)
{
    EXPECT_EQ(accountAvatarLetter(u""_s), u"?"_s);
    EXPECT_EQ(accountAvatarLetter(u"zoë"_s), u"Z"_s);
    EXPECT_EQ(accountAvatarLetter(u"ëlla"_s), u"Ë"_s);
    // The emoji is two UTF-16 units, so taking only the first unit would give half a character.
    EXPECT_EQ(accountAvatarLetter(u"😀 smile"_s), u"😀"_s);
}

TEST(AccountRules, TheSyncSubtitleTakesTheFirstRuleThatHolds)
{
    const SyncState failed { .status = SyncStatus::Error, .error = u"boom"_s };
    // An error state without a text does not count as a failed run and falls through to the later
    // rules.
    const SyncState errorWithoutText { .status = SyncStatus::Error };
    struct Case
    {
        const char *name;
        bool syncing;
        SyncState state;
        bool photosStuck;
        SyncSubtitle expected;
    };
    // The first two rows set several conditions at once to prove the order: a running sync hides
    // both the error and the stuck photos, and a failed run hides the stuck photos. The flag
    // beside each expected text says whether it is shown as an error.
    const Case cases[] = {
        { "the card's run", true, failed, true, { u"Syncing..."_s, false } },
        { "a failed run", false, failed, true, { u"Sync failed"_s, true } },
        { "an error without its text", false, errorWithoutText, false, { u"Keep your recipes synced across devices."_s, false } },
        { "photos stuck", false, {}, true, { u"Your recipes are synced, but some photos can't upload right now. They keep trying on their own."_s, true } },
        { "otherwise", false, {}, false, { u"Keep your recipes synced across devices."_s, false } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cloudSyncSubtitle(c.syncing, c.state, c.photosStuck, english()), c.expected);
    }
}

} // namespace
} // namespace bw::accountscreen

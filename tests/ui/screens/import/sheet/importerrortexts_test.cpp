/*
 * Checks the sentence that a web, video, file or untyped import failure becomes for the user.
 * friendlyImportError takes a std::exception_ptr and chooses by the type inside it, while
 * webImportErrorMessage, videoImportErrorMessage and fileImportMessage are called directly with a
 * failure of their own family. Where the choice of message matters, the expected value comes from
 * the same English catalogue; whole sentences are written out chiefly where a status, platform or
 * format name is filled in. That catalogue is all the tests have in common, and the fixture loads
 * it anew for each of them.
 */
#include "app/l10n/applocalizations.h"
#include "app/services/import/engine/linkimport/webimportexception.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/video/videoimport.h"
#include "app/ui/screens/import/sheet/importerrortexts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using webimport::WebImportException;
using webimport::WebImportFileKind;
using webimport::WebImportProblem;

class ImportErrorTexts : public ::testing::Test
{
protected:
    std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
};

TEST_F(ImportErrorTexts, OtherFailuresByTheWordsOfTheirText)
{
    // The first text speaks of both a timeout and a 404, so it pins the order of the groups. The
    // last one fits no group and gets the general unreadable message. Two different wordings can
    // share a message, as HTTP 403 and a private account do.
    const QList<std::pair<QString, QString>> cases = {
        // The groups are tested in the order of the table, so unreachable wins.
        { u"Timeout while fetching, status 404"_s, texts->addRecipeLinkUnreachable() },
        { u"Failed host lookup: example.com"_s, texts->addRecipeLinkUnreachable() },
        { u"Connection refused"_s, texts->addRecipeLinkUnreachable() },
        { u"HTTP 403"_s, texts->addRecipeLinkNeedsLogin() },
        { u"This account is private"_s, texts->addRecipeLinkNeedsLogin() },
        { u"Page Not Found"_s, texts->addRecipeLinkNotFound() },
        { u"no recipe on the page"_s, texts->importNoRecipeAtLink() },
        { u"Empty answer"_s, texts->importNoRecipeAtLink() },
        { u"something else"_s, texts->addRecipeLinkUnreadable() },
    };
    for (const auto &[text, message] : cases) {
        EXPECT_EQ(friendlyImportErrorText(text, *texts), message) << text.toStdString();
        // RecipeParseFailure is judged by its text, so the wrapped failure has to give the same
        // message as the bare string above.
        EXPECT_EQ(friendlyImportError(std::make_exception_ptr(webimport::RecipeParseFailure(text)), *texts), message) << text.toStdString();
    }
}

TEST_F(ImportErrorTexts, TypedFailuresByTheirKind)
{
    // A web failure's own message would read as "not found" by its words; its kind decides.
    EXPECT_EQ(friendlyImportError(std::make_exception_ptr(WebImportException::forStatus(429)), *texts), texts->webImportRateLimited());
    // The name TikTok is filled in from the platform in the exception. The expected text uses the
    // typographic apostrophe; a straight one would fail the comparison.
    EXPECT_EQ(friendlyImportError(std::make_exception_ptr(VideoImportException(VideoImportFailure::offline, VideoPlatform::tiktok)), *texts),
        u"Couldn’t reach TikTok. Check your internet connection and try again."_s);
    EXPECT_EQ(friendlyImportError(std::make_exception_ptr(fileimport::FileImportException::of(fileimport::FileImportProblem::Empty)), *texts),
        texts->fileImportEmpty());
    // A null exception_ptr must not be rethrown, so this input needs an answer of its own: the
    // general message.
    EXPECT_EQ(friendlyImportError(nullptr, *texts), texts->addRecipeLinkUnreadable());
}

TEST_F(ImportErrorTexts, WebFailures)
{
    // forStatus sorts the number into a problem. 403 and 404 have messages of their own, 503 keeps
    // its number in the sentence about the site, and 418 ends in the general page error, also with
    // its number.
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportException::forStatus(403)), texts->webImportBlocked());
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportException::forStatus(404)), texts->addRecipeLinkNotFound());
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportException::forStatus(503)), u"The site is having problems right now (HTTP 503). Try again later."_s);
    // This overload takes the problem and its details separately, and each detail may be absent. A
    // site error without a status is worded as HTTP 500.
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportProblem::SiteError, std::nullopt, std::nullopt, std::nullopt),
        u"The site is having problems right now (HTTP 500). Try again later."_s);
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportException::forStatus(418)), u"The page could not be loaded (HTTP 418)."_s);
    // Unlike the site error, a general HTTP error has no number to fall back on, so without a
    // status the whole message changes.
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportProblem::HttpError, std::nullopt, std::nullopt, std::nullopt), texts->addRecipeLinkUnreadable());
    EXPECT_EQ(
        webImportErrorMessage(*texts, WebImportException::notAWebPage(WebImportFileKind::Pdf)), u"No recipe found: that link is a PDF, not a web page."_s);
    EXPECT_EQ(
        webImportErrorMessage(*texts, WebImportException::notAWebPage(WebImportFileKind::File)), u"No recipe found: that link is a file, not a web page."_s);
    // A missing file kind reads the same as WebImportFileKind::File.
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportProblem::NotAWebPage, std::nullopt, std::nullopt, std::nullopt),
        u"No recipe found: that link is a file, not a web page."_s);
    EXPECT_EQ(
        webImportErrorMessage(*texts, WebImportException::unreadableEncoding(u"koi8-u"_s)), u"That page uses a text encoding (koi8-u) this app cannot read."_s);
    // Without a name for the encoding, a question mark takes its place in the brackets.
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportProblem::UnreadableEncoding, std::nullopt, std::nullopt, std::nullopt),
        u"That page uses a text encoding (?) this app cannot read."_s);
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportException::tooLarge()), texts->webImportPageTooLarge());
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportException::needsLogin()), texts->addRecipeLinkNeedsLogin());
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportException::noRecipeInVideo()), texts->webImportNoRecipeInVideo());
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportException::noRecipe()), texts->importNoRecipeAtLink());
    EXPECT_EQ(webImportErrorMessage(*texts, WebImportException::timedOut()), texts->webImportTimedOut());
}

TEST_F(ImportErrorTexts, VideoFailures)
{
    // Takes both parts of the exception because one failure can be worded differently for each
    // platform, as the blocked cases show.
    const auto message
        = [this](VideoImportFailure failure, VideoPlatform platform) { return videoImportErrorMessage(*texts, VideoImportException(failure, platform)); };
    EXPECT_EQ(message(VideoImportFailure::notAVideo, VideoPlatform::youtube), texts->videoImportNoRecipe());
    EXPECT_EQ(message(VideoImportFailure::unavailable, VideoPlatform::youtube), texts->videoImportUnavailable());
    EXPECT_EQ(message(VideoImportFailure::rateLimited, VideoPlatform::youtube), u"YouTube is limiting requests right now. Try again in a few minutes."_s);
    EXPECT_EQ(message(VideoImportFailure::timedOut, VideoPlatform::instagram), u"Instagram took too long to answer. Try again."_s);
    EXPECT_EQ(message(VideoImportFailure::blocked, VideoPlatform::youtube),
        u"YouTube didn’t let the app read this video. Copy the description, then use Paste text."_s);
    EXPECT_EQ(message(VideoImportFailure::blocked, VideoPlatform::tiktok),
        u"TikTok didn’t let the app read this video. Copy the description, then use Paste text."_s);
    // YouTube and TikTok share one blocked sentence with the name filled in, but Instagram has a
    // separate message, so the platform also chooses between texts.
    EXPECT_EQ(message(VideoImportFailure::blocked, VideoPlatform::instagram), texts->videoImportInstagramBlocked());
    EXPECT_EQ(message(VideoImportFailure::unreadable, VideoPlatform::tiktok), texts->videoImportUnreadable());
}

TEST_F(ImportErrorTexts, FileFailures)
{
    using fileimport::FileImportException;
    using fileimport::FileImportProblem;
    // The second argument does not appear in the user's sentence. With no format named, the file
    // is called a ZIP file; damaged(u"Paprika") puts the format's name there instead.
    EXPECT_EQ(fileImportMessage(FileImportException(FileImportProblem::Damaged, u"x"_s), *texts),
        u"This ZIP file is damaged or incomplete. Export it again and retry."_s);
    EXPECT_EQ(fileImportMessage(FileImportException::damaged(u"Paprika"), *texts), u"This Paprika file is damaged or incomplete. Export it again and retry."_s);
    EXPECT_EQ(fileImportMessage(FileImportException::noRecipes(u"Cookmate"), *texts), u"This file does not contain any Cookmate recipes."_s);
    EXPECT_EQ(fileImportMessage(FileImportException(FileImportProblem::NoRecipes, u"x"_s), *texts), u"This file does not contain any  recipes."_s);
    // The ZIP limit has an exception type of its own but goes through the same function.
    // TooLargeToRead is a separate problem, and its sentence advises splitting the file.
    EXPECT_EQ(fileImportMessage(fileimport::ZipTooLargeException::instance(), *texts), texts->fileImportTooLarge());
    EXPECT_EQ(fileImportMessage(FileImportException::of(FileImportProblem::TooLargeToRead), *texts),
        u"This file is too large to read. Split it into smaller files and retry."_s);
    EXPECT_EQ(fileImportMessage(FileImportException::of(FileImportProblem::OwnBackup), *texts), texts->fileImportOwnBackup());
    EXPECT_EQ(fileImportMessage(FileImportException::of(FileImportProblem::Unreadable), *texts), texts->importFileUnreadable());
}

} // namespace
} // namespace bw

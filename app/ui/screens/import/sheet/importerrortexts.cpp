/*
 * Maps failures of link, video and file imports to texts from the app's catalogue.
 * friendlyImportError is the entry for a failure of unknown type: it rethrows the stored
 * exception, and the handler that catches it picks the mapping for that type. A failure that no
 * typed handler takes is turned into plain text by failureText and then sorted by
 * friendlyImportErrorText, which looks for known words. Each mapping ends in a general message, so
 * a caller gets a text for an unexpected value too.
 */
#include "importerrortexts.h"

#include "app/l10n/applocalizations.h"
#include "app/services/import/engine/linkimport/webimportexception.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/video/videoimport.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// These are fixed words passed as the argument of webImportNotAWebPage, not text in the user's
// language. An unknown kind and the plain File kind both give "other".
QString kindWord(const std::optional<webimport::WebImportFileKind> &kind)
{
    using Kind = webimport::WebImportFileKind;
    switch (kind.value_or(Kind::File)) {
    case Kind::Pdf:
        return u"pdf"_s;
    case Kind::Image:
        return u"image"_s;
    case Kind::Video:
        return u"video"_s;
    case Kind::Audio:
        return u"audio"_s;
    case Kind::Zip:
        return u"zip"_s;
    case Kind::File:
        break;
    }
    return u"other"_s;
}

} // namespace

// Unpacks the exception for the overload below, so both ways in share a single mapping.
QString webImportErrorMessage(const AppLocalizations &texts, const webimport::WebImportException &failure)
{
    return webImportErrorMessage(texts, failure.problem(), failure.statusCode(), failure.fileKind(), failure.charset());
}

QString webImportErrorMessage(const AppLocalizations &texts,
    webimport::WebImportProblem problem,
    std::optional<int> status,
    std::optional<webimport::WebImportFileKind> kind,
    const std::optional<QString> &charset)
{
    using Problem = webimport::WebImportProblem;
    // The switch has no default, which lets a compiler warn when a new problem is added without a
    // case. The return after it covers a value outside the listed ones.
    switch (problem) {
    case Problem::Blocked:
        return texts.webImportBlocked();
    case Problem::NotFound:
        return texts.addRecipeLinkNotFound();
    case Problem::RateLimited:
        return texts.webImportRateLimited();
    case Problem::SiteError:
        // The text needs a number, so a site error with an unknown status is shown as 500.
        return texts.webImportSiteError(status.value_or(500));
    case Problem::HttpError:
        return status ? texts.webImportHttpError(*status) : texts.addRecipeLinkUnreadable();
    case Problem::NotAWebPage:
        return texts.webImportNotAWebPage(kindWord(kind));
    case Problem::TooLarge:
        return texts.webImportPageTooLarge();
    case Problem::UnreadableEncoding:
        return texts.webImportUnreadableEncoding(charset.value_or(u"?"_s));
    case Problem::NeedsLogin:
        return texts.addRecipeLinkNeedsLogin();
    case Problem::NoRecipeInVideo:
        return texts.webImportNoRecipeInVideo();
    case Problem::NoRecipe:
        return texts.importNoRecipeAtLink();
    case Problem::TimedOut:
        return texts.webImportTimedOut();
    }
    return texts.addRecipeLinkUnreadable();
}

// Messages that depend on the platform get its display name; the others speak of the video alone.
QString videoImportErrorMessage(const AppLocalizations &texts, const VideoImportException &failure)
{
    const QString name = displayName(failure.platform());
    switch (failure.failure()) {
    case VideoImportFailure::notAVideo:
        return texts.videoImportNoRecipe();
    case VideoImportFailure::unavailable:
        return texts.videoImportUnavailable();
    case VideoImportFailure::rateLimited:
        return texts.videoImportRateLimited(name);
    case VideoImportFailure::offline:
        return texts.videoImportOffline(name);
    case VideoImportFailure::timedOut:
        return texts.videoImportTimedOut(name);
    case VideoImportFailure::blocked:
        // Instagram has a blocked message of its own, which takes no name; the remaining platforms
        // share one that is filled in with theirs.
        return failure.platform() == VideoPlatform::instagram ? texts.videoImportInstagramBlocked() : texts.videoImportBlocked(name);
    case VideoImportFailure::unreadable:
        return texts.videoImportUnreadable();
    }
    return texts.videoImportUnreadable();
}

QString fileImportMessage(const fileimport::FileImportException &failure, const AppLocalizations &texts)
{
    using Problem = fileimport::FileImportProblem;
    switch (failure.problem()) {
    case Problem::Unreadable:
        return texts.importFileUnreadable();
    case Problem::Empty:
        return texts.fileImportEmpty();
    case Problem::Unsupported:
        return texts.fileImportUnsupported();
    case Problem::NotText:
        return texts.fileImportNotText();
    case Problem::RichText:
        return texts.fileImportRichText();
    case Problem::UnknownXml:
        return texts.fileImportUnknownXml();
    case Problem::DamagedZip:
        return texts.fileImportDamagedZip();
    case Problem::OwnBackup:
        return texts.fileImportOwnBackup();
    case Problem::Damaged:
        // The app name is optional in the failure. A damaged file without one is called "ZIP",
        // while the message for no recipes gets an empty name.
        return texts.fileImportDamaged(failure.appName().value_or(u"ZIP"_s));
    case Problem::NoRecipes:
        return texts.fileImportNoRecipes(failure.appName().value_or(QString()));
    case Problem::TooLarge:
        return texts.fileImportTooLarge();
    case Problem::TooLargeToRead:
        return texts.fileImportTooLargeToRead();
    }
    return texts.importFileUnreadable();
}

// The groups are tested from top to bottom and the first hit wins, so their order is part of the
// result: "Connection closed, 404" counts as unreachable, and "Login page not found" as needing a
// login. Text that matches no group, including empty text, gets the unreadable message.
QString friendlyImportErrorText(const QString &failureText, const AppLocalizations &texts)
{
    // The words below are written in lower case, so the text has to be lowered before it is
    // searched.
    const QString text = failureText.toLower();
    const auto containsAny = [&text](std::initializer_list<const char16_t *> words) {
        for (const char16_t *word : words) {
            if (text.contains(QStringView(word))) {
                return true;
            }
        }
        return false;
    };
    if (containsAny({ u"socketexception", u"failed host lookup", u"network", u"timeout", u"timed out", u"connection" })) {
        return texts.addRecipeLinkUnreachable();
    }
    if (containsAny({ u"403", u"401", u"login", u"private", u"sign in" })) {
        return texts.addRecipeLinkNeedsLogin();
    }
    if (containsAny({ u"404", u"not found" })) {
        return texts.addRecipeLinkNotFound();
    }
    if (containsAny({ u"no recipe", u"empty" })) {
        return texts.importNoRecipeAtLink();
    }
    return texts.addRecipeLinkUnreadable();
}

QString failureText(const std::exception_ptr &failure)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so this test must come before the
    // try block.
    if (!failure) {
        return QString();
    }
    try {
        // An exception_ptr does not reveal its type; throwing it again and catching it is the
        // standard way to find out. Handlers are tried in order, so the specific types stand
        // before std::exception, which would otherwise take any of them that derive from it.
        std::rethrow_exception(failure);
    } catch (const webimport::WebImportException &error) {
        return error.toString();
    } catch (const webimport::RecipeParseFailure &error) {
        return error.message();
    } catch (const VideoImportException &error) {
        return error.toString();
    } catch (const fileimport::FormatError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        // Reached by thrown values that are not a std::exception, which carry no text that could
        // be read here.
        return u"Unknown error"_s;
    }
}

QString friendlyImportError(const std::exception_ptr &failure, const AppLocalizations &texts)
{
    if (!failure) {
        return texts.addRecipeLinkUnreadable();
    }
    try {
        std::rethrow_exception(failure);
    } catch (const webimport::WebImportException &error) {
        return webImportErrorMessage(texts, error);
    } catch (const VideoImportException &error) {
        return videoImportErrorMessage(texts, error);
    } catch (const fileimport::FileImportException &error) {
        // File failures are handled by kind here as well, so their catalogue text is used before
        // any search by words.
        return fileImportMessage(error, texts);
    } catch (...) {
    }
    // Reached only from the empty handler above. The pointer still holds the exception, so
    // failureText can throw it a second time to read its text.
    return friendlyImportErrorText(failureText(failure), texts);
}

} // namespace bw

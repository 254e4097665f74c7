/*
 * Makes the failures a link import reports, pairing a problem with an English fallback sentence.
 * The constructor is private, so callers go through the named factories, and some of these then
 * set one extra field, such as the charset. They do so without touching the message, so the UTF-8
 * copy made in the constructor stays right.
 */
#include "app/services/import/engine/linkimport/webimportexception.h"

using namespace Qt::StringLiterals;

namespace bw::webimport {

WebImportException::WebImportException(WebImportProblem problem, QString message) : m_problem(problem), m_message(std::move(message))
{
    // toString() reads m_message, which the initialiser list has already filled. Keeping the bytes
    // in a member lets what() return a pointer that lasts as long as the exception.
    m_what = toString().toUtf8();
}

WebImportException WebImportException::forStatus(int status)
{
    // Statuses with a case here leave statusCode() empty: 403 becomes Blocked without it, while
    // 503 becomes SiteError and 418 HttpError, both with the number kept.
    switch (status) {
    case 401:
    case 403:
    case 451:
    case 455:
        return { WebImportProblem::Blocked, u"The site blocked our request. Try copying the recipe text and using \"Paste\" instead."_s };
    case 404:
    case 410:
        return { WebImportProblem::NotFound, u"Page not found. Check the URL."_s };
    case 429:
        return { WebImportProblem::RateLimited, u"The site is rate-limiting us. Try again in a minute."_s };
    default:
        break;
    }
    const QString code = QString::number(status);
    WebImportException failure = status >= 500 && status <= 599
        ? WebImportException(WebImportProblem::SiteError, u"The site is having issues right now (HTTP "_s + code + u"). Try again later."_s)
        : WebImportException(WebImportProblem::HttpError, u"Failed to fetch URL (HTTP "_s + code + u')');
    failure.m_statusCode = status;
    return failure;
}

WebImportException WebImportException::notAWebPage(WebImportFileKind kind)
{
    // Indexed by the enum's value, so the words must stand in the order of WebImportFileKind, one
    // for each kind; a kind without a word would read past the end.
    static constexpr QStringView KindWords[] = { u"a PDF", u"an image", u"a video", u"an audio file", u"a ZIP file", u"a file" };
    WebImportException failure(WebImportProblem::NotAWebPage, u"No recipe found because that link is "_s + KindWords[int(kind)] + u", not a web page."_s);
    failure.m_fileKind = kind;
    return failure;
}

WebImportException WebImportException::tooLarge()
{
    return { WebImportProblem::TooLarge, u"No recipe found because that page is too large to read."_s };
}

WebImportException WebImportException::unreadableEncoding(const QString &charset)
{
    WebImportException failure(WebImportProblem::UnreadableEncoding, u"That page uses a text encoding ("_s + charset + u") this app cannot read."_s);
    failure.m_charset = charset;
    return failure;
}

WebImportException WebImportException::needsLogin()
{
    return { WebImportProblem::NeedsLogin, u"That page needs a login, so we could not read the recipe."_s };
}

WebImportException WebImportException::noRecipeInVideo()
{
    return { WebImportProblem::NoRecipeInVideo, u"No recipe found in that video's description."_s };
}

WebImportException WebImportException::noRecipe()
{
    return { WebImportProblem::NoRecipe, u"No recipe found on that page."_s };
}

WebImportException WebImportException::timedOut()
{
    return { WebImportProblem::TimedOut, u"Import timed out: the website took too long to respond."_s };
}

QString WebImportException::toString() const
{
    return u"Exception: "_s + m_message;
}

const char *WebImportException::what() const noexcept
{
    return m_what.constData();
}

// m_what is built from m_message, which works because the class declares m_message first and
// members are initialised in that order.
RecipeParseFailure::RecipeParseFailure(const QString &cause) : m_message(u"Failed to parse recipe: "_s + cause), m_what(m_message.toUtf8())
{
}

const char *RecipeParseFailure::what() const noexcept
{
    return m_what.constData();
}

} // namespace bw::webimport

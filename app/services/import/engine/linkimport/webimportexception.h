#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

// The failures of a link import that the user must understand, each with a problem the import screens
// turn into their message, and the generic failure for anything else that went wrong.
namespace bw::webimport {

// In this order; the screens rely on it.
enum class WebImportProblem {
    Blocked,
    NotFound,
    RateLimited,
    SiteError,
    HttpError,
    NotAWebPage,
    TooLarge,
    UnreadableEncoding,
    NeedsLogin,
    NoRecipeInVideo,
    NoRecipe,
    TimedOut,
};

// What a link's answer was instead of a web page, in this order.
enum class WebImportFileKind { Pdf, Image, Video, Audio, Zip, File };

class WebImportException : public std::exception
{
public:
    [[nodiscard]] static WebImportException forStatus(int status);
    [[nodiscard]] static WebImportException notAWebPage(WebImportFileKind kind);
    [[nodiscard]] static WebImportException tooLarge();
    [[nodiscard]] static WebImportException unreadableEncoding(const QString &charset);
    [[nodiscard]] static WebImportException needsLogin();
    [[nodiscard]] static WebImportException noRecipeInVideo();
    [[nodiscard]] static WebImportException noRecipe();
    [[nodiscard]] static WebImportException timedOut();

    [[nodiscard]] WebImportProblem problem() const
    {
        return m_problem;
    }
    // The English fallback text.
    [[nodiscard]] const QString &message() const
    {
        return m_message;
    }
    // For siteError and httpError.
    [[nodiscard]] std::optional<int> statusCode() const
    {
        return m_statusCode;
    }
    // For notAWebPage.
    [[nodiscard]] std::optional<WebImportFileKind> fileKind() const
    {
        return m_fileKind;
    }
    // For unreadableEncoding: the declared name, lower-case.
    [[nodiscard]] const std::optional<QString> &charset() const
    {
        return m_charset;
    }
    // "Exception: " and the message.
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char *what() const noexcept override;

    friend bool operator==(const WebImportException &a, const WebImportException &b)
    {
        return a.m_problem == b.m_problem && a.m_message == b.m_message && a.m_statusCode == b.m_statusCode && a.m_fileKind == b.m_fileKind
            && a.m_charset == b.m_charset;
    }

private:
    WebImportException(WebImportProblem problem, QString message);

    WebImportProblem m_problem;
    QString m_message;
    std::optional<int> m_statusCode;
    std::optional<WebImportFileKind> m_fileKind;
    std::optional<QString> m_charset;
    QByteArray m_what;
};

// Anything else that made a link import fail: a network failure or time-out of a request, a refused
// address, a link that cannot be parsed. Its message is "Failed to parse recipe: " and the cause's text.
class RecipeParseFailure : public std::exception
{
public:
    explicit RecipeParseFailure(const QString &cause);

    [[nodiscard]] const QString &message() const
    {
        return m_message;
    }
    [[nodiscard]] const char *what() const noexcept override;

private:
    QString m_message;
    QByteArray m_what;
};

} // namespace bw::webimport

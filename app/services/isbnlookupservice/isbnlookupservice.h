#pragma once

#include "app/services/http/httpclient.h"

#include <QException>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace bw {

// A printed book as one of the book services describes it.
struct BookInfo
{
    // The 13-digit form that IsbnLookupService::normalize gives.
    QString isbn;
    // Trimmed, never empty.
    QString title;
    QStringList authors;
    std::optional<QString> publisher;
    // Four digits.
    std::optional<QString> year;
    std::optional<int> pages;
    // An absolute https address, or none.
    std::optional<QString> coverUrl;

    [[nodiscard]] QString authorLine() const;
    // "By <authors>", "<publisher> · <year>" and "ISBN <isbn>", each of the first two only when it
    // has something to say; the last line is what isbnFromDescription finds again.
    [[nodiscard]] QString cookbookDescription() const;

    friend bool operator==(const BookInfo &, const BookInfo &) = default;
};

// Where the look-up asks, and within which limits. The defaults are the services' public addresses;
// the contact goes into the User-Agent header, as both services ask of automated clients.
struct IsbnLookupSettings
{
    QUrl openLibraryBase { QStringLiteral("https://openlibrary.org") };
    QUrl googleBooksBase { QStringLiteral("https://www.googleapis.com") };
    QString contact;
    std::chrono::milliseconds requestTimeout { 10'000 };
    qint64 maxAnswerBytes = 1024 * 1024;
};

// The text handed to the look-up is no ISBN-10 or ISBN-13.
class InvalidIsbnError : public QException
{
public:
    InvalidIsbnError();

    [[nodiscard]] QString message() const;
    [[nodiscard]] const char *what() const noexcept override;

    void raise() const override;
    [[nodiscard]] InvalidIsbnError *clone() const override;
};

// Turns a typed or scanned ISBN into its 13-digit form and asks Open Library, then Google Books,
// about the book. Nothing here has state but the one header map of the process.
class IsbnLookupService
{
public:
    IsbnLookupService() = delete;

    // The 13 digits of a valid ISBN-10 or ISBN-13 written with any separators, or none.
    [[nodiscard]] static std::optional<QString> normalize(QStringView text);
    [[nodiscard]] static bool looksLikeIsbn(QStringView text);

    // The book, or none when neither service knows it or both fail. Fails with InvalidIsbnError,
    // before any request, when the text is no ISBN; fails in no other way. The two services are asked
    // one after the other over the given client, also when the client has gone meanwhile.
    [[nodiscard]] static QCoro::Task<std::optional<BookInfo>> lookup(http::HttpClient::Sender client, IsbnLookupSettings settings, QString text);

    // The ISBN of the "ISBN <13 digits>" line that cookbookDescription writes, or none.
    [[nodiscard]] static std::optional<QString> isbnFromDescription(const std::optional<QString> &description);

    // The steps of the above, public for their tests.
    [[nodiscard]] static QCoro::Task<std::optional<BookInfo>> openLibrary(http::HttpClient::Sender client, IsbnLookupSettings settings, QString isbn);
    [[nodiscard]] static QCoro::Task<std::optional<BookInfo>> googleBooks(http::HttpClient::Sender client, IsbnLookupSettings settings, QString isbn);
    // Made once per process (per contact, of which the program has one).
    [[nodiscard]] static QList<http::Header> headers(const QString &contact);
    [[nodiscard]] static std::optional<QString> https(const std::optional<QString> &address);
    // A cover address the program may keep: https after https(), absolute, with a host. Anything else,
    // a "file:" address or a bare path above all, would make a cookbook's picture name a local file.
    [[nodiscard]] static std::optional<QString> keptCover(const std::optional<QString> &address);
    [[nodiscard]] static std::optional<QString> year(const std::optional<QString> &text);
    [[nodiscard]] static QChar isbn13CheckDigit(QStringView twelveDigits);
    [[nodiscard]] static bool isbn10Valid(QStringView tenCharacters);
    [[nodiscard]] static bool isbn13Valid(QStringView thirteenDigits);
};

} // namespace bw

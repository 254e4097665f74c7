#pragma once

#include "app/utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <stdexcept>

// The transfer bundle: the library of one account as the sending device collects it, the photos that
// fit under its cap, the answers of the backend's transfer paths, and the copy of a claimed library
// that a receiving device keeps for a day to try its merge again. Everything here but the collection's
// reads is a pure function of its arguments or touches only files, so it runs on the thread pool.
namespace bw {
class Executor;
namespace account {
struct AuthUser;
}
} // namespace bw

namespace bw::transfer {

// The most UTF-8 bytes the bundle may hold before its photos are added; the rest up to it is the
// photo budget.
inline constexpr qint64 bundleCap = 14 * 1024 * 1024;
// The largest answer a claim reads: a bundle at its cap with its photos' Base64 fits below it.
inline constexpr qint64 claimAnswerCap = 16 * 1024 * 1024;

// Why a transfer did not happen, in the order the screen's messages are listed.
enum class TransferFailure {
    SignInNeeded,
    SignInExpired,
    TooLarge,
    Offline,
    Server,
    CodeNotFound,
    CodeExpired,
    CodeUsed,
    SyncRunning,
    Unreadable,
    NotSaved,
};

// "signInNeeded", "signInExpired", ...: the name the log and the screen's tests use.
[[nodiscard]] QString failureName(TransferFailure failure);

// The one error of a transfer: its kind and, for the log alone, a detail (an error text, a status). The
// detail never holds the code, a request address or a token.
class TransferException : public std::runtime_error
{
public:
    explicit TransferException(TransferFailure failure, std::optional<QString> detail = std::nullopt);

    [[nodiscard]] TransferFailure failure() const
    {
        return m_failure;
    }
    [[nodiscard]] const std::optional<QString> &detail() const
    {
        return m_detail;
    }
    // "TransferException(<name>)" or "TransferException(<name>: <detail>)".
    [[nodiscard]] QString text() const;

private:
    TransferFailure m_failure;
    std::optional<QString> m_detail;
};

// A local photo that may go into the bundle: the entry of the data object that receives it (a JSON
// pointer into data, which stays true while the document moves between threads), the stored
// reference, its rank (0 covers, 1 recipe photos, 2 step photos, 3 anything of a recipe in the trash;
// lower goes first), and, once measured, the canonical file and its size.
struct PhotoEntry
{
    Json::json_pointer holder;
    QString reference;
    int rank = 0;
    QString file;
    qint64 size = 0;
};

// What the collection read: the bundle's data object without its pantry, and the photo entries.
struct CollectedLibrary
{
    Json data;
    QList<PhotoEntry> photos;
};

// Reads every table once, in one database job: the cookbooks, recipes and custom courses and
// categories of the cookbooks in sharedCookbooks, and the lists in sharedLists with their items, are
// left out; everything else, the trash and the seeded rows included, is written. data's "pantry" is
// null; the caller puts the pantry's document there.
[[nodiscard]] CollectedLibrary collectLibrary(Executor &executor, const QSet<QString> &sharedCookbooks, const QSet<QString> &sharedLists);

// The bundle: data, then the account's displayName, email and avatarUrl, each only when not empty.
[[nodiscard]] Json bundleOf(Json data, const account::AuthUser &user);

// The budget a photo takes: the length of its Base64 text, 4 * ceil(size / 3), and 32 for its key and
// quotes.
[[nodiscard]] qint64 photoCost(qint64 size);

// Keeps the photos whose reference names a regular file inside the documents folder (canonical paths,
// as the backup reads photos), with their files and sizes; the others are dropped without a count.
[[nodiscard]] QList<PhotoEntry> measurePhotos(QList<PhotoEntry> photos, const QString &documentsFolder);

struct PhotoChoice
{
    QList<PhotoEntry> fitting;
    int leftOut = 0;
};

// By rank, then size, each photo whose cost fits in what is left of the budget; one that does not is
// counted and the walk goes on, so later smaller photos may still fit.
[[nodiscard]] PhotoChoice photosThatFit(QList<PhotoEntry> measured, qint64 budget);

// Puts each fitting photo's Base64 into its entry under the bundle's data as "imageBase64"; a file that
// cannot be read then (or is no longer a regular file inside the documents folder) is skipped. Returns
// how many were added.
int embedPhotos(Json &bundle, const QList<PhotoEntry> &fitting, const QString &documentsFolder);

// The text the log takes of an answer that was not what the path promises: the body's "error", else
// its "message", else "Unknown error"; "HTTP <status>" when the body is no JSON or the value found is no
// text.
[[nodiscard]] QString answerErrorText(int status, const QByteArray &body);

// The answer object of a 200, or nothing when the body is no JSON object.
[[nodiscard]] std::optional<Json> answerObject(const QByteArray &body);

// A whole number from a JSON number, cut towards zero; 0 for anything else.
[[nodiscard]] int wholeCount(const Json &object, std::string_view key);

// The copy of a claimed library kept for a retry: "transfer_bundle.json" (the data object) and
// "transfer_bundle.txt" (the code, "\n", the UTC time of keeping) in the support folder, readable by
// the user alone. Failures are swallowed: a claim goes on without its copy.
namespace kept {

inline constexpr qint64 lifetimeMicros = 86'400'000'000;

// Forgets any kept copy first, then writes the JSON file and the text file.
void keep(const QString &supportFolder, const QString &code, const Json &data, qint64 nowMicros);
// The kept data of the code; with no code (the start-up check) never any. Forgets both files when the
// text file is not a code and a time, the time is 24 hours old or older, or the JSON file is no object;
// leaves a younger copy of another code alone.
[[nodiscard]] std::optional<Json> find(const QString &supportFolder, const std::optional<QString> &code, qint64 nowMicros);
void forget(const QString &supportFolder);

} // namespace kept

} // namespace bw::transfer

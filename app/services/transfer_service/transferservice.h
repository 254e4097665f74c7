#pragma once

#include "app/platform/folders.h"
#include "app/services/transfer_service/transferbundle.h"
#include "app/services/transfer_service/transfermerge.h"
#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace bw {
class AppDatabase;
class Clock;
class PantryService;
namespace account {
class AuthService;
}
namespace sync {
class SyncService;
}
} // namespace bw

namespace bw::transfer {

// A successful upload: the code, its expiry, what the backend counted, and the photos left out.
struct TransferCreateResult
{
    QString code;
    std::optional<QDateTime> expiresAt;
    int recipesCount = 0;
    int cookbooksCount = 0;
    int photosLeftOut = 0;
};

// A successful claim: the sender's account as the backend's answer names it (each text absent unless
// the answer holds it as text) and the merge's counts. The sign-in token is there only when this device
// has no account: the screen asks whether to take the sender's account over, and only the user's yes
// hands it on (TransferService::acceptSenderAccount); otherwise the result is dropped with it.
struct TransferClaimResult
{
    std::optional<QString> authToken;
    std::optional<QString> userId;
    std::optional<QString> displayName;
    std::optional<QString> email;
    std::optional<QString> avatarUrl;
    int importedCount = 0;
    int alreadyHereCount = 0;
    int leftOutCount = 0;

    // Whether the screen may offer the sender's account.
    [[nodiscard]] bool offersAccount() const
    {
        return authToken.has_value();
    }
    // How the question names the account: the e-mail address, else the display name.
    [[nodiscard]] QString accountName() const;
};

// The device transfer, one object for the program: createTransfer sends the library through the backend
// for a six-character code, claimTransfer brings a sent library in with its code and merges it. Runs on
// the event loop; the database's job, the photo files and the kept copy run off it.
//
// Log lines ("[Transfer] ...") name counts and kinds of failure, never a code, an address or a token:
// a code is a bearer secret for the library until it is claimed.
class TransferService final : public QObject
{
    Q_OBJECT

public:
    // Answers whether to send without the given number of photos that do not fit.
    using AskAboutPhotos = std::function<QCoro::Task<bool>(int leftOut)>;
    // Merges a claimed library's data object into the database.
    using Merge = std::function<QCoro::Task<ImportStats>(QPointer<AppDatabase> database, Json data)>;

    struct Dependencies
    {
        // The session whose requests carry the bundle, and the account that sends it.
        account::AuthService &auth;
        // What others share with the account, the run in flight, and the full push after a merge.
        sync::SyncService &sync;
        const Clock &clock;
        // documents holds the library's photos; support the kept copy of a claimed library.
        Folders folders;
        // The pantry the bundle carries and the merge adds to; none sends a null pantry.
        PantryService *pantry = nullptr;
        // The pantry's document; unset: the pantry's own.
        std::function<QCoro::Task<Json>()> pantryDocument;
        // Unset: the merge of transfermerge.h over the database, the pantry, the clock and documents.
        Merge merge;
        // Signs this device in with the sender's token; true when it did.
        std::function<QCoro::Task<bool>(QString token)> restoreFromTransfer;
        // Each request's limit over its whole exchange.
        std::chrono::milliseconds requestTimeout { 120'000 };
    };

    explicit TransferService(Dependencies dependencies, QObject *parent = nullptr);
    ~TransferService() override;

    // Binds the library and starts the start-up check of the kept copy, which every claim waits for.
    void setDatabase(AppDatabase &database);

    // Collects and sends the library; nothing when the user declined to send without the photos that do
    // not fit. A call while a send is being prepared joins it rather than sending the library twice.
    // Fails with TransferException (signInNeeded, tooLarge, offline, signInExpired, server), or
    // std::logic_error "Database not initialized".
    [[nodiscard]] QCoro::Task<std::optional<TransferCreateResult>> createTransfer(AskAboutPhotos askAboutPhotos);
    // Whether a send is being prepared or sent now.
    [[nodiscard]] bool sending() const;

    // Brings the library of the code in (from the kept copy when the same code was claimed within the
    // day and its merge left entries out) and merges it. Fails with TransferException (syncRunning,
    // offline, codeNotFound, codeUsed, codeExpired, server, unreadable, notSaved), or
    // std::logic_error "Database not initialized".
    [[nodiscard]] QCoro::Task<TransferClaimResult> claimTransfer(QString code);

    // The user said yes to the sender's account: signs this device in with the claim's token. False
    // when the result carries none or the sign-in did not take.
    [[nodiscard]] QCoro::Task<bool> acceptSenderAccount(TransferClaimResult claim);

    // The start-up check of the kept copy, complete when none runs.
    [[nodiscard]] QCoro::Task<> startupCheck();

private:
    struct Private;

    [[nodiscard]] QCoro::Task<std::optional<TransferCreateResult>> send(AskAboutPhotos askAboutPhotos);
    [[nodiscard]] QCoro::Task<TransferClaimResult> claim(QString code);
    [[nodiscard]] QCoro::Task<Json> pantryDocument();

    std::unique_ptr<Private> d;
};

} // namespace bw::transfer

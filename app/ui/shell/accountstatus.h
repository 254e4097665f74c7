#pragma once

#include "app/services/account/authtypes.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace bw {

class AppLocalizations;

using account::AuthState;
using account::AuthUser;

enum class SyncStatus { Idle, Syncing, Success, Error };

struct SyncState
{
    SyncStatus status = SyncStatus::Idle;
    // Local time; none before the first sync.
    std::optional<QDateTime> lastSyncAt;
    // The user-facing text of the last failed run, in the language of its moment.
    std::optional<QString> error;
    // Rows and deletions sent, and rows received, by the last successful run.
    int pushedCount = 0;
    int pulledCount = 0;
    // Some photos keep failing to upload.
    bool photosStuck = false;

    friend bool operator==(const SyncState &, const SyncState &) = default;
};

// The account and its cloud sync as far as the shell reads them: the sidebar's account row and the
// sign-in banners. The account subsystem provides the real one; until then the composition root's
// signed-out account services answer for it.
class AccountStatus : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] virtual AuthState authState() const = 0;
    [[nodiscard]] virtual SyncState syncState() const = 0;
    // Restores the stored sign-in; runs once per process, and every later call shares that run.
    [[nodiscard]] virtual QCoro::Task<> initialize() = 0;
    // Publishes the current state without its error.
    virtual void clearError() = 0;
    // Offers the sign-in with the message, where the user asked for something that needs an account.
    virtual void requestSignIn(const QString &message) = 0;
    // The text of the current state's error, empty without one.
    [[nodiscard]] QString errorMessage(const AppLocalizations &l10n) const;

Q_SIGNALS:
    void authStateChanged();
    void syncStateChanged();

protected:
    explicit AccountStatus(QObject *parent = nullptr);
};

} // namespace bw

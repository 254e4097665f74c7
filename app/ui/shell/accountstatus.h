#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace bw {

class AppLocalizations;

// The signed-in account as the shell shows it.
struct AuthUser
{
    QString name;
    QString email;
    // A web address or the server's name of the picture; may be empty.
    QString avatarUrl;

    // The account's own name, else the part of its e-mail address before the at sign.
    [[nodiscard]] QString displayName() const;
};

struct AuthState
{
    std::optional<AuthUser> user;
    std::optional<QString> token;
    bool isLoading = false;
    // Set when the last attempt failed; AccountStatus::errorMessage() gives its text.
    bool hasError = false;

    // Signed in means that both a user and a token are present.
    [[nodiscard]] bool isSignedIn() const;
};

enum class SyncStatus { Idle, Syncing, Success, Error };

struct SyncState
{
    SyncStatus status = SyncStatus::Idle;
    // Local time; none before the first sync.
    std::optional<QDateTime> lastSyncAt;
    std::optional<QString> error;
    // Some photos keep failing to upload.
    bool photosStuck = false;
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
    // The text of the current state's error.
    [[nodiscard]] virtual QString errorMessage(const AppLocalizations &l10n) const = 0;

Q_SIGNALS:
    void authStateChanged();
    void syncStateChanged();

protected:
    explicit AccountStatus(QObject *parent = nullptr);
};

} // namespace bw

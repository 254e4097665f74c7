#pragma once

#include "app/services/community/communityrecords.h"
#include "app/services/imageservice/uploadoutcome.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace bw {

class AppSnackbar;
class Catalogue;
class Router;
class SyncNotifier;

namespace account {
class AuthNotifier;
}
namespace sync {
class SyncService;
}

// What the account screen reaches of the program: made once by the composition root over the one
// sign-in state holder, the photo service, the community catalogue and the cloud sync, and by the
// tests over stacks of their own.
class AccountScreenServices : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        Catalogue &catalogue;
        QPointer<AppSnackbar> snackbar;
        // The sign-in state the screen follows, and every account operation it starts.
        account::AuthNotifier &auth;
        // The backend's https base address, for the account's pictures kept there.
        QString backendUrl;
        // Picks a picture from the user's library and uploads it: its server path, none when the user
        // cancelled or the upload was refused.
        std::function<QCoro::Task<std::optional<images::ImageUploadResult>>()> pickAndUploadPicture;
        // The account's own publications (empty when they cannot be read) and a creator's profile.
        std::function<QCoro::Task<QList<community::MyPublication>>()> myPublications;
        std::function<QCoro::Task<std::optional<community::CreatorProfile>>(QString userId)> creatorProfile;
        // The sync state holder whose runs the card starts and whose state it shows, and the engine
        // whose warnings and photos-stuck flag it reads.
        SyncNotifier &sync;
        sync::SyncService &engine;
        Router &router;
        // Whether a location shows a built screen (the program's page table).
        std::function<bool(const QString &location)> isBuilt;
    };

    explicit AccountScreenServices(Parts parts, QObject *parent = nullptr);

    [[nodiscard]] const Parts &parts() const
    {
        return m_parts;
    }

private:
    Parts m_parts;
};

} // namespace bw

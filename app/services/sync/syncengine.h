#pragma once

#include "app/platform/folders.h"
#include "app/services/sync/syncservice.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace bw {
class AppDatabase;
class Clock;
class PantryService;
class Preferences;
namespace account {
class AccountRequests;
}
namespace collab {
class CollabService;
}
namespace family {
class FamilyService;
}
namespace images {
class ImageService;
}
} // namespace bw

namespace bw::sync {

class SyncCollaboration;

// The sync engine as the program runs it: the service and the steps that write what the server
// sends, re-key colliding ids, upload the library's photos, fetch the covers only the server holds, and
// exchange what the family shares.
// The steps need the service (its quiet window, its new ids), so they are made after it and handed to
// it before anything asks for a run.
class SyncEngine
{
public:
    struct Dependencies
    {
        account::AccountRequests &requests;
        Preferences &preferences;
        const Clock &clock;
        // The program's timers: runs then once after the delay unless context is gone.
        std::function<void(std::chrono::milliseconds delay, QObject *context, std::function<void()> then)> startWait;
        SyncCollaboration &collaboration;
        images::ImageService &images;
        // The documents folder holds the library's photos.
        Folders folders;
        PantryService *pantry = nullptr;
        // The collaboration state and the family client of the shared-content steps; without both the
        // steps keep their stand-ins.
        collab::CollabService *collab = nullptr;
        family::FamilyService *family = nullptr;
    };

    explicit SyncEngine(Dependencies dependencies);
    ~SyncEngine();
    SyncEngine(const SyncEngine &) = delete;
    SyncEngine &operator=(const SyncEngine &) = delete;

    // Attaches the library to the service and to the steps that write into it; until then every run
    // answers that no database is attached.
    void setDatabase(AppDatabase &database);

    [[nodiscard]] SyncService &service();

private:
    struct Steps;

    SyncService m_service;
    std::unique_ptr<Steps> m_steps;
};

} // namespace bw::sync

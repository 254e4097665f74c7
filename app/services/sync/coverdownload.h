#pragma once

#include "app/services/sync/syncsteps.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace bw {
class AppDatabase;
namespace images {
class ImageService;
}
} // namespace bw

namespace bw::sync {

class SyncService;

// Fetches the covers of cookbooks that exist only as server photo paths into local files, a few per
// run, one after the other. A cover that cannot be fetched now is tried again in the next run.
class CookbookCoverDownload final : public CoverDownload
{
public:
    // The most covers fetched in one run.
    static constexpr int maxPerRun = 12;

    struct Dependencies
    {
        // Writes each fetched path as a change from the server, so it is neither announced nor sent.
        SyncService &service;
        // The attached library; none before one is attached.
        std::function<AppDatabase *()> database;
        images::ImageService &images;
    };

    explicit CookbookCoverDownload(Dependencies dependencies);

    [[nodiscard]] QCoro::Task<> run() override;

private:
    Dependencies m_dependencies;
};

} // namespace bw::sync

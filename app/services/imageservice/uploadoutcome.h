#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace bw::images {

// A stored upload: the server photo path the backend keeps it under.
struct ImageUploadResult
{
    QString path;

    friend bool operator==(const ImageUploadResult &, const ImageUploadResult &) = default;
};

// Why a community photo upload failed, for the publishing that retries it: the image service answers
// these records, and the community services' uploader, a layer above, reads them.
enum class CommunityUploadFailure { Failed, Rejected, Unsupported, DailyLimit, RateLimited };

struct CommunityUploadOutcome
{
    // None on failure.
    std::optional<ImageUploadResult> result;
    // None on success.
    std::optional<CommunityUploadFailure> failure;
    // The wait before a retry; only for RateLimited.
    std::optional<std::chrono::seconds> retryWait;
    // 0 on failure.
    qint64 bytesSent = 0;

    [[nodiscard]] static CommunityUploadOutcome failed(CommunityUploadFailure failure, std::optional<std::chrono::seconds> wait = std::nullopt)
    {
        return { std::nullopt, failure, wait, 0 };
    }
};

} // namespace bw::images

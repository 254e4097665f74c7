#pragma once

#include "app/services/community/publish/publishrecords.h"
#include "app/services/imageservice/uploadoutcome.h"
#include "app/utils/jsonfwd.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace bw {
class Clock;
class Preferences;
} // namespace bw

namespace bw::community {

// Set to stop a publish run at its next check; one per run, never shared between two runs.
struct PublishRunToken
{
    bool cancelled = false;
};
using PublishRunTokenPtr = std::shared_ptr<PublishRunToken>;

// The identity of a local photo file for caching: account id "|" path "|" length "|" modification
// time in ms. None for a file whose length or time cannot be read (never cached).
[[nodiscard]] std::optional<QString> uploadKeyFor(const QString &accountId, const QString &path);

// The community uploads that have not gone into a publication yet ("communityUploadedPhotos", shared
// by every account; the account id inside each key keeps them apart). An entry lives 7 days, so a
// later attempt within a week reuses an upload instead of sending the photo again.
class CommunityUploadedPhotos
{
public:
    static constexpr const char *preferenceKey = "communityUploadedPhotos";
    static constexpr std::chrono::seconds lifetime { 604800 };

    // Never fails: an unreadable value logs "[Community] uploaded photos load: " and keeps what was read.
    [[nodiscard]] static CommunityUploadedPhotos load(Preferences &preferences, const Clock &clock, QString accountId);

    [[nodiscard]] const QString &accountId() const
    {
        return m_accountId;
    }
    [[nodiscard]] std::optional<QString> keyFor(const QString &path) const;
    [[nodiscard]] std::optional<PhotoRecord> lookup(const QString &uploadKey) const;
    void put(const QString &uploadKey, const QString &serverPath, qint64 bytes);
    void removeAll(const QStringList &uploadKeys);
    [[nodiscard]] bool dirty() const
    {
        return m_dirty;
    }
    // Writes the whole map when dirty; a failure logs "[Community] uploaded photos save: " and stays dirty.
    void save();

private:
    CommunityUploadedPhotos(Preferences &preferences, const Clock &clock, QString accountId);

    Preferences *m_preferences = nullptr;
    const Clock *m_clock = nullptr;
    QString m_accountId;
    QHash<QString, std::pair<PhotoRecord, qint64>> m_entries;
    QStringList m_order;
    bool m_dirty = false;
};

struct CommunityPhotoUploadProgress
{
    int done = 0;
    int total = 0;
    // Rejected plus unsupported so far.
    int skipped = 0;
    int failed = 0;
    // Seconds left of a rate-limit wait, 0 when none.
    int waitSeconds = 0;

    friend bool operator==(const CommunityPhotoUploadProgress &, const CommunityPhotoUploadProgress &) = default;
};

struct CommunityPhotoUploadReport
{
    // Local path -> server path of every photo on the server now.
    QHash<QString, QString> uploaded;
    qint64 totalBytes = 0;
    QStringList rejected;
    // Including every path not tried after the daily limit.
    QStringList failed;
    QStringList uploadedKeys;
    QStringList rateLimited;
    PhotoRecords photoRecords;
    QStringList unsupported;
    bool dailyLimitHit = false;
};

// Uploads one publish run's photos one after the other: from the cache, from the publication's
// published photos, or sent with 3 attempts (2 s and 4 s apart) and up to 5 rate-limit waits that
// count down in 1 s steps and are not attempts. The token is read before each file, each attempt and
// each second of a wait; an upload already sent is not interrupted and its result is kept.
class CommunityPhotoUploader
{
public:
    using Upload = std::function<QCoro::Task<images::CommunityUploadOutcome>(QString path)>;
    // Waits the duration; the program's is a timer wait, tests record the schedule and answer at once.
    using Wait = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    struct Options
    {
        Upload upload;
        Wait wait;
        int maxAttempts = 3;
        int maxRateLimitWaits = 5;
    };

    explicit CommunityPhotoUploader(Options options);

    [[nodiscard]] QCoro::Task<CommunityPhotoUploadReport> run(QStringList files,
        std::function<void(const CommunityPhotoUploadProgress &)> onProgress,
        PhotoRecords publishedPhotos,
        CommunityUploadedPhotos &cache,
        PublishRunTokenPtr token);

private:
    Options m_options;
};

} // namespace bw::community

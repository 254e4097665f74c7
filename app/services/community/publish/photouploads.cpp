/*
 * Sends a publish run's photos one by one and remembers each upload, so that the same file need
 * not be sent again. Every file is identified by a key built from account, path, size and
 * modification time; that key is looked up in the stored cache first, then among the publication's
 * own records, and only then is the photo uploaded. New uploads go into the cache, which reaches
 * the preferences through save. The pipeline's check uses the same keys to estimate the size of a
 * run and asks the service whether that still fits today's limit.
 */
#include "app/services/community/publish/photouploads.h"

#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/publishpipeline.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringBuilder>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

using images::CommunityUploadFailure;
using images::CommunityUploadOutcome;

// What the upload check counts for a photo it has no record of: its re-encoded size is not known yet,
// and a re-encoded photo rarely comes near this.
constexpr qint64 newPhotoEstimate = 1024 * 1024;
// The cache is written after this many new uploads, so a crash in a long run loses few of them.
constexpr int uploadsPerSave = 10;
// A rate-limit wait the backend did not size.
constexpr int defaultRateLimitWaitSeconds = 60;

void publishLog(const QString &line)
{
    diag(u"Publish", line);
}

void communityLog(const QString &line)
{
    diag(u"Community", line);
}

// A number of the stored entry truncated to whole units; 0 when absent or of another kind.
qint64 wholeOf(const Json &entry, const char *key)
{
    const Json &value = memberOrNull(entry, key);
    if (value.is_number_integer()) {
        // An unsigned value above the signed maximum is held at that maximum, since a plain
        // conversion would turn it negative.
        return value.is_number_unsigned() ? qint64(std::min<std::uint64_t>(value.get<std::uint64_t>(), std::uint64_t(std::numeric_limits<qint64>::max())))
                                          : value.get<qint64>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Converting a double outside the range of qint64 is undefined behaviour, so such values,
        // and NaN, which fails both comparisons, end as 0. A stored 12.9 becomes 12.
        if (number >= -9.2e18 && number <= 9.2e18) {
            return qint64(number);
        }
    }
    return 0;
}

} // namespace

// Editing a photo changes its size or time and so its key, which makes the old upload unreachable
// for the new content. A 2048-byte file gives a key such as "a1|/p/x.jpg|2048|1700000000000".
std::optional<QString> uploadKeyFor(const QString &accountId, const QString &path)
{
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        return std::nullopt;
    }
    const QDateTime modified = file.lastModified();
    if (!modified.isValid()) {
        return std::nullopt;
    }
    return accountId % u'|' % path % u'|' % QString::number(file.size()) % u'|' % QString::number(modified.toMSecsSinceEpoch());
}

CommunityUploadedPhotos::CommunityUploadedPhotos(Preferences &preferences, const Clock &clock, QString accountId)
    : m_preferences(&preferences), m_clock(&clock), m_accountId(std::move(accountId))
{
}

// Each failure returns the empty cache, so a damaged value costs repeated uploads but does not
// stop a run. Expired entries are dropped in memory without marking the cache dirty; they leave
// the preferences with the next save that writes.
CommunityUploadedPhotos CommunityUploadedPhotos::load(Preferences &preferences, const Clock &clock, QString accountId)
{
    CommunityUploadedPhotos cache(preferences, clock, std::move(accountId));
    const QString key = QString::fromLatin1(preferenceKey);
    if (!preferences.contains(key)) {
        return cache;
    }
    const std::optional<QString> stored = preferences.string(key);
    if (!stored) {
        communityLog(u"uploaded photos load: the stored value is no text"_s);
        return cache;
    }
    const JsonParseResult parsed = parseJson(QStringView(*stored));
    if (!parsed.value) {
        communityLog(u"uploaded photos load: "_s % parsed.error);
        return cache;
    }
    if (!parsed.value->is_object()) {
        communityLog(u"uploaded photos load: the stored value is no object"_s);
        return cache;
    }
    const qint64 oldest = clock.nowMillis() - qint64(std::chrono::duration_cast<std::chrono::milliseconds>(lifetime).count());
    for (const auto &[name, entry] : parsed.value->items()) {
        if (!entry.is_object()) {
            continue;
        }
        const qint64 uploadedAt = wholeOf(entry, "t");
        // An entry without a usable time reads as 0 and is dropped here as too old.
        if (uploadedAt < oldest) {
            continue;
        }
        const Json &serverPath = memberOrNull(entry, "p");
        const QString uploadKey = QString::fromStdString(name);
        // A missing path is kept as an empty string, which lookup treats as no record.
        cache.m_entries.insert(uploadKey, { PhotoRecord { wholeOf(entry, "b"), serverPath.is_string() ? toQString(serverPath) : QString() }, uploadedAt });
        cache.m_order.append(uploadKey);
    }
    return cache;
}

std::optional<QString> CommunityUploadedPhotos::keyFor(const QString &path) const
{
    return uploadKeyFor(m_accountId, path);
}

// Age is not tested here: entries expire when the cache is loaded, not while it is in use.
std::optional<PhotoRecord> CommunityUploadedPhotos::lookup(const QString &uploadKey) const
{
    const auto found = m_entries.constFind(uploadKey);
    if (found == m_entries.cend() || found->first.serverPath.isEmpty()) {
        return std::nullopt;
    }
    return found->first;
}

// A known key keeps its place in m_order but gets a new record and a new upload time, so its
// lifetime starts again. Nothing is written until save.
void CommunityUploadedPhotos::put(const QString &uploadKey, const QString &serverPath, qint64 bytes)
{
    if (!m_entries.contains(uploadKey)) {
        m_order.append(uploadKey);
    }
    m_entries.insert(uploadKey, { PhotoRecord { bytes, serverPath }, m_clock->nowMillis() });
    m_dirty = true;
}

void CommunityUploadedPhotos::removeAll(const QStringList &uploadKeys)
{
    for (const QString &uploadKey : uploadKeys) {
        // Unknown keys change nothing and leave the dirty flag alone, so removing them causes no
        // write.
        if (m_entries.remove(uploadKey)) {
            m_order.removeOne(uploadKey);
            m_dirty = true;
        }
    }
}

void CommunityUploadedPhotos::save()
{
    if (!m_dirty) {
        return;
    }
    try {
        Json map = Json::object();
        for (const QString &uploadKey : std::as_const(m_order)) {
            // Relies on m_order and m_entries holding the same keys; a key left only in m_order
            // would be written as an empty record.
            const auto &[record, uploadedAt] = m_entries.value(uploadKey);
            map[uploadKey.toStdString()] = Json { { "p", jsonString(record.serverPath) }, { "b", record.bytes }, { "t", uploadedAt } };
        }
        m_preferences->setString(QString::fromLatin1(preferenceKey), QString::fromUtf8(toJsonBytes(map)));
        // Reached only when the write did not throw. After an exception the flag stays set, and
        // the next save tries the whole map again.
        m_dirty = false;
    } catch (...) {
        communityLog(u"uploaded photos save: "_s % exceptionText(std::current_exception()));
    }
}

CommunityPhotoUploader::CommunityPhotoUploader(Options options) : m_options(std::move(options))
{
}

// The cache is taken by reference and used across every suspension, so it must outlive the task.
// Files are handled strictly in order, and a cancelled run still returns what it has gathered so
// far.
QCoro::Task<CommunityPhotoUploadReport> CommunityPhotoUploader::run(QStringList files,
    std::function<void(const CommunityPhotoUploadProgress &)> onProgress,
    PhotoRecords publishedPhotos,
    CommunityUploadedPhotos &cache,
    PublishRunTokenPtr token)
{
    CommunityPhotoUploadReport report;
    const int total = int(files.size());
    int skipped = 0;
    int failedCount = 0;
    int newUploads = 0;
    // A null token means the run cannot be cancelled.
    const auto cancelled = [&token] { return token && token->cancelled; };
    const auto progress = [&](int done, int waitSeconds = 0) {
        if (onProgress) {
            onProgress({ .done = done, .total = total, .skipped = skipped, .failed = failedCount, .waitSeconds = waitSeconds });
        }
    };

    for (int index = 0; index < total; ++index) {
        if (cancelled()) {
            break;
        }
        const QString &path = files.at(index);
        // Taken before the upload, so the record belongs to the file as it was then. If the file
        // changes while it is being sent, its next key differs and the photo is not mistaken for
        // this upload.
        const std::optional<QString> key = cache.keyFor(path);
        // Dereferences the key, so it may be called only where the key exists. The flag keeps
        // uploadedKeys to keys that have a cache entry; a published photo is reported without
        // being listed there.
        const auto useRecord = [&](const PhotoRecord &record, bool cached) {
            report.uploaded.insert(path, record.serverPath);
            report.totalBytes += record.bytes;
            report.photoRecords.insert(*key, record);
            if (cached) {
                report.uploadedKeys.append(*key);
            }
        };
        if (key) {
            if (const std::optional<PhotoRecord> cached = cache.lookup(*key)) {
                useRecord(*cached, true);
                progress(index + 1);
                continue;
            }
            // A record with an empty server path cannot be reused, so that photo goes on to the
            // upload.
            if (const auto published = publishedPhotos.constFind(*key); published != publishedPhotos.cend() && !published->serverPath.isEmpty()) {
                useRecord(*published, false);
                progress(index + 1);
                continue;
            }
        }

        CommunityUploadOutcome outcome = CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
        int failedAttempts = 0;
        int rateLimitWaits = 0;
        bool stopped = false;
        // Leaves with a result, with a final failure, or with stopped set when cancellation was
        // seen before an attempt. Waits and retries come back to the top, where the token is read
        // again.
        while (true) {
            if (cancelled()) {
                stopped = true;
                break;
            }
            outcome = co_await m_options.upload(path);
            if (outcome.result) {
                break;
            }
            const CommunityUploadFailure failure = outcome.failure.value_or(CommunityUploadFailure::Failed);
            // Repeating the same upload is not expected to change these answers, so they end the
            // loop at once and use up no attempts.
            if (failure == CommunityUploadFailure::Rejected || failure == CommunityUploadFailure::Unsupported
                || failure == CommunityUploadFailure::DailyLimit) {
                break;
            }
            // Once the waits are used up, a further rate limit falls through and counts as a
            // failed attempt. With the defaults, a photo that is rate limited every time is sent 8
            // times: 5 answers lead to waits, and the next 3 are the attempts.
            if (failure == CommunityUploadFailure::RateLimited && rateLimitWaits < m_options.maxRateLimitWaits) {
                ++rateLimitWaits;
                // A negative wait becomes 0. Such a photo is retried at once but still uses one of
                // the allowed waits, which keeps the loop finite.
                const int seconds = outcome.retryWait ? int(std::max<qint64>(0, outcome.retryWait->count())) : defaultRateLimitWaitSeconds;
                // One second at a time, so the countdown is shown and a cancel ends the wait quickly.
                for (int left = seconds; left > 0; --left) {
                    // Ends just the countdown; the continue below leads to the check at the top of
                    // the loop, which marks the file as stopped.
                    if (cancelled()) {
                        break;
                    }
                    progress(index, left);
                    co_await m_options.wait(std::chrono::seconds(1));
                }
                continue;
            }
            ++failedAttempts;
            // Tested before the back-off, so there is no pause after the last attempt.
            if (failedAttempts >= m_options.maxAttempts) {
                break;
            }
            // Grows with the attempts: 2 s after the first failure and 4 s after the second.
            const int backOff = 2 * failedAttempts;
            publishLog(u"Image upload failed (attempt "_s % QString::number(failedAttempts) % u'/' % QString::number(m_options.maxAttempts)
                % u"), retrying in "_s % QString::number(backOff) % u's');
            co_await m_options.wait(std::chrono::seconds(backOff));
        }

        if (outcome.result) {
            // An upload that was already on its way when the run was cancelled is still kept.
            const PhotoRecord record { outcome.bytesSent, outcome.result->path };
            report.uploaded.insert(path, record.serverPath);
            report.totalBytes += record.bytes;
            // A photo without a key is still reported as uploaded, but it cannot be cached or
            // given a record.
            if (key) {
                cache.put(*key, record.serverPath, record.bytes);
                report.uploadedKeys.append(*key);
                report.photoRecords.insert(*key, record);
                // Counts uploads made in this run, not reused ones, so the 10th, 20th and so on
                // trigger a write.
                if (++newUploads % uploadsPerSave == 0) {
                    cache.save();
                }
            }
            if (cancelled()) {
                break;
            }
            progress(index + 1);
            continue;
        }
        // A file cancelled between attempts goes into none of the lists, as its outcome is
        // unknown. It must not reach the switch, which would report it as failed.
        if (stopped) {
            break;
        }
        switch (outcome.failure.value_or(CommunityUploadFailure::Failed)) {
        case CommunityUploadFailure::Rejected:
            report.rejected.append(path);
            ++skipped;
            break;
        case CommunityUploadFailure::Unsupported:
            report.unsupported.append(path);
            ++skipped;
            break;
        // No later photo could be sent today, so the current file and all after it fail together.
        // At index 3 of 10 that adds 7 to the failed count, and progress jumps to 10. Returning
        // from here bypasses the save at the end, hence the one in this branch.
        case CommunityUploadFailure::DailyLimit:
            for (int rest = index; rest < total; ++rest) {
                report.failed.append(files.at(rest));
            }
            failedCount += total - index;
            report.dailyLimitHit = true;
            progress(total);
            cache.save();
            co_return report;
        case CommunityUploadFailure::Failed:
        case CommunityUploadFailure::RateLimited:
            publishLog(u"Image failed after "_s % QString::number(m_options.maxAttempts) % u" attempts"_s);
            report.failed.append(path);
            // Judged by the last answer alone: a photo that was rate limited earlier but ended
            // with another failure is listed in failed and not here.
            if (outcome.failure == CommunityUploadFailure::RateLimited) {
                report.rateLimited.append(path);
            }
            ++failedCount;
            break;
        }
        progress(index + 1);
    }
    // Cancelled runs arrive here too, so uploads made before the cancel are kept for the next run.
    cache.save();
    co_return report;
}

// Gives the text to show when the run should not start, or none when it may. It is an estimate
// made beforehand; the upload loop handles a daily limit met later on its own.
QCoro::Task<std::optional<QString>> CommunityPublishPipeline::uploadBlockedReason(
    QStringList files, const CommunityUploadedPhotos &cache, PhotoRecords publishedPhotos, PublishTexts texts)
{
    qint64 estimate = 0;
    bool anyNew = false;
    for (const QString &path : std::as_const(files)) {
        std::optional<PhotoRecord> record;
        if (const std::optional<QString> key = cache.keyFor(path)) {
            record = cache.lookup(*key);
            if (!record) {
                if (const auto published = publishedPhotos.constFind(*key); published != publishedPhotos.cend()) {
                    record = *published;
                }
            }
        }
        if (record) {
            estimate += record->bytes;
            continue;
        }
        anyNew = true;
        const QFileInfo file(path);
        // A 300 KiB file adds its own size, a 5 MiB file adds 1 MiB, and a file that cannot be
        // found also adds the full estimate.
        estimate += file.isFile() ? std::min(file.size(), newPhotoEstimate) : newPhotoEstimate;
    }
    // With every photo already known there is nothing to send, so the service is not asked.
    if (!anyNew) {
        co_return std::nullopt;
    }
    const std::optional<UploadStatus> status = co_await m_deps.service.getUploadStatus();
    // An unavailable status does not block the run.
    if (!status) {
        co_return std::nullopt;
    }
    // Tested before the limit, so a locked server is reported as busy even when the day's
    // allowance is used up as well.
    if (status->locked) {
        co_return texts.serverBusy;
    }
    qint64 after = 0;
    // A sum that overflows counts as over the limit. Reaching the limit exactly is allowed: with
    // 90 used of 100, an estimate of 10 passes and 11 is blocked.
    if (!status->canUpload || qAddOverflow(status->bytesToday, estimate, &after) || after > status->dailyLimitBytes) {
        co_return texts.dailyLimit;
    }
    co_return std::nullopt;
}

} // namespace bw::community

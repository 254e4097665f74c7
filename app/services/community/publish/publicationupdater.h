#pragma once

#include "app/services/community/communityrecords.h"
#include "app/services/community/publish/photouploads.h"
#include "app/services/community/publish/preparedpublish.h"
#include "app/services/community/publish/publishpipeline.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace bw {
class AppDatabase;
class Clock;
} // namespace bw

namespace bw::community {

class PublishRecords;

enum class PublicationChange { Unchanged, Changed, NoSource };

// Whether one of the user's own publications changed at its source since it was published.
struct PublicationCheck
{
    MyPublication publication;
    PublicationChange change = PublicationChange::NoSource;
    // The source prepared afresh; none for noSource.
    std::optional<PreparedPublish> prepared;
    // The source cookbook's own recipe count when it is 4 or less: too few to publish.
    std::optional<int> tooFewRecipes;
};

struct UpdateAllFailure
{
    QString reason;
    QString title;

    friend bool operator==(const UpdateAllFailure &, const UpdateAllFailure &) = default;
};

// How an update of all changed publications ended.
struct UpdateAllSummary
{
    QStringList updated;
    int unchanged = 0;
    int noSource = 0;
    QList<UpdateAllFailure> failures;
    // Changed publications that were not attempted.
    QStringList notRun;
    bool stopped = false;
    // The message that ended the run early (a rate limit, uploads refused).
    std::optional<QString> stopReason;

    friend bool operator==(const UpdateAllSummary &, const UpdateAllSummary &) = default;
};

// One progress report of an update of all changed publications.
struct UpdateAllProgress
{
    bool checking = false;
    // Checking: publications checked so far; publishing: the 1-based position of the one in work.
    int position = 0;
    // The publications of the current pass.
    int total = 0;
    std::optional<QString> title;
    std::optional<PublishProgress> publish;
    bool stopping = false;
    // Once the run has ended. Shared, so that a screen can tell this run's summary from another's by
    // identity; two reports are equal only when they hold the same summary object.
    std::shared_ptr<const UpdateAllSummary> summary;

    [[nodiscard]] UpdateAllProgress copyWith(bool stoppingNow) const;
    // The share of the whole run done, 0 to 1; none while checking or with nothing to do.
    [[nodiscard]] std::optional<double> fraction() const;

    friend bool operator==(const UpdateAllProgress &, const UpdateAllProgress &) = default;
};

// The handle of one update-all run: stop sets its flag and cancels the publish run in progress, which
// then ends as cancelled; the loops read the flag at their next step.
class UpdateAllControl
{
public:
    void stop();
    [[nodiscard]] bool stopped() const
    {
        return m_stopped;
    }
    // The token of the publish run in progress; none between runs.
    [[nodiscard]] const PublishRunTokenPtr &token() const
    {
        return m_token;
    }
    void hold(PublishRunTokenPtr token);

private:
    bool m_stopped = false;
    PublishRunTokenPtr m_token;
};

// The texts of an update of all; the English ones by default.
struct UpdateAllTexts
{
    PublishTexts publish;
    QString unknownError = QStringLiteral("Unknown error");
    QString nameNotSaved = QStringLiteral("The recipes were updated, but the new name was not saved.");
    // The refusal of a cookbook with too few recipes, by its count; empty for publish.needMoreRecipes.
    std::function<QString(int)> needMoreRecipes;
    // The count of photos the server did not keep.
    std::function<QString(int)> photosDropped = [](int count) {
        return count == 1 ? QStringLiteral("The server did not keep 1 photo, so it was left out. It is sent again with the next update.")
                          : QStringLiteral("The server did not keep %1 photos, so they were left out. They are sent again with the next update.").arg(count);
    };
};

// Tells which of the user's own cookbook publications changed at their local source since they were
// published, and republishes every changed one, one after the other. Lives on the UI thread.
class CommunityPublicationUpdater
{
public:
    struct Dependencies
    {
        AppDatabase &database;
        PublishRecords &records;
        CommunityPublishPipeline &pipeline;
        const Clock &clock;
    };

    explicit CommunityPublicationUpdater(Dependencies deps);

    // Database errors end it with that error; nothing else fails.
    [[nodiscard]] QCoro::Task<PublicationCheck> check(MyPublication publication);
    // Never throws: a check that fails counts as a failure of its publication, and every publish run
    // ends in an updated title or a failure.
    [[nodiscard]] QCoro::Task<UpdateAllSummary> updateAll(QList<MyPublication> publications,
        std::shared_ptr<UpdateAllControl> control,
        UpdateAllTexts texts,
        std::function<void(const UpdateAllProgress &)> onProgress);

private:
    Dependencies m_deps;
};

} // namespace bw::community

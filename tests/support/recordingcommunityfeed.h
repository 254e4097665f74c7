#pragma once

#include "app/services/community/communityrecipefeed.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace bw::test {

// A community feed that answers what the test gives it and keeps every request. A held request waits
// until the test releases it, then answers what was given when it was asked.
class RecordingCommunityFeed final : public community::CommunityRecipeFeed
{
public:
    struct Request
    {
        QString sort;
        bool hasImages = false;
        int limit = 0;
        int page = 0;
        QString query;
        QStringList tags;

        friend bool operator==(const Request &, const Request &) = default;
    };

    [[nodiscard]] QCoro::Task<std::optional<community::CommunityRecipeFeedResult>> browseRecipes(
        QString sort, bool hasImages, int limit, int page, QString query, QStringList tags) override;

    // What the next requests answer: a page of these recipes, or nothing.
    void answerRecipes(const QList<community::CommunityRecipeFeedItem> &recipes);
    void answerNothing();
    // The next requests fail with an exception.
    void fail();
    // The next requests wait until release().
    void hold(bool holding = true);
    // Lets every held request answer.
    void release();

    [[nodiscard]] const QList<Request> &requests() const
    {
        return m_requests;
    }
    [[nodiscard]] int finished() const
    {
        return m_finished;
    }

private:
    std::optional<community::CommunityRecipeFeedResult> m_answer;
    bool m_failing = false;
    bool m_holding = false;
    QList<std::shared_ptr<QPromise<void>>> m_held;
    QList<Request> m_requests;
    int m_finished = 0;
};

} // namespace bw::test

/*
 * Logs each request and answers it with what the test last set: a result, nothing or a failure.
 * While holding is on, requests wait until they are released.
 */
#include "tests/support/recordingcommunityfeed.h"

#include <QCoro/QCoroFuture>

#include <stdexcept>

namespace bw::test {

QCoro::Task<std::optional<community::CommunityRecipeFeedResult>> RecordingCommunityFeed::browseRecipes(
    QString sort, bool hasImages, int limit, int page, QString query, QStringList tags)
{
    m_requests.append({ sort, hasImages, limit, page, query, tags });
    // Answer and failure are fixed before the wait, so changing them while a request is held
    // affects later requests only.
    const std::optional<community::CommunityRecipeFeedResult> answer = m_answer;
    const bool failing = m_failing;
    if (m_holding) {
        // Shared between this coroutine and the held list, as a promise cannot be copied; the
        // future finishes when release() finishes the promise.
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        m_held.append(promise);
        co_await promise->future();
    }
    ++m_finished;
    if (failing) {
        throw std::runtime_error("The community feed failed");
    }
    co_return answer;
}

void RecordingCommunityFeed::answerRecipes(const QList<community::CommunityRecipeFeedItem> &recipes)
{
    m_failing = false;
    // Three recipes give a total of 3 on one page; an empty list still gives a result, unlike
    // answerNothing().
    m_answer = community::CommunityRecipeFeedResult { .recipes = recipes, .page = 1, .total = int(recipes.size()), .totalPages = 1 };
}

void RecordingCommunityFeed::answerNothing()
{
    m_failing = false;
    m_answer.reset();
}

void RecordingCommunityFeed::fail()
{
    m_failing = true;
}

void RecordingCommunityFeed::hold(bool holding)
{
    // Turning holding off does not free requests already waiting; that takes release().
    m_holding = holding;
}

void RecordingCommunityFeed::release()
{
    // The held list is emptied first, so a request that starts waiting during the loop is left for
    // the next release.
    for (const auto &promise : std::exchange(m_held, {})) {
        promise->finish();
    }
}

} // namespace bw::test

#pragma once

#include <QFuture>
#include <QPromise>
#include <QVariant>

#include <memory>

namespace bw::recipelist {

// The one question that a screen's C++ has put to its QML and that is not answered yet: the QML answers
// it, or dismisses it, which answers nothing.
class PendingPrompt
{
public:
    [[nodiscard]] bool isOpen() const
    {
        return m_promise != nullptr;
    }

    // A new question; an open one is finished first.
    [[nodiscard]] QFuture<QVariant> start()
    {
        finish({});
        m_promise = std::make_unique<QPromise<QVariant>>();
        m_promise->start();
        return m_promise->future();
    }

    // Answers the open question, if there is one. The promise leaves the member before its waiter
    // resumes, so an answer that asks again starts a question of its own.
    void finish(const QVariant &answer)
    {
        if (!m_promise) {
            return;
        }
        std::unique_ptr<QPromise<QVariant>> promise = std::move(m_promise);
        promise->addResult(answer);
        promise->finish();
    }

private:
    std::unique_ptr<QPromise<QVariant>> m_promise;
};

} // namespace bw::recipelist

#pragma once

#include "app/router/router.h"

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>

namespace bw {

// Pushes the location and answers with what its page pops with, turned into the answer by read. A
// page that pops with nothing, or that a later go takes away without popping, answers read of an empty
// value: only the pop handler holds the answer while the page shows, so dropping the handler gives it.
template<typename T>
[[nodiscard]] QFuture<T> pushForAnswer(Router &router, const QString &location, std::function<T(const QVariant &)> read)
{
    struct Answer
    {
        QPromise<T> promise;
        std::function<T(const QVariant &)> read;
        bool given = false;
        void give(const QVariant &popped)
        {
            if (!given) {
                given = true;
                promise.addResult(read(popped));
                promise.finish();
            }
        }
        ~Answer()
        {
            give({});
        }
    };
    auto answer = std::make_shared<Answer>();
    answer->read = std::move(read);
    answer->promise.start();
    QFuture<T> answered = answer->promise.future();
    router.push(location, {}, [answer](const QVariant &popped) { answer->give(popped); });
    return answered;
}

} // namespace bw

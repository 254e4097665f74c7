#pragma once

#include "app/platform/folders.h"
#include "app/services/imageservice/imageservice.h"

#include <QCoro/QCoroTask>

#include <chrono>

namespace bw::test {

// An image service's dependencies as the tests give them: no wait between tries, so that retries
// follow the requests alone, and the time limits as the test needs them.
[[nodiscard]] inline images::ImageService::Dependencies imageServiceDependencies(const Clock &clock,
    const Folders &folders,
    http::HttpClient &outside,
    account::AccountRequests &backend,
    images::ImageEncoder &encoder,
    std::chrono::milliseconds backendTimeout = std::chrono::milliseconds(15'000),
    std::chrono::milliseconds photoDeadline = std::chrono::milliseconds(20'000))
{
    return {
        .clock = clock,
        .wait = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; },
        .folders = folders,
        .outside = outside,
        .backend = backend,
        .encoder = encoder,
        .photoDeadline = photoDeadline,
        .backendTimeout = backendTimeout,
    };
}

} // namespace bw::test

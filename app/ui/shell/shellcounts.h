#pragma once

#include "app/providers/observablestate.h"

#include <QHash>
#include <QString>

#include <numeric>
#include <optional>

namespace bw {

// The unchecked items of every shopping list together; 0 while the counts load or when they failed.
[[nodiscard]] inline int shoppingBadgeCount(const ObservableState<QHash<QString, int>> &uncheckedByList)
{
    if (uncheckedByList.status() != ObservableStateBase::Status::Data || !uncheckedByList.value()) {
        return 0;
    }
    const QHash<QString, int> &counts = *uncheckedByList.value();
    return std::accumulate(counts.cbegin(), counts.cend(), 0);
}

// Whether the latest read of a shared value failed: a count then shows as failed, not as loading.
[[nodiscard]] inline bool readFailed(const ObservableStateBase &state)
{
    return state.status() == ObservableStateBase::Status::Error;
}

// A count the database gives; none while it loads or when it failed.
[[nodiscard]] inline std::optional<int> knownCount(const ObservableState<qint64> &count)
{
    if (count.status() != ObservableStateBase::Status::Data || !count.value()) {
        return std::nullopt;
    }
    return static_cast<int>(*count.value());
}

} // namespace bw

#pragma once

#include "app/providers/observablestate.h"

#include <QHash>
#include <QList>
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

// The length of a watched list; none while it loads or when it failed.
template<typename T>
[[nodiscard]] std::optional<int> listCount(const ObservableState<QList<T>> &list)
{
    if (list.status() != ObservableStateBase::Status::Data || !list.value()) {
        return std::nullopt;
    }
    return static_cast<int>(list.value()->size());
}

} // namespace bw

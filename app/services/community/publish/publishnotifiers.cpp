#include "app/services/community/publish/publishnotifiers.h"

#include <utility>

namespace bw::community {

void PublishProgressNotifier::setValue(std::optional<PublishProgress> value)
{
    if (value == m_value) {
        return;
    }
    m_value = std::move(value);
    Q_EMIT changed();
}

void UpdateAllProgressNotifier::setValue(std::optional<UpdateAllProgress> value)
{
    if (value == m_value) {
        return;
    }
    m_value = std::move(value);
    Q_EMIT changed();
}

} // namespace bw::community

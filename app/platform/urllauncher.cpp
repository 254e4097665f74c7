/*
 * Stores the message twice: as UTF-8 for what() and as a QString for message().
 */
#include "app/platform/urllauncher.h"

namespace bw {

UrlLaunchError::UrlLaunchError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

const QString &UrlLaunchError::message() const
{
    return m_message;
}

} // namespace bw

#include "moc_urllauncher.cpp"

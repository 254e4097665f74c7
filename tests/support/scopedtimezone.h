#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace bw::test {

// Sets the process's time zone (an IANA name such as "Europe/Berlin") for the life of the object and
// puts the previous one back, for tests of calendar days across daylight-saving changes.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone) : m_hadZone(qEnvironmentVariableIsSet("TZ")), m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadZone) {
            qputenv("TZ", m_previous);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    bool m_hadZone;
    QByteArray m_previous;
};

} // namespace bw::test

/*
 * Maps screen names to QML page addresses in a hash filled once at construction; a location is
 * first matched against the standard route table to get its screen name.
 */
#include "app/router/pagetable.h"

#include "app/router/routetable.h"

namespace bw {

PageTable::PageTable(const QString &moduleUrl, const QList<Page> &pages, const QString &placeholderFile, const QString &shellFrameFile)
    : m_placeholder(moduleUrl + placeholderFile), m_shellFrame(moduleUrl + shellFrameFile)
{
    for (const Page &page : pages) {
        // Joined as plain text, so moduleUrl must end with "/"; a screen listed twice keeps its
        // later page.
        m_pages.insert(page.screen, QUrl(moduleUrl + page.file));
    }
}

QUrl PageTable::pageUrl(const QString &screen) const
{
    return m_pages.value(screen, m_placeholder);
}

bool PageTable::hasPage(const QString &screen) const
{
    return m_pages.contains(screen);
}

bool PageTable::hasBuiltPage(const QString &location) const
{
    const std::optional<RouteMatch> match = RouteTable::standard().match(location);
    return match && hasPage(match->screen.screen);
}

QUrl PageTable::builtPageUrl(const QString &location) const
{
    const std::optional<RouteMatch> match = RouteTable::standard().match(location);
    // Without a default, value() gives an empty QUrl here, where pageUrl would give the
    // placeholder.
    return match ? m_pages.value(match->screen.screen) : QUrl();
}

QUrl PageTable::shellFrameUrl() const
{
    return m_shellFrame;
}

} // namespace bw

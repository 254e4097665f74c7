#include "app/ui/shell/sidebarcollapsednotifier.h"

#include "app/platform/preferences.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const QString collapsedKey = u"desktop_sidebar_collapsed"_s;

} // namespace

SidebarCollapsedNotifier::SidebarCollapsedNotifier(Preferences &preferences, QObject *parent) : QObject(parent), m_preferences(preferences)
{
    restore();
}

bool SidebarCollapsedNotifier::isCollapsed() const
{
    return m_collapsed;
}

void SidebarCollapsedNotifier::set(bool collapsed)
{
    publish(collapsed);
    try {
        m_preferences.setBoolean(collapsedKey, collapsed);
    } catch (...) {
        // The choice still holds for this run; the next one starts expanded.
    }
}

void SidebarCollapsedNotifier::toggle()
{
    set(!m_collapsed);
}

void SidebarCollapsedNotifier::restore()
{
    // The store serves its reads from memory, so the stored choice is there before the first frame and
    // the sidebar never shows expanded first.
    try {
        if (const std::optional<bool> stored = m_preferences.boolean(collapsedKey)) {
            publish(*stored);
        }
    } catch (...) {
        // Nothing to restore: the sidebar stays expanded.
    }
}

void SidebarCollapsedNotifier::publish(bool collapsed)
{
    if (collapsed != m_collapsed) {
        m_collapsed = collapsed;
        Q_EMIT collapsedChanged();
    }
}

} // namespace bw

#include "moc_sidebarcollapsednotifier.cpp"

#pragma once

#include <QObject>

namespace bw {

class Preferences;

// Whether the desktop sidebar is collapsed to its icon strip. The choice is remembered under
// "desktop_sidebar_collapsed" and restored when the notifier is made; a stored value that cannot be read
// or written is ignored, so the sidebar then stays as it is shown.
class SidebarCollapsedNotifier final : public QObject
{
    Q_OBJECT
    // True while collapsed; false (expanded) until the user first collapses it.
    Q_PROPERTY(bool collapsed READ isCollapsed WRITE set NOTIFY collapsedChanged FINAL)

public:
    // The store must outlive the notifier.
    explicit SidebarCollapsedNotifier(Preferences &preferences, QObject *parent = nullptr);

    [[nodiscard]] bool isCollapsed() const;
    // Shows the value at once, then remembers it.
    void set(bool collapsed);
    void toggle();

Q_SIGNALS:
    void collapsedChanged();

private:
    void restore();
    void publish(bool collapsed);

    Preferences &m_preferences;
    bool m_collapsed = false;
};

} // namespace bw

#include "app/ui/layouts/shellmetrics.h"

namespace bw {

ShellMetrics::ShellMetrics(QObject *parent) : QObject(parent)
{
}

ShellMetrics *ShellMetrics::qmlAttachedProperties(QObject *object)
{
    return new ShellMetrics(object);
}

double ShellMetrics::contentWidth() const
{
    return m_contentWidth;
}

void ShellMetrics::setContentWidth(double width)
{
    // Two widths that are not numbers count as different, so readers never miss a change.
    if (width == m_contentWidth) {
        return;
    }
    m_contentWidth = width;
    Q_EMIT contentWidthChanged();
}

bool ShellMetrics::isActive() const
{
    return m_active;
}

void ShellMetrics::setActive(bool active)
{
    if (active == m_active) {
        return;
    }
    m_active = active;
    Q_EMIT activeChanged();
}

} // namespace bw

#include "moc_shellmetrics.cpp"

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <limits>

namespace bw {

// The content width beside the desktop sidebar, published by the desktop shell layout on the item
// around the page area: ShellMetrics.contentWidth: width. Every item inside that one then measures its
// own space with Responsive.contentWidth. Only the publisher writes ShellMetrics; readers go through
// Responsive, because naming the attached value on an item makes that item a publisher.
class ShellMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ShellMetrics is published as an attached value of the item around the page area.")
    QML_ATTACHED(bw::ShellMetrics)
    // The maximum width available to the page area, in logical pixels; not a number until published.
    Q_PROPERTY(double contentWidth READ contentWidth WRITE setContentWidth NOTIFY contentWidthChanged FINAL)
    // Whether the item publishes the width at all; a layout that stays while its form changes turns
    // this off instead of going away.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged FINAL)

public:
    explicit ShellMetrics(QObject *parent = nullptr);

    static ShellMetrics *qmlAttachedProperties(QObject *object);

    [[nodiscard]] double contentWidth() const;
    void setContentWidth(double width);
    [[nodiscard]] bool isActive() const;
    void setActive(bool active);

Q_SIGNALS:
    void contentWidthChanged();
    void activeChanged();

private:
    double m_contentWidth = std::numeric_limits<double>::quiet_NaN();
    bool m_active = true;
};

} // namespace bw

#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace bw {

// Reports every press in the item's window that lands outside the item, while enabled, before the
// press reaches anything else; the press itself goes on as usual.
class TapOutside : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged FINAL)

public:
    explicit TapOutside(QObject *parent = nullptr);

    [[nodiscard]] QQuickItem *item() const;
    void setItem(QQuickItem *item);
    [[nodiscard]] bool isEnabled() const;
    void setEnabled(bool enabled);

Q_SIGNALS:
    void itemChanged();
    void enabledChanged();
    void tapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    bool m_enabled = true;
};

} // namespace bw

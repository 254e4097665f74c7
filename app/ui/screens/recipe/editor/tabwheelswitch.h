#pragma once

#include "app/ui/screens/recipe/editor/editorrules.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace bw {

// Watches the mouse wheel on one tab body's scrolling view (a Flickable, such as a ScrollView's
// content item): turning on past either end of the content asks for the next or the previous tab.
// The view scrolls as always; the switch only listens.
class TabWheelSwitch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY tabsChanged FINAL)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY tabsChanged FINAL)
    // The 500 ms after a switch, in which the wheel switches nothing.
    Q_PROPERTY(bool switching READ isSwitching NOTIFY switchingChanged FINAL)

public:
    explicit TabWheelSwitch(QObject *parent = nullptr);

    [[nodiscard]] QQuickItem *view() const;
    void setView(QQuickItem *view);
    [[nodiscard]] int currentIndex() const;
    void setCurrentIndex(int index);
    [[nodiscard]] int count() const;
    void setCount(int count);
    [[nodiscard]] bool isSwitching() const;

    // A wheel step of delta logical pixels (positive downwards) at the view's present offset.
    Q_INVOKABLE void wheel(double delta);
    // The distance the view scrolls for a wheel event: its pixels when the device tells them, else
    // the configured lines of 20 pixels per notch.
    [[nodiscard]] static double scrollDistance(QPoint pixelDelta, QPoint angleDelta, int wheelScrollLines);

Q_SIGNALS:
    void viewChanged();
    void tabsChanged();
    void switchingChanged();
    // Move to the tab at index.
    void advance(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickItem> m_view;
    int m_currentIndex = 0;
    int m_count = 0;
    editor::WheelTabSwitch m_rule;
    QTimer m_settle;
};

} // namespace bw

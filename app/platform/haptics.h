#pragma once

#include <QObject>

namespace bw {

// The device's haptic feedback: the light click of a selection (a segmented choice, a tab change).
class Haptics : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE virtual void selectionClick() = 0;
};

// Desktops have no haptic engine: every click is felt by nobody.
class NoHaptics final : public Haptics
{
    Q_OBJECT

public:
    using Haptics::Haptics;

    void selectionClick() override;
};

// Counts the clicks asked for, for tests. Not final: QML derives from the types it creates.
class RecordingHaptics : public Haptics
{
    Q_OBJECT
    Q_PROPERTY(int selectionClicks READ selectionClicks NOTIFY selectionClicksChanged FINAL)

public:
    using Haptics::Haptics;

    void selectionClick() override;
    [[nodiscard]] int selectionClicks() const;

Q_SIGNALS:
    void selectionClicksChanged();

private:
    int m_selectionClicks = 0;
};

} // namespace bw

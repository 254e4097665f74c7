#pragma once

#include <QObject>

namespace bw {

// The device's haptic feedback: the light click of a selection (a segmented choice, a tab change) and
// impacts of three strengths (a step turned by a button, a timer's warning, a timer's end).
class Haptics : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE virtual void selectionClick() = 0;
    Q_INVOKABLE virtual void lightImpact() = 0;
    Q_INVOKABLE virtual void mediumImpact() = 0;
    Q_INVOKABLE virtual void heavyImpact() = 0;
};

// Desktops have no haptic engine: every click is felt by nobody.
class NoHaptics final : public Haptics
{
    Q_OBJECT

public:
    using Haptics::Haptics;

    void selectionClick() override;
    void lightImpact() override;
    void mediumImpact() override;
    void heavyImpact() override;
};

} // namespace bw

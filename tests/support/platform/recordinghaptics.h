#pragma once

#include "app/platform/haptics.h"

namespace bw {

// Counts the clicks and impacts asked for, for tests. Not final: QML derives from the types it creates.
class RecordingHaptics : public Haptics
{
    Q_OBJECT
    Q_PROPERTY(int selectionClicks READ selectionClicks NOTIFY selectionClicksChanged FINAL)
    Q_PROPERTY(int lightImpacts READ lightImpacts NOTIFY impactsChanged FINAL)
    Q_PROPERTY(int mediumImpacts READ mediumImpacts NOTIFY impactsChanged FINAL)
    Q_PROPERTY(int heavyImpacts READ heavyImpacts NOTIFY impactsChanged FINAL)

public:
    using Haptics::Haptics;

    void selectionClick() override;
    void lightImpact() override;
    void mediumImpact() override;
    void heavyImpact() override;
    [[nodiscard]] int selectionClicks() const;
    [[nodiscard]] int lightImpacts() const;
    [[nodiscard]] int mediumImpacts() const;
    [[nodiscard]] int heavyImpacts() const;
    // Forgets every count.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void selectionClicksChanged();
    void impactsChanged();

private:
    int m_selectionClicks = 0;
    int m_lightImpacts = 0;
    int m_mediumImpacts = 0;
    int m_heavyImpacts = 0;
};

} // namespace bw

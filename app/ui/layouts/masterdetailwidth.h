#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace bw {

class Preferences;

// The width rules of the list pane beside a detail pane. Every master-detail screen uses the same
// numbers, in logical pixels.
namespace masterdetail {

inline constexpr double defaultMasterWidth = 340;
inline constexpr double minMasterWidth = 260;
inline constexpr double maxMasterWidth = 560;
inline constexpr double minDetailWidth = 440;

// The widest the list pane may be in the available width: what leaves the detail pane its minimum,
// kept within the list pane's own bounds (so narrow chrome fixes it at the minimum).
[[nodiscard]] double upperBound(double availableWidth);

// The list pane's width on screen: the chosen width, or the default before one is chosen, within
// the bounds of the available width.
[[nodiscard]] double shownWidth(std::optional<double> chosenWidth, double availableWidth);

// The width chosen by dragging the splitter by dx from the width on screen.
[[nodiscard]] double draggedWidth(double shownWidth, double dx, double availableWidth);

// The preference key of a layout's remembered width.
[[nodiscard]] QString preferenceKey(const QString &layoutId);

} // namespace masterdetail

// The remembered list-pane widths, one per layout id, in the preferences store. The composition root
// keeps the one instance; QML reaches it as App.masterDetailWidths.
class MasterDetailWidths final : public QObject
{
    Q_OBJECT

public:
    // The preferences must outlive the object.
    explicit MasterDetailWidths(Preferences &preferences, QObject *parent = nullptr);

    // The width stored for the layout, as it was stored (not clamped); nothing when none is stored.
    [[nodiscard]] std::optional<double> stored(const QString &layoutId) const;
    // The same for QML: the width, or undefined.
    Q_INVOKABLE [[nodiscard]] QVariant storedWidth(const QString &layoutId) const;
    Q_INVOKABLE void store(const QString &layoutId, double width);

private:
    Preferences &m_preferences;
};

} // namespace bw

#pragma once

#include "app/ui/shell/shelldestination.h"
// withShortcut, which the shell's tooltips share with the widgets'.
#include "app/utils/text/textutils.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <Qt>

#include <optional>

namespace bw {

class AppLocalizations;

enum class ShortcutCommand { OpenCommandPalette, ToggleShortcutsCheatSheet, NewRecipe, Search, ToggleSidebar, GoToDestination, Back };

// One application-wide keyboard binding: Ctrl with the key.
struct ShortcutBinding
{
    Qt::Key key;
    // The key as shortcut texts show it, such as "K", "/" or "1".
    QStringView keyText;
    ShortcutCommand command;
    // Where GoToDestination goes.
    std::optional<ShellDestination> destination;
};

// Where Search (Ctrl+F) goes.
inline constexpr QStringView searchLocation = u"/search";

// The bindings in the order they are tried: Ctrl+K, Ctrl+/, Ctrl+N, Ctrl+F, Ctrl+B, Ctrl+, (settings),
// Ctrl+[ and Ctrl+1 to Ctrl+7 for the numbered destinations.
[[nodiscard]] QList<ShortcutBinding> shortcutBindings();

// Whether the binding leads somewhere: one that goes to a screen not built yet (isDestinationBuilt,
// hasBuiltPage) does nothing, and neither the shortcut sheet nor the command palette lists it.
[[nodiscard]] bool isBindingOffered(const ShortcutBinding &binding);
// The bindings of shortcutBindings() that are offered, in the same order: the ones the keys trigger.
[[nodiscard]] QList<ShortcutBinding> offeredShortcutBindings();

// The modifier that every shortcut holds: the Control key on every platform, never the Command or
// Windows key, which Qt reports as Ctrl and Meta on macOS.
[[nodiscard]] Qt::KeyboardModifier controlModifier();

// Whether a key press triggers the shortcut of the key: the key itself, from the main keyboard, with
// Ctrl held and Shift, Alt and Meta up. Lock keys do not matter, and auto-repeated presses count.
[[nodiscard]] bool isPrimaryShortcut(Qt::Key key, int pressedKey, Qt::KeyboardModifiers modifiers);

// The catalogue's name of Ctrl, then with shift that of Shift, then the key text, joined by "+", as
// in "Ctrl+K", "Ctrl+Shift+K" or in German "Strg+K".
[[nodiscard]] QString shortcutLabel(const AppLocalizations &l10n, QStringView keyText, bool shift = false);

} // namespace bw

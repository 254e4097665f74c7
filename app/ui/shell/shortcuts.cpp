/*
 * Builds the table of Ctrl shortcuts and decides which of them apply. shortcutBindings joins the
 * fixed keys with one digit per numbered destination, offeredShortcutBindings drops those that
 * lead to an unbuilt screen, and isPrimaryShortcut matches a press against a single key. The lists
 * are made afresh on each call.
 */
#include "app/ui/shell/shortcuts.h"

#include "app/l10n/applocalizations.h"
#include "app/router/screenpages.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

QList<ShortcutBinding> shortcutBindings()
{
    QList<ShortcutBinding> bindings {
        { Qt::Key_K, u"K", ShortcutCommand::OpenCommandPalette, std::nullopt },
        { Qt::Key_Slash, u"/", ShortcutCommand::ToggleShortcutsCheatSheet, std::nullopt },
        { Qt::Key_N, u"N", ShortcutCommand::NewRecipe, std::nullopt },
        { Qt::Key_F, u"F", ShortcutCommand::Search, std::nullopt },
        { Qt::Key_B, u"B", ShortcutCommand::ToggleSidebar, std::nullopt },
        { Qt::Key_Comma, u",", ShortcutCommand::GoToDestination, ShellDestination::Settings },
        { Qt::Key_BracketLeft, u"[", ShortcutCommand::Back, std::nullopt },
    };
    for (const ShellDestination destination : numberedShellDestinations()) {
        const ShellDestinationInfo &info = destinationInfo(destination);
        // digitKey is dereferenced unchecked, so numberedShellDestinations() must list just
        // destinations that have one.
        bindings.append({ *info.digitKey, info.digitLabel, ShortcutCommand::GoToDestination, destination });
    }
    return bindings;
}

bool isBindingOffered(const ShortcutBinding &binding)
{
    switch (binding.command) {
    case ShortcutCommand::GoToDestination:
        // A binding without a destination counts as not offered, so whoever takes a
        // GoToDestination binding from the offered list may dereference it.
        return binding.destination && isDestinationBuilt(*binding.destination);
    case ShortcutCommand::Search:
        return hasBuiltPage(searchLocation.toString());
    // These commands depend on no built page. With no default label, a compiler that warns about
    // unhandled enumerators points here when a command is added.
    case ShortcutCommand::OpenCommandPalette:
    case ShortcutCommand::ToggleShortcutsCheatSheet:
    case ShortcutCommand::NewRecipe:
    case ShortcutCommand::ToggleSidebar:
    case ShortcutCommand::Back:
        break;
    }
    return true;
}

QList<ShortcutBinding> offeredShortcutBindings()
{
    QList<ShortcutBinding> offered = shortcutBindings();
    offered.removeIf([](const ShortcutBinding &binding) { return !isBindingOffered(binding); });
    return offered;
}

Qt::KeyboardModifier controlModifier()
{
#ifdef Q_OS_MACOS
    // With this attribute set, Qt does not swap the two modifiers and Control is reported as on
    // other platforms.
    if (!QCoreApplication::testAttribute(Qt::AA_MacDontSwapCtrlAndMeta)) {
        return Qt::MetaModifier;
    }
#endif
    return Qt::ControlModifier;
}

bool isPrimaryShortcut(Qt::Key key, int pressedKey, Qt::KeyboardModifiers modifiers)
{
    // A digit from the numeric keypad carries the keypad modifier and is another key.
    constexpr Qt::KeyboardModifiers counted = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;
    // Compares the whole mask instead of testing one bit: Ctrl+Shift+K leaves two modifiers after
    // masking and does not match K.
    return pressedKey == key && (modifiers & counted) == controlModifier();
}

QString shortcutLabel(const AppLocalizations &l10n, QStringView keyText, bool shift)
{
    QStringList parts { l10n.keyCtrl() };
    if (shift) {
        parts.append(l10n.keyShift());
    }
    parts.append(keyText.toString());
    return parts.join(u'+');
}

} // namespace bw

/*
 * Keeps the two flags that say which overlay is open. Every later change of a flag goes through
 * its private setter, which signals only when the value really changes, so a repeated open or
 * close stays silent.
 */
#include "app/ui/shell/palette/shelloverlays.h"

namespace bw {

ShellOverlays::ShellOverlays(QObject *parent) : QObject(parent)
{
}

bool ShellOverlays::isCommandPaletteOpen() const
{
    return m_commandPaletteOpen;
}

bool ShellOverlays::isShortcutsCheatSheetOpen() const
{
    return m_shortcutsCheatSheetOpen;
}

bool ShellOverlays::openCommandPalette()
{
    setCommandPaletteOpen(true);
    return true;
}

void ShellOverlays::closeCommandPalette()
{
    setCommandPaletteOpen(false);
}

void ShellOverlays::toggleShortcutsCheatSheet()
{
    // The palette goes first, so its flag is already down when the sheet's signal goes out.
    setCommandPaletteOpen(false);
    setShortcutsCheatSheetOpen(!m_shortcutsCheatSheetOpen);
}

void ShellOverlays::closeShortcutsCheatSheet()
{
    setShortcutsCheatSheetOpen(false);
}

void ShellOverlays::setCommandPaletteOpen(bool open)
{
    if (open != m_commandPaletteOpen) {
        m_commandPaletteOpen = open;
        Q_EMIT commandPaletteOpenChanged();
    }
}

void ShellOverlays::setShortcutsCheatSheetOpen(bool open)
{
    if (open != m_shortcutsCheatSheetOpen) {
        m_shortcutsCheatSheetOpen = open;
        Q_EMIT shortcutsCheatSheetOpenChanged();
    }
}

} // namespace bw

#include "moc_shelloverlays.cpp"

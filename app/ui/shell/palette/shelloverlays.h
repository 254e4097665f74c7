#pragma once

#include <QObject>

namespace bw {

// The two window-wide overlays of the shell: the command palette and the keyboard shortcuts sheet.
// Each host shows its overlay while its flag is true. Opening or closing the sheet by toggling always
// closes the palette, so the two are never both waiting for keys.
class ShellOverlays : public QObject
{
    Q_OBJECT
    // True while the command palette is shown; false at start.
    Q_PROPERTY(bool commandPaletteOpen READ isCommandPaletteOpen NOTIFY commandPaletteOpenChanged FINAL)
    // True while the keyboard shortcuts sheet is shown; false at start.
    Q_PROPERTY(bool shortcutsCheatSheetOpen READ isShortcutsCheatSheetOpen NOTIFY shortcutsCheatSheetOpenChanged FINAL)

public:
    explicit ShellOverlays(QObject *parent = nullptr);

    [[nodiscard]] bool isCommandPaletteOpen() const;
    [[nodiscard]] bool isShortcutsCheatSheetOpen() const;

    // Shows the palette. Always true, so that a key binding can report the key as handled.
    Q_INVOKABLE bool openCommandPalette();
    // Hides the palette; nothing when it is not shown.
    Q_INVOKABLE void closeCommandPalette();
    // Closes the palette, then shows the sheet when it was hidden and hides it when it was shown.
    Q_INVOKABLE void toggleShortcutsCheatSheet();
    // Hides the sheet; nothing when it is not shown.
    Q_INVOKABLE void closeShortcutsCheatSheet();

Q_SIGNALS:
    void commandPaletteOpenChanged();
    void shortcutsCheatSheetOpenChanged();

private:
    void setCommandPaletteOpen(bool open);
    void setShortcutsCheatSheetOpen(bool open);

    bool m_commandPaletteOpen = false;
    bool m_shortcutsCheatSheetOpen = false;
};

} // namespace bw

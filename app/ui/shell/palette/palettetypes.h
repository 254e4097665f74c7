#pragma once

#include "app/ui/shell/palette/commandpalette.h"
#include "app/ui/shell/palette/commandpalettemodel.h"
#include "app/ui/shell/palette/shelloverlays.h"
#include "app/ui/shell/palette/shortcutsheet.h"

#include <QtQml/qqml.h>

// The command palette's and the shortcut sheet's C++ as QML types. The composition root makes the
// overlays' state and the palette's actions (App.overlays, App.commandPalette); each open palette and
// sheet makes its own rows.
namespace bw::qmltypes {

struct ShellOverlaysForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShellOverlays)
    QML_NAMED_ELEMENT(ShellOverlays)
    QML_UNCREATABLE("The composition root makes the one overlay state; QML reads it as App.overlays.")
};

struct CommandPaletteForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommandPalette)
    QML_NAMED_ELEMENT(CommandPalette)
    QML_UNCREATABLE("The composition root makes the one command palette; QML reads it as App.commandPalette.")
};

struct CommandPaletteModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommandPaletteModel)
    QML_NAMED_ELEMENT(CommandPaletteModel)
};

struct ShortcutSheetContentForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShortcutSheetContent)
    QML_NAMED_ELEMENT(ShortcutSheetContent)
};

} // namespace bw::qmltypes

/*
 * Turns a chosen row's action into its effect: run() closes the overlay, then dispatches on the
 * action's kind to the router, the settings or a signal. Signals about recipes carry the cookbook
 * to use, read at the moment the action runs, so a selection made earlier counts. The recipe
 * source is only passed through, for whoever lists the rows.
 */
#include "app/ui/shell/palette/commandpalette.h"

#include "app/platform/platformbrightness.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/ui/shell/palette/paletterecipesource.h"
#include "app/ui/shell/palette/shelloverlays.h"
#include "app/ui/shell/shellnavigation.h"
#include "app/utils/diagnostics.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

CommandPalette::CommandPalette(Services services, QObject *parent)
    : QObject(parent)
    , m_overlays(services.overlays)
    , m_router(&services.router)
    , m_settings(services.settings)
    , m_brightness(services.brightness)
    , m_recipes(services.recipes)
{
}

PaletteRecipeSource &CommandPalette::recipes() const
{
    return m_recipes;
}

QString CommandPalette::selectedCookbookId() const
{
    return m_selectedCookbookId;
}

void CommandPalette::setSelectedCookbookId(const QString &cookbookId)
{
    if (cookbookId != m_selectedCookbookId) {
        m_selectedCookbookId = cookbookId;
        Q_EMIT selectedCookbookIdChanged();
    }
}

QString CommandPalette::cookbookId() const
{
    // The fallback applies only to what the signals carry; the property itself still reads empty
    // while nothing is selected.
    return m_selectedCookbookId.isEmpty() ? u"starter"_s : m_selectedCookbookId;
}

void CommandPalette::run(const palette::Action &action)
{
    using enum palette::ActionKind;
    if (action.kind == ToggleShortcutsCheatSheet) {
        m_overlays.toggleShortcutsCheatSheet();
        return;
    }
    // The palette's view may go with the close; nothing below reads it.
    m_overlays.closeCommandPalette();
    switch (action.kind) {
    case GoToDestination:
        // The returned task is dropped: a QCoro task starts at once and runs on without being
        // awaited, so run() returns while the guard may still be waiting.
        goToDestination(action.destination);
        break;
    case Push:
        if (m_router) {
            m_router->push(action.location);
        }
        break;
    case GuardedGo:
        guardedGo(action.location);
        break;
    case NewRecipe:
        Q_EMIT newRecipeRequested(cookbookId());
        break;
    case ImportRecipe:
        Q_EMIT importRecipeRequested(cookbookId());
        break;
    case ScanBarcode:
        Q_EMIT scanBarcodeRequested(cookbookId());
        break;
    case JoinWithLink:
        Q_EMIT joinWithLinkRequested();
        break;
    case PantrySheet:
        Q_EMIT pantrySheetRequested();
        break;
    case ToggleTheme:
        toggleTheme();
        break;
    case ToggleSidebar:
        Q_EMIT sidebarToggleRequested();
        break;
    // Already dealt with before the close; naming the kind here keeps the switch complete without
    // a default, so a compiler can warn when a kind is added.
    case ToggleShortcutsCheatSheet:
        break;
    }
}

void CommandPalette::toggleTheme()
{
    const ThemeMode mode = m_settings.settings().themeMode;
    // System counts as whatever the platform prefers, so the toggle flips what is seen: System on
    // a dark platform stores Light, and from then on the mode is explicit.
    const bool dark = mode == ThemeMode::Dark || (mode == ThemeMode::System && m_brightness.prefersDark());
    try {
        m_settings.setThemeMode(dark ? ThemeMode::Light : ThemeMode::Dark);
    } catch (const std::exception &failure) {
        // The theme stays as it is shown; the palette has nothing to tell beyond the line.
        diag(u"Palette", u"The theme mode could not be stored: "_s + QString::fromUtf8(failure.what()));
    }
}

// The location is taken by value because the coroutine can outlast the action that run() was given
// by reference.
QCoro::Task<> CommandPalette::guardedGo(QString location)
{
    co_await bw::guardedGo(m_router, std::move(location));
}

QCoro::Task<> CommandPalette::goToDestination(ShellDestination destination)
{
    // Unlike the keyboard shortcuts, the palette leaves the narrow layouts' tab as it is.
    co_await bw::goToDestination(m_router, destination);
}

} // namespace bw

#include "moc_commandpalette.cpp"

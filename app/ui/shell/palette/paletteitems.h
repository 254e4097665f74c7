#pragma once

#include "app/ui/shell/shelldestination.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace bw {

class AppLocalizations;

// A recipe as the command palette lists it.
struct PaletteRecipe
{
    QString id;
    QString title;

    friend bool operator==(const PaletteRecipe &, const PaletteRecipe &) = default;
};

} // namespace bw

// The command palette's rows and how a query ranks them, apart from any screen.
namespace bw::palette {

// The groups of rows, in the order their rows are listed.
enum class Section { Recent, GoTo, Actions, Recipes, Search };

// What choosing a row does. Every kind but the sheet's toggle closes the palette first; the toggle
// closes it by itself.
enum class ActionKind {
    // Go to the destination once the unsaved-editor guard agrees.
    GoToDestination,
    // Push the location; a page on top loses nothing, so the guard is not asked.
    Push,
    // Go to the location once the unsaved-editor guard agrees.
    GuardedGo,
    // Open the dialog for the selected cookbook.
    NewRecipe,
    ImportRecipe,
    // The add-recipe sheet, which starts the product barcode scanner at once.
    ScanBarcode,
    JoinWithLink,
    PantrySheet,
    ToggleTheme,
    ToggleSidebar,
    ToggleShortcutsCheatSheet,
};

struct Action
{
    ActionKind kind = ActionKind::Push;
    // Where Push and GuardedGo lead.
    QString location;
    // Where GoToDestination leads.
    ShellDestination destination = ShellDestination::Home;

    friend bool operator==(const Action &, const Action &) = default;
};

struct Item
{
    // The same command or recipe keeps its key from one query to the next.
    QString key;
    // A name in the Material icon set.
    QString icon;
    QString label;
    std::optional<QString> subtitle;
    // Drawn as a key cap, such as "Ctrl+N".
    std::optional<QString> shortcut;
    Section section = Section::Actions;
    // Space-separated search words; empty when the command has none.
    QString keywords;
    Action action;

    friend bool operator==(const Item &, const Item &) = default;
};

inline constexpr qsizetype maxRecentRows = 5;
inline constexpr qsizetype maxRecipeRows = 8;

// How well a text answers a query that is already trimmed and lower-cased: 1 for an empty query, else,
// with the text lower-cased, 100 when they are equal, 70 when the text starts with the query, 50 when
// one of its words (split at runs of white space and hyphens) does, 30 when it contains the query
// anywhere and 0 when it does not.
[[nodiscard]] int score(const QString &text, const QString &query);

// Whether the action reaches something built: a destination or page whose screen is built, a dialog
// whose part is. The palette offers no other.
[[nodiscard]] bool leadsSomewhere(const Action &action);

// The palette's commands in list order: the numbered destinations, settings and help, then the actions;
// only those that the offers pass.
[[nodiscard]] QList<Item> commands(const AppLocalizations &l10n, const std::function<bool(const Action &)> &offers = leadsSomewhere);

// The heading of a section as the catalogue names it (not yet upper-cased).
[[nodiscard]] QString sectionTitle(Section section, const AppLocalizations &l10n);

// The rows for the search field's text.
//
// With nothing typed: the first recently viewed recipes, then every command in list order.
// Otherwise the commands that match, best first (a command counts its label fully, a quarter of its
// subtitle's score and a third of its keywords', rounded down; equal totals keep the list order), the
// best matching recipe titles, and a row that searches all recipes for the text, always last. The
// recipes come before the commands when no command matched, or when even the best command's label
// alone matches only weakly (below a prefix match): then the user was most likely naming a recipe.
[[nodiscard]] QList<Item> results(const QString &fieldText,
    const QList<Item> &commands,
    const QList<PaletteRecipe> &recipes,
    const QList<PaletteRecipe> &recentRecipes,
    const AppLocalizations &l10n);

} // namespace bw::palette

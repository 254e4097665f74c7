/*
 * Builds the palette's rows and ranks them against a query. commands() lays out the destinations
 * and actions in one language, passed through a filter; results() takes that list back together
 * with the recipes and either lists it as it is or scores, sorts and joins the matches. Commands
 * and recipe titles are measured by the same score(), which expects a query that results() has
 * already trimmed and lower-cased.
 */
#include "app/ui/shell/palette/paletteitems.h"

#include "app/l10n/applocalizations.h"
#include "app/router/routepaths.h"
#include "app/router/screenpages.h"
#include "app/ui/shell/shortcuts.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/text/textutils.h"
#include "app/utils/uricomponent.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::palette {

namespace {

// The query's relevance of one command: its label counts fully, its subtitle and keywords in part.
int commandTotal(const Item &command, const QString &query)
{
    // A query found only at the start of the keywords gives 70 / 3 = 23, and one found at the
    // start of a later keyword 50 / 3 = 16, as the keywords are scored as one text. The weakest
    // match, 30, still leaves 7 or 10 after the division, so rounding never hides a match.
    int total = score(command.label, query);
    if (command.subtitle) {
        total += score(*command.subtitle, query) / 4;
    }
    if (!command.keywords.isEmpty()) {
        total += score(command.keywords, query) / 3;
    }
    return total;
}

// The key's prefix keeps a recent row and a search result for the same recipe apart, so the model
// treats them as different rows.
Item recipeRow(const PaletteRecipe &recipe, Section section)
{
    const bool recent = section == Section::Recent;
    return {
        .key = (recent ? u"recent:"_s : u"recipe:"_s) + recipe.id,
        .icon = recent ? u"history"_s : u"restaurant"_s,
        .label = normalizeTitle(recipe.title).title,
        .section = section,
        // The id may hold "/", "?" or "#"; encoded it stays the recipe route's one segment.
        .action = { .kind = ActionKind::Push, .location = routepaths::recipe(recipe.id) },
    };
}

// One line of the actions table. Label and subtitle are pointers to member functions, so the table
// itself holds no translated text until they are called on a catalogue; a null subtitle or an
// empty shortcut key means the row has none. The views point at string literals, which live as
// long as the program.
struct ActionRow
{
    QStringView key;
    QStringView icon;
    QString (AppLocalizations::*label)() const;
    QString (AppLocalizations::*subtitle)() const;
    QStringView shortcutKey;
    QStringView keywords;
    Action action;
};

} // namespace

bool leadsSomewhere(const Action &action)
{
    switch (action.kind) {
    case ActionKind::GoToDestination:
        return isDestinationBuilt(action.destination);
    case ActionKind::Push:
    case ActionKind::GuardedGo:
        return hasBuiltPage(action.location);
    case ActionKind::JoinWithLink:
        return isJoinWithLinkBuilt();
    // This action carries no location of its own, so the scanner's page is asked about directly.
    case ActionKind::ScanBarcode:
        return hasBuiltPage(routepaths::barcodeScanner());
    // Offered unconditionally. The kinds are listed instead of caught by a default, so a compiler
    // can point out a new one that has no decision here.
    case ActionKind::PantrySheet:
    case ActionKind::NewRecipe:
    case ActionKind::ImportRecipe:
    case ActionKind::ToggleTheme:
    case ActionKind::ToggleSidebar:
    case ActionKind::ToggleShortcutsCheatSheet:
        break;
    }
    return true;
}

int score(const QString &text, const QString &query)
{
    if (query.isEmpty()) {
        return 1;
    }
    const QString lowered = text.toLower();
    // Every match below contains the query, so most texts are settled by this one search.
    if (!lowered.contains(query)) {
        return 0;
    }
    // The tests run from strictest to loosest, because an equal text also starts with the query
    // and would otherwise get only 70.
    if (lowered == query) {
        return 100;
    }
    if (lowered.startsWith(query)) {
        return 70;
    }
    static const EcmaRegExp wordBreaks(u"[\\s\\-]+");
    const QStringList words = wordBreaks.split(lowered);
    // For "Stir-Fry Rice" the words are stir, fry and rice: "fry" scores 50, while "ice" falls
    // through to 30. So does "fry rice", because no single word can start with a query that spans
    // a break.
    if (std::any_of(words.cbegin(), words.cend(), [&](const QString &word) { return word.startsWith(query); })) {
        return 50;
    }
    return 30;
}

QList<Item> commands(const AppLocalizations &l10n, const std::function<bool(const Action &)> &offers)
{
    QList<Item> rows;
    QList<ShellDestination> destinations = numberedShellDestinations();
    destinations << ShellDestination::Settings << ShellDestination::Help;
    for (const ShellDestination destination : std::as_const(destinations)) {
        // The filter sees the same action that the row will carry, so it can judge by kind and
        // destination.
        if (!offers({ .kind = ActionKind::GoToDestination, .destination = destination })) {
            continue;
        }
        const ShellDestinationInfo &info = destinationInfo(destination);
        rows.append({
            .key = u"goto:"_s + info.path,
            .icon = info.icon.toString(),
            .label = destinationLabel(destination, l10n),
            .shortcut = info.digitLabel.isEmpty() ? std::nullopt : std::optional(shortcutLabel(l10n, info.digitLabel)),
            .section = Section::GoTo,
            .action = { .kind = ActionKind::GoToDestination, .destination = destination },
        });
    }

    using enum ActionKind;
    using L = AppLocalizations;
    // The order here is the order shown when nothing is typed, and it settles ties between equal
    // scores. Keys must stay unique, as the model matches old and new rows by them. The keywords
    // are fixed literals, so they match the same words whatever the language.
    const QList<ActionRow> actions {
        { u"newRecipe", u"add", &L::shortcutNewRecipe, nullptr, u"N", u"", { .kind = NewRecipe } },
        { u"import", u"download", &L::importRecipe, &L::paletteImportSubtitle, u"", u"url link photo file paste", { .kind = ImportRecipe } },
        { u"scanBarcode",
            u"qr_code_scanner",
            &L::scanBarcode,
            nullptr,
            u"",
            u"barcode product package food ean upc qr camera shopping nutrition",
            { .kind = ScanBarcode } },
        { u"isbn",
            u"qr_code_scanner",
            &L::isbnAddFromBarcode,
            &L::isbnAddFromBarcodeSubtitle,
            u"",
            u"isbn book cookbook barcode scan printed",
            { .kind = Push, .location = u"/cookbooks/add-book"_s } },
        { u"join",
            u"group_add",
            &L::joinLinkMenuLabel,
            &L::joinLinkMenuSubtitle,
            u"",
            u"invite share code join list cookbook family paste",
            { .kind = JoinWithLink } },
        { u"pantryCooking",
            u"kitchen",
            &L::pantryCookTitle,
            &L::pantryCookPaletteSubtitle,
            u"",
            u"pantry cook make have ingredients fridge dinner leftovers",
            { .kind = GuardedGo, .location = u"/pantry-cooking"_s } },
        { u"pantry", u"inventory_2", &L::myPantry, &L::itemsAlwaysOnHand, u"", u"pantry staples basics stock always have", { .kind = PantrySheet } },
        { u"search", u"manage_search", &L::paletteAdvancedSearch, nullptr, u"F", u"find filter ingredient", { .kind = GuardedGo, .location = u"/search"_s } },
        { u"theme", u"brightness_6", &L::paletteToggleTheme, nullptr, u"", u"dark light mode appearance", { .kind = ToggleTheme } },
        { u"appearance", u"palette", &L::paletteAppearance, nullptr, u"", u"theme colors palette", { .kind = Push, .location = u"/settings/appearance"_s } },
        { u"sidebar", u"view_sidebar", &L::shortcutToggleSidebar, nullptr, u"B", u"", { .kind = ToggleSidebar } },
        { u"shortcuts", u"keyboard", &L::shortcutsTitle, nullptr, u"/", u"keys hotkeys", { .kind = ToggleShortcutsCheatSheet } },
        { u"transfer", u"swap_horiz", &L::transferTitle, nullptr, u"", u"move device export", { .kind = Push, .location = u"/transfer"_s } },
        { u"importGuides", u"menu_book", &L::importGuides, nullptr, u"", u"help import", { .kind = GuardedGo, .location = u"/import-guides"_s } },
    };
    for (const ActionRow &action : actions) {
        if (!offers(action.action)) {
            continue;
        }
        rows.append({
            .key = u"action:"_s + action.key,
            .icon = action.icon.toString(),
            .label = (l10n.*action.label)(),
            .subtitle = action.subtitle ? std::optional((l10n.*action.subtitle)()) : std::nullopt,
            .shortcut = action.shortcutKey.isEmpty() ? std::nullopt : std::optional(shortcutLabel(l10n, action.shortcutKey)),
            .section = Section::Actions,
            .keywords = action.keywords.toString(),
            .action = action.action,
        });
    }
    return rows;
}

QString sectionTitle(Section section, const AppLocalizations &l10n)
{
    switch (section) {
    case Section::Recent:
        return l10n.paletteSectionRecent();
    case Section::GoTo:
        return l10n.paletteSectionGoTo();
    case Section::Actions:
        return l10n.paletteSectionActions();
    case Section::Recipes:
        return l10n.paletteSectionRecipes();
    case Section::Search:
        break;
    }
    // The search section ends up here, and so does the path a compiler sees past the switch.
    return l10n.searchTitle();
}

QList<Item> results(const QString &fieldText,
    const QList<Item> &commands,
    const QList<PaletteRecipe> &recipes,
    const QList<PaletteRecipe> &recentRecipes,
    const AppLocalizations &l10n)
{
    // Two forms are kept: the text as typed goes into the search row's label and location, the
    // lower-cased one is for matching.
    const QString text = fieldText.trimmed();
    const QString query = text.toLower();
    QList<Item> rows;

    if (query.isEmpty()) {
        // The minimum keeps first() within the list: 3 recent recipes give 3 rows, 9 give 5.
        for (const PaletteRecipe &recipe : recentRecipes.first(std::min(maxRecentRows, recentRecipes.size()))) {
            rows.append(recipeRow(recipe, Section::Recent));
        }
        rows.append(commands);
        return rows;
    }

    // Pointers into the caller's list spare copying rows that may not match; they hold because
    // that list is not changed before the rows are copied out below.
    QList<std::pair<int, const Item *>> matchedCommands;
    for (const Item &command : commands) {
        if (const int total = commandTotal(command, query); total > 0) {
            matchedCommands.append({ total, &command });
        }
    }
    // Must be a stable sort, or commands with equal totals could swap places and leave the list
    // order.
    std::stable_sort(matchedCommands.begin(), matchedCommands.end(), [](const auto &a, const auto &b) { return a.first > b.first; });

    QList<std::pair<int, const PaletteRecipe *>> matchedRecipes;
    for (const PaletteRecipe &recipe : recipes) {
        if (const int points = score(recipe.title, query); points > 0) {
            matchedRecipes.append({ points, &recipe });
        }
    }
    const qsizetype recipeCount = std::min(maxRecipeRows, matchedRecipes.size());
    // Only the best few need to be in order, which is cheaper than sorting a long list of matches.
    // Recipes with equal points come in no guaranteed order.
    std::partial_sort(
        matchedRecipes.begin(), matchedRecipes.begin() + recipeCount, matchedRecipes.end(), [](const auto &a, const auto &b) { return a.first > b.first; });

    QList<Item> commandRows;
    for (const auto &[total, command] : std::as_const(matchedCommands)) {
        commandRows.append(*command);
    }
    QList<Item> recipeRows;
    for (qsizetype index = 0; index < recipeCount; ++index) {
        recipeRows.append(recipeRow(*matchedRecipes.at(index).second, Section::Recipes));
    }

    // The best command is judged by its label alone, not its total: label 50, subtitle 70 / 4 = 17
    // and keywords 70 / 3 = 23 make 90, yet the recipes still go first. The emptiness test has to
    // come before constFirst(), which needs an element.
    const bool recipesFirst = !recipeRows.isEmpty() && (commandRows.isEmpty() || score(commandRows.constFirst().label, query) < 70);
    rows = recipesFirst ? recipeRows + commandRows : commandRows + recipeRows;
    // Added whatever matched, so typed text always yields at least this row. The text is encoded
    // because a bare "&" or "#", as in "mac & cheese", would otherwise end the q value early.
    rows.append({
        .key = u"search"_s,
        .icon = u"search"_s,
        .label = l10n.paletteSearchAll(text),
        .section = Section::Search,
        .action = { .kind = ActionKind::GuardedGo, .location = u"/search?q="_s + encodeUriComponent(text) },
    });
    return rows;
}

} // namespace bw::palette

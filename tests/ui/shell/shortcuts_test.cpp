/*
 * Pins down the table of shortcuts and the small functions around it: which bindings are offered,
 * when a key press matches one, and how a shortcut is written in labels. The table is compared row
 * by row with a literal copy, so adding, moving or changing a binding means changing the
 * expectation too. Matching is tried with one fixed key against a list of presses, and labels are
 * checked against the English and German catalogues.
 */
#include "app/ui/shell/shortcuts.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(Shortcuts, TheBindingTableInOrder)
{
    using enum ShortcutCommand;
    // One expected binding. The destination is set for the GoToDestination rows and empty for the
    // other commands.
    struct Row
    {
        Qt::Key key;
        QString keyText;
        ShortcutCommand command;
        std::optional<ShellDestination> destination;
    };
    const QList<Row> expected {
        { Qt::Key_K, u"K"_s, OpenCommandPalette, std::nullopt },
        { Qt::Key_Slash, u"/"_s, ToggleShortcutsCheatSheet, std::nullopt },
        { Qt::Key_N, u"N"_s, NewRecipe, std::nullopt },
        { Qt::Key_F, u"F"_s, Search, std::nullopt },
        { Qt::Key_B, u"B"_s, ToggleSidebar, std::nullopt },
        { Qt::Key_Comma, u","_s, GoToDestination, ShellDestination::Settings },
        { Qt::Key_BracketLeft, u"["_s, Back, std::nullopt },
        { Qt::Key_1, u"1"_s, GoToDestination, ShellDestination::Home },
        { Qt::Key_2, u"2"_s, GoToDestination, ShellDestination::AllRecipes },
        { Qt::Key_3, u"3"_s, GoToDestination, ShellDestination::Favorites },
        { Qt::Key_4, u"4"_s, GoToDestination, ShellDestination::Cookbooks },
        { Qt::Key_5, u"5"_s, GoToDestination, ShellDestination::Planner },
        { Qt::Key_6, u"6"_s, GoToDestination, ShellDestination::Shopping },
        { Qt::Key_7, u"7"_s, GoToDestination, ShellDestination::Community },
    };
    const QList<ShortcutBinding> bindings = shortcutBindings();
    // A fatal check, because the loop uses one index for both lists and would read past the end of
    // the expected one if the table had grown.
    ASSERT_EQ(bindings.size(), expected.size());
    for (qsizetype index = 0; index < bindings.size(); ++index) {
        // Adds the key's text to a failure message, which would otherwise not tell which row
        // differs.
        SCOPED_TRACE(expected.at(index).keyText.toStdString());
        EXPECT_EQ(bindings.at(index).key, expected.at(index).key);
        EXPECT_EQ(bindings.at(index).keyText, expected.at(index).keyText);
        EXPECT_EQ(bindings.at(index).command, expected.at(index).command);
        EXPECT_EQ(bindings.at(index).destination, expected.at(index).destination);
    }
}

// The keys of screens not built yet are no bindings that anything carries out or lists; Ctrl+7 was one
// until the community feed was built.
TEST(Shortcuts, OnlyBindingsToBuiltScreensAreOffered)
{
    QStringList offered;
    for (const ShortcutBinding &binding : offeredShortcutBindings()) {
        offered.append(binding.keyText.toString());
    }
    // These are the same fourteen keys in the same order as in the full table, so at present
    // nothing is filtered out. A binding whose screen is not built would be missing here while
    // keeping its row in the table above.
    EXPECT_EQ(offered, (QStringList { u"K"_s, u"/"_s, u"N"_s, u"F"_s, u"B"_s, u","_s, u"["_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s }));
    // The bindings are put together by hand, so the answer has to come from their contents and not
    // from their being elements of the table.
    EXPECT_TRUE(isBindingOffered({ Qt::Key_1, u"1", ShortcutCommand::GoToDestination, ShellDestination::Home }));
    EXPECT_TRUE(isBindingOffered({ Qt::Key_Comma, u",", ShortcutCommand::GoToDestination, ShellDestination::Settings }));
    EXPECT_TRUE(isBindingOffered({ Qt::Key_7, u"7", ShortcutCommand::GoToDestination, ShellDestination::Community }));
    EXPECT_TRUE(isBindingOffered({ Qt::Key_2, u"2", ShortcutCommand::GoToDestination, ShellDestination::AllRecipes }));
}

// One key press and whether it should trigger the shortcut; the name is printed when the case
// fails.
struct PressCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool fires;
};

// Empty, as it just carries the parameter type for the cases below.
class PrimaryShortcut : public testing::TestWithParam<PressCase>
{
};

TEST_P(PrimaryShortcut, NeedsCtrlAloneOnTheMainKeyboard)
{
    // The binding's key stays Key_1 throughout, while the pressed key and the modifiers come from
    // the case.
    EXPECT_EQ(isPrimaryShortcut(Qt::Key_1, GetParam().key, GetParam().modifiers), GetParam().fires) << GetParam().name;
}

// The modifiers have to be exactly Ctrl. Testing only that the Ctrl bit is set would let
// Ctrl+Shift+1 through, and also the keypad's 1, which has the same key code and differs by
// KeypadModifier alone.
INSTANTIATE_TEST_SUITE_P(Cases,
    PrimaryShortcut,
    testing::Values(PressCase { "Ctrl+1", Qt::Key_1, Qt::ControlModifier, true },
        PressCase { "1 alone", Qt::Key_1, Qt::NoModifier, false },
        PressCase { "Ctrl+2", Qt::Key_2, Qt::ControlModifier, false },
        PressCase { "Ctrl+Shift+1", Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier, false },
        PressCase { "Ctrl+Alt+1", Qt::Key_1, Qt::ControlModifier | Qt::AltModifier, false },
        PressCase { "Ctrl+Meta+1", Qt::Key_1, Qt::ControlModifier | Qt::MetaModifier, false },
        PressCase { "Meta+1", Qt::Key_1, Qt::MetaModifier, false },
        PressCase { "Ctrl+keypad 1", Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier, false }));

TEST(Shortcuts, LabelsUseTheCataloguesKeyNames)
{
    const auto english = lookupAppLocalizations(u"en");
    const auto german = lookupAppLocalizations(u"de");
    EXPECT_EQ(shortcutLabel(*english, u"K"), u"Ctrl+K"_s);
    // The third argument puts the Shift name between Ctrl and the key; it is translated as well,
    // as "Umschalt" in German.
    EXPECT_EQ(shortcutLabel(*english, u"K", true), u"Ctrl+Shift+K"_s);
    EXPECT_EQ(shortcutLabel(*german, u"K"), u"Strg+K"_s);
    EXPECT_EQ(shortcutLabel(*german, u",", true), u"Strg+Umschalt+,"_s);
}

TEST(Shortcuts, WithShortcutAppendsAfterThreeSpaces)
{
    EXPECT_EQ(withShortcut(u"Search"_s, u"Ctrl+F"_s), u"Search   Ctrl+F"_s);
    // Without a shortcut the text comes back unchanged, with no trailing spaces.
    EXPECT_EQ(withShortcut(u"Search"_s, std::nullopt), u"Search"_s);
}

} // namespace
} // namespace bw

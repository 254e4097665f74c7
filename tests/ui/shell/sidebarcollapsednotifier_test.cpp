/*
 * Checks that the sidebar's collapsed state is read from the preferences at construction, written
 * back on change, and kept in memory when the store fails. Real files serve for the restart, a
 * store in memory for the signal and type checks, and a throwing store for the failures.
 */
#include "app/platform/filepreferences.h"
#include "app/ui/shell/sidebarcollapsednotifier.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(SidebarCollapsedNotifier, TheChoiceSurvivesARestart)
{
    const test::TestFolders folders;
    {
        // The scope destroys the first store and notifier before the second pair opens the same
        // folders, so the state seen afterwards must have come from the files.
        FilePreferences preferences(folders.folders());
        SidebarCollapsedNotifier sidebar(preferences);
        EXPECT_FALSE(sidebar.isCollapsed());
        // Merely reading the default must not write it.
        EXPECT_FALSE(preferences.contains(u"desktop_sidebar_collapsed"_s));
        sidebar.toggle();
        EXPECT_TRUE(sidebar.isCollapsed());
    }
    FilePreferences preferences(folders.folders());
    EXPECT_EQ(preferences.boolean(u"desktop_sidebar_collapsed"_s), true);
    SidebarCollapsedNotifier restarted(preferences);
    EXPECT_TRUE(restarted.isCollapsed());

    restarted.toggle();
    EXPECT_FALSE(restarted.isCollapsed());
    EXPECT_EQ(preferences.boolean(u"desktop_sidebar_collapsed"_s), false);
}

TEST(SidebarCollapsedNotifier, ReportsOnlyChanges)
{
    MemoryPreferences preferences;
    SidebarCollapsedNotifier sidebar(preferences);
    QSignalSpy changed(&sidebar, &SidebarCollapsedNotifier::collapsedChanged);
    // An unstored state counts as expanded, so setting false changes nothing and stays silent.
    sidebar.set(false);
    EXPECT_EQ(changed.size(), 0);
    sidebar.set(true);
    sidebar.set(true);
    EXPECT_EQ(changed.size(), 1);
}

TEST(SidebarCollapsedNotifier, AStoredValueOfAnotherTypeIsIgnored)
{
    MemoryPreferences preferences;
    // The text "true" is not converted to a boolean; the notifier falls back to expanded.
    preferences.setString(u"desktop_sidebar_collapsed"_s, u"true"_s);
    EXPECT_FALSE(SidebarCollapsedNotifier(preferences).isCollapsed());
}

// A store whose every read and write fails.
class BrokenPreferences final : public Preferences
{
public:
    [[nodiscard]] std::optional<PreferenceValue> value(const QString &) const override
    {
        throw std::runtime_error("unreadable");
    }
    [[nodiscard]] QStringList keys() const override
    {
        // Listing, removing and clearing do nothing here; the exceptions come from value and
        // store.
        return {};
    }
    void remove(const QString &) override
    {
    }
    void clear() override
    {
    }

private:
    void store(const QString &, PreferenceValue) override
    {
        throw std::runtime_error("unwritable");
    }
};

TEST(SidebarCollapsedNotifier, AFailingStoreKeepsWhatIsShown)
{
    BrokenPreferences preferences;
    SidebarCollapsedNotifier sidebar(preferences);
    // The failed read in the constructor must be caught and leave the sidebar expanded.
    EXPECT_FALSE(sidebar.isCollapsed());
    sidebar.toggle();
    // The write threw, yet the new state holds for the running session.
    EXPECT_TRUE(sidebar.isCollapsed());
}

} // namespace
} // namespace bw

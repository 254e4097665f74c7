#include "app/l10n/catalogue.h"
#include "app/platform/platformbrightness.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/theme/customthemecolors.h"
#include "app/ui/screens/settings/settingsscreenmodel.h"
#include "app/ui/screens/settings/theme/customthemeeditormodel.h"
#include "tests/platform/mockportal.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusInterface>
#include <QDBusReply>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The editor over the program's own reader of the desktop's colour scheme, against a portal that
// python-dbusmock plays on a session bus of the test's own.
class CustomThemePortalTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString reason = test::MockPortal::unavailableReason(); !reason.isEmpty()) {
            GTEST_SKIP() << reason.toStdString();
        }
        QCoreApplication::processEvents();
    }

    [[nodiscard]] bool startPortal(int scheme)
    {
        return portal.start(QStringLiteral(BRINDLEWICK_THEME_PORTAL_FIXTURES "/settings_portal.py"), u"{\"scheme\": %1}"_s.arg(scheme));
    }

    // Switches the desktop, as the user does in its settings.
    void switchDesktop(uint scheme)
    {
        QDBusInterface mock(test::MockPortal::service, u"/org/freedesktop/portal/desktop"_s, u"org.brindlewick.MockSettings"_s);
        const QDBusReply<void> reply = mock.call(u"SetColorScheme"_s, scheme);
        ASSERT_TRUE(reply.isValid()) << reply.error().message().toStdString();
    }

    test::MockPortal portal;
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    Catalogue catalogue { u"en"_s };
    Router router;
    SettingsScreenServices services { { .settings = settings, .catalogue = catalogue, .router = router } };
};

TEST_F(CustomThemePortalTest, TheDesktopsSwitchWhileOpenSwapsTheTabs)
{
    ASSERT_TRUE(startPortal(1));
    PortalPlatformBrightness brightness;
    ASSERT_TRUE(QTest::qWaitFor([&] { return brightness.prefersDark(); }, 10000));

    CustomThemeEditorModel editor;
    editor.setBrightness(&brightness);
    editor.setServices(&services);
    EXPECT_TRUE(editor.firstTabDark());
    EXPECT_EQ(editor.firstTabTitle(), u"Dark"_s);

    QSignalSpy turns(&editor, &CustomThemeEditorModel::orientationChanged);
    switchDesktop(2);
    // The change may come in while the call waits for its answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns.size() == 1; }, 10000));
    EXPECT_FALSE(editor.firstTabDark());
    EXPECT_EQ(editor.firstTabTitle(), u"Light"_s);
    EXPECT_EQ(editor.linkedOverlayText(), u"Colors are auto-generated from your light theme"_s);

    // The link now derives the dark tab from the light one.
    editor.chooseColor(false, CustomThemeEditorModel::ColorRole::Primary, QColor(0xFF, 0, 0));
    EXPECT_EQ(editor.darkColors().primary, 0xFFFF6666);

    switchDesktop(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns.size() == 2; }, 10000));
    EXPECT_TRUE(editor.firstTabDark());
    editor.chooseColor(true, CustomThemeEditorModel::ColorRole::Primary, QColor(0xA3, 0x94, 0xCB));
    EXPECT_EQ(editor.lightColors().primary, 0xFF4A3976);
}

} // namespace
} // namespace bw

/*
 * Exercises the editor of the custom theme's light and dark colours, from opening it to what a
 * save leaves in the preferences, and the preview colours computed from a palette. The editor
 * holds a working copy: picks, presets and the link stay in it until a save passes them through
 * the settings notifier into the preferences. The system's brightness decides which tab comes
 * first, and while the tabs are linked a change on the first rederives the second. Settings and
 * preferences belong to the fixture and outlive an editor, so a test can close one and open
 * another over the same stored state.
 */
#include "app/ui/screens/settings/theme/customthemeeditormodel.h"

#include "app/l10n/catalogue.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/theme/appcolortheme.h"
#include "app/theme/customthemecolors.h"
#include "app/theme/qtcolor.h"
#include "app/ui/screens/settings/settingsscreenmodel.h"
#include "tests/support/platform/fakeplatformbrightness.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using Role = CustomThemeEditorModel::ColorRole;

// Joins background, primary and accent in this order and without their alpha, so that 0xFFF5F5F5
// reads #F5F5F5 and one expectation covers a whole set.
QString hex(const SeedColors &colors)
{
    return CustomThemeEditorModel::colorCode(toQColor(colors.background)) + u' ' + CustomThemeEditorModel::colorCode(toQColor(colors.primary)) + u' '
        + CustomThemeEditorModel::colorCode(toQColor(colors.accent));
}

class CustomThemeEditorTest : public testing::Test
{
protected:
    // The notifier has therefore loaded from empty preferences before a test body starts. A test
    // that writes keys straight into the preferences and wants them read needs a new notifier.
    CustomThemeEditorTest()
    {
        // The stored settings come in once the event loop runs.
        QCoreApplication::processEvents();
    }

    // Replaces the editor of an earlier call and destroys it, so a reference returned before must
    // not be used afterwards.
    CustomThemeEditorModel &open()
    {
        model = std::make_unique<CustomThemeEditorModel>();
        model->setBrightness(&brightness);
        model->setServices(&services);
        return *model;
    }

    // A key that was never written gives nullopt, which lets a test tell a missing colour from a
    // stored one.
    [[nodiscard]] std::optional<qint64> stored(const QString &key) const
    {
        return preferences.integer(key);
    }

    // The order of declaration matters: the settings are built on the preferences and the services
    // on the settings, the catalogue and the router. The model stands last, so it is destroyed
    // first, while everything it was given still exists.
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    Catalogue catalogue { u"en"_s };
    Router router;
    SettingsScreenServices services { { .settings = settings, .catalogue = catalogue, .router = router } };
    FakePlatformBrightness brightness;
    std::unique_ptr<CustomThemeEditorModel> model;
};

TEST_F(CustomThemeEditorTest, OpensWithTheDefaultsAndTheirDarkDerivationLinked)
{
    CustomThemeEditorModel &editor = open();
    EXPECT_EQ(hex(editor.lightColors()), u"#F5F5F5 #6750A4 #7D5260"_s);
    EXPECT_EQ(hex(editor.darkColors()), u"#1F1F1F #A394CB #B7919E"_s);
    EXPECT_TRUE(editor.secondaryLinked());
    // The first tab is the source of the derivation, so the link shows on the second tab only.
    EXPECT_FALSE(editor.tabIsLinked(0));
    EXPECT_TRUE(editor.tabIsLinked(1));
    EXPECT_EQ(editor.firstTabTitle(), u"Light"_s);
    EXPECT_EQ(editor.secondTabTitle(), u"Dark"_s);
    EXPECT_EQ(editor.linkedOverlayText(), u"Colors are auto-generated from your light theme"_s);
    EXPECT_EQ(editor.linkButtonText(), u"Link to light"_s);
    EXPECT_EQ(CustomThemeEditorModel::colorCode(editor.lightPrimary()), u"#6750A4"_s);
}

TEST_F(CustomThemeEditorTest, OpensWithStoredColoursAndDerivesOnlyTheMissingDarkOnes)
{
    settings.setCustomColors({ .background = 0xFFFFFFFF, .primary = 0xFF0000FF, .accent = 0xFF00FF00 });
    settings.setCustomDarkLinked(true);
    // An earlier unlinked save left two dark colours.
    preferences.setInteger(u"custom_theme_dark_bg"_s, qint64(0xFF101010));
    preferences.setInteger(u"custom_theme_dark_primary"_s, qint64(0xFF8080FF));
    QCoreApplication::processEvents();
    // A second notifier over the same preferences reads the keys afresh, as a new start of the
    // program would. Its values arrive with the event loop, so the events are processed before the
    // editor is built.
    SettingsNotifier reloaded(preferences);
    QCoreApplication::processEvents();
    SettingsScreenServices reloadedServices { { .settings = reloaded, .catalogue = catalogue, .router = router } };
    CustomThemeEditorModel editor;
    editor.setServices(&reloadedServices);
    EXPECT_EQ(hex(editor.lightColors()), u"#FFFFFF #0000FF #00FF00"_s);
    // Shown under the cover as read, no derivation over them until the first change.
    EXPECT_EQ(editor.darkColors().background, 0xFF101010);
    EXPECT_EQ(editor.darkColors().primary, 0xFF8080FF);
    // No dark accent was stored, so this one alone comes from the light accent.
    EXPECT_EQ(editor.darkColors().accent, autoDarkAccent(0xFF00FF00));
    editor.unlink();
    // Unlinking only lifts the cover. Had it derived the colours, the background would come from
    // the stored white instead of staying 0xFF101010.
    EXPECT_EQ(editor.darkColors().background, 0xFF101010);
}

TEST_F(CustomThemeEditorTest, APickedColourRederivesTheLinkedTabOfTheSystemsOtherBrightness)
{
    CustomThemeEditorModel &editor = open();
    QSignalSpy changes(&editor, &CustomThemeEditorModel::colorsChanged);
    // The first argument names the tab by its brightness, true for dark, and not by its position,
    // so it keeps its meaning when the tabs swap.
    editor.chooseColor(false, Role::Primary, QColor(0xFF, 0, 0));
    EXPECT_EQ(editor.darkColors().primary, 0xFFFF6666);
    // The pick changes the light set and the derived dark one, yet the change is announced once.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(editor.darkPreview(), ThemePreviewColors::of(ThemePalette::deriveFrom(editor.darkColors(), Brightness::Dark), Brightness::Dark));

    // A dark desktop: the dark tab comes first and the light one is derived from it.
    brightness.setPrefersDark(true);
    EXPECT_TRUE(editor.firstTabDark());
    EXPECT_TRUE(editor.tabIsDark(0));
    EXPECT_EQ(editor.firstTabTitle(), u"Dark"_s);
    EXPECT_EQ(editor.linkedOverlayText(), u"Colors are auto-generated from your dark theme"_s);
    const SeedColors lightBefore = editor.lightColors();
    editor.chooseColor(true, Role::Primary, QColor(0xA3, 0x94, 0xCB));
    // The two derivations are not inverses. The default light primary 0xFF6750A4 gave the dark
    // 0xFFA394CB, but picking that same dark value leads back to 0xFF4A3976.
    EXPECT_EQ(editor.lightColors().primary, 0xFF4A3976);
    // The whole light set is derived again, its background included, although only the primary was
    // picked.
    EXPECT_EQ(editor.lightColors().background, autoLightBackground(editor.darkColors().background));
    EXPECT_NE(editor.lightColors(), lightBefore);
}

TEST_F(CustomThemeEditorTest, TheDesktopsSwitchSwapsTheTabsAtOnce)
{
    CustomThemeEditorModel &editor = open();
    QSignalSpy turns(&editor, &CustomThemeEditorModel::orientationChanged);
    QSignalSpy texts(&editor, &CustomThemeEditorModel::textsChanged);
    brightness.setPrefersDark(true);
    EXPECT_EQ(turns.size(), 1);
    // The overlay and the link button name the leading theme, so the texts have to be announced
    // along with the swap.
    EXPECT_EQ(texts.size(), 1);
    EXPECT_FALSE(editor.tabIsDark(1));
    // The link now covers the light tab; no colour changed.
    EXPECT_TRUE(editor.tabIsLinked(1));
    EXPECT_EQ(hex(editor.lightColors()), u"#F5F5F5 #6750A4 #7D5260"_s);
}

TEST_F(CustomThemeEditorTest, UnlinkKeepsEveryColourAndLinkingAgainDropsTheSecondTabsEdits)
{
    CustomThemeEditorModel &editor = open();
    editor.chooseColor(false, Role::Background, QColor(0xFF, 0xEE, 0xDD));
    const SeedColors light = editor.lightColors();
    const SeedColors dark = editor.darkColors();
    editor.unlink();
    EXPECT_FALSE(editor.secondaryLinked());
    EXPECT_EQ(editor.lightColors(), light);
    EXPECT_EQ(editor.darkColors(), dark);

    editor.chooseColor(true, Role::Accent, QColor(0x12, 0x34, 0x56));
    editor.chooseColor(false, Role::Primary, QColor(0x20, 0x40, 0x60));
    // Unlinked: the dark tab keeps its own accent and its primary.
    EXPECT_EQ(editor.darkColors().accent, 0xFF123456);
    // The light primary changed while the tabs were unlinked, so the dark one still has the value
    // derived before unlinking.
    EXPECT_EQ(editor.darkColors().primary, dark.primary);

    editor.link();
    // Linking derives all three dark colours at once, so the accent 0xFF123456 picked above is
    // lost.
    EXPECT_EQ(editor.darkColors(), autoDarkColors(editor.lightColors()));
}

TEST_F(CustomThemeEditorTest, LinkOnTheFirstTabWhileLinkedRederivesAndChangesNothingElse)
{
    // This stores dark colours but leaves the linked flag on, its default. The editor then opens
    // linked with a dark set that does not match its derivation, the state in which linking again
    // has a visible effect.
    settings.setCustomDarkColors({ .background = 0xFF000000, .primary = 0xFF111111, .accent = 0xFF222222 });
    CustomThemeEditorModel &editor = open();
    EXPECT_EQ(editor.darkColors().primary, 0xFF111111);
    editor.link();
    EXPECT_TRUE(editor.secondaryLinked());
    EXPECT_EQ(hex(editor.lightColors()), u"#F5F5F5 #6750A4 #7D5260"_s);
    EXPECT_EQ(hex(editor.darkColors()), u"#1F1F1F #A394CB #B7919E"_s);
}

// One combination of system brightness, link and tab. The test works out from the three whether
// the tab is the source of the link, covered by it, or independent.
struct PresetCase
{
    bool systemDark;
    bool unlinked;
    // The tab the preset is loaded on.
    bool darkTab;
};

class CustomThemePresets : public CustomThemeEditorTest, public testing::WithParamInterface<PresetCase>
{
};

TEST_P(CustomThemePresets, TakeThePaletteOfTheTabsBrightness)
{
    const PresetCase &c = GetParam();
    // Set before the editor opens, so that it starts with the tabs in this order instead of
    // swapping them later.
    brightness.setPrefersDark(c.systemDark);
    CustomThemeEditorModel &editor = open();
    if (c.unlinked) {
        editor.unlink();
    }
    // Taken after unlinking and before the preset, so a later difference can only come from
    // loading it.
    const SeedColors otherBefore = c.darkTab ? editor.lightColors() : editor.darkColors();
    editor.loadPreset(u"forest"_s, c.darkTab);
    const ThemePalette &palette = colorThemePalette(AppColorTheme::Forest, c.darkTab ? Brightness::Dark : Brightness::Light);
    const SeedColors loaded = c.darkTab ? editor.darkColors() : editor.lightColors();
    const SeedColors other = c.darkTab ? editor.lightColors() : editor.darkColors();
    // The tab of the system's own brightness comes first. A dark tab on a light system gives true
    // == false, so it is the second one.
    const bool loadedOnFirst = c.darkTab == c.systemDark;
    if (!loadedOnFirst && !c.unlinked) {
        // A preset on the covered tab is rederived from the first at once.
        EXPECT_EQ(loaded, c.darkTab ? autoDarkColors(other) : autoLightColors(other));
        return;
    }
    EXPECT_EQ(loaded, (SeedColors { .background = palette.background, .primary = palette.primary, .accent = palette.accent }));
    if (c.unlinked) {
        EXPECT_EQ(other, otherBefore);
    } else {
        // Linked and loaded on the first tab, the preset also reaches the other tab, as the
        // derivation of its three colours and not as the preset's own palette for that brightness.
        EXPECT_EQ(other, c.darkTab ? autoLightColors(loaded) : autoDarkColors(loaded));
    }
}

// The first and third cases load on the source tab of a linked pair, the second and fourth on the
// second tab of an unlinked pair, and the fifth on the covered tab, where the early return
// applies.
INSTANTIATE_TEST_SUITE_P(CustomThemeEditor,
    CustomThemePresets,
    testing::Values(PresetCase { .systemDark = false, .unlinked = false, .darkTab = false },
        PresetCase { .systemDark = false, .unlinked = true, .darkTab = true },
        PresetCase { .systemDark = true, .unlinked = false, .darkTab = true },
        PresetCase { .systemDark = true, .unlinked = true, .darkTab = false },
        PresetCase { .systemDark = false, .unlinked = false, .darkTab = true }));

TEST_F(CustomThemeEditorTest, ElevenPresetsInDeclarationOrderWithUntranslatedLabels)
{
    const QVariantList presets = CustomThemeEditorModel::presets();
    ASSERT_EQ(presets.size(), 11);
    EXPECT_EQ(presets.first().toMap().value(u"key"_s), u"brindlewick"_s);
    EXPECT_EQ(presets.first().toMap().value(u"label"_s), u"✨ Brindlewick"_s);
    EXPECT_EQ(presets.at(1).toMap().value(u"label"_s), u"🌿 Forest"_s);
    EXPECT_EQ(presets.last().toMap().value(u"key"_s), u"matcha"_s);
    EXPECT_EQ(presets.at(1).toMap().value(u"banner"_s), u"qrc:/assets/images/themes/theme_forest.png"_s);
    CustomThemeEditorModel &editor = open();
    const SeedColors before = editor.lightColors();
    // The key custom is a theme that can be stored but not a preset, and the key after it is
    // unknown; both are ignored and leave the colours as they were.
    editor.loadPreset(u"custom"_s, false);
    editor.loadPreset(u"nothing"_s, false);
    EXPECT_EQ(editor.lightColors(), before);
}

TEST_F(CustomThemeEditorTest, SavedLinkedStoresTheLightColoursAndTheFlagButNoDarkKey)
{
    // Written past the settings once they have loaded, as a leftover that a linked save must
    // neither overwrite nor remove.
    preferences.setInteger(u"custom_theme_dark_bg"_s, qint64(0xFF010203));
    CustomThemeEditorModel &editor = open();
    QSignalSpy saved(&editor, &CustomThemeEditorModel::saved);
    editor.chooseColor(false, Role::Primary, QColor(0xFF, 0, 0));
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(saved.size(), 1);
    // Only the primary was picked, yet all three light colours are written, the untouched defaults
    // among them.
    EXPECT_EQ(stored(u"custom_theme_bg"_s), qint64(0xFFF5F5F5));
    EXPECT_EQ(stored(u"custom_theme_primary"_s), qint64(0xFFFF0000));
    EXPECT_EQ(stored(u"custom_theme_accent"_s), qint64(0xFF7D5260));
    EXPECT_EQ(preferences.string(u"app_theme"_s), u"custom"_s);
    EXPECT_EQ(preferences.boolean(u"custom_theme_dark_linked"_s), true);
    // The earlier dark colour stays stored and unused.
    EXPECT_EQ(stored(u"custom_theme_dark_bg"_s), qint64(0xFF010203));
    EXPECT_EQ(stored(u"custom_theme_dark_primary"_s), std::nullopt);
    // With the link on, the palette in use takes its dark side from the light colours just saved.
    EXPECT_EQ(customThemePalettes(settings.settings())->dark.primary, ThemePalette::deriveFrom(autoDarkColors(editor.lightColors()), Brightness::Dark).primary);
}

TEST_F(CustomThemeEditorTest, SavedUnlinkedAlsoStoresTheDarkColoursTheRunningPaletteUses)
{
    CustomThemeEditorModel &editor = open();
    editor.unlink();
    editor.chooseColor(true, Role::Background, QColor(0x10, 0x18, 0x20));
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(preferences.boolean(u"custom_theme_dark_linked"_s), false);
    EXPECT_EQ(stored(u"custom_theme_dark_bg"_s), qint64(0xFF101820));
    // Only the dark background was picked. The primary and the accent are the values derived
    // before unlinking, now stored as colours of their own.
    EXPECT_EQ(stored(u"custom_theme_dark_primary"_s), qint64(0xFFA394CB));
    EXPECT_EQ(stored(u"custom_theme_dark_accent"_s), qint64(0xFFB7919E));
    EXPECT_EQ(customThemePalettes(settings.settings())->dark, ThemePalette::deriveFrom(editor.darkColors(), Brightness::Dark));
}

TEST_F(CustomThemeEditorTest, TheThreeWritesLandInOrderEachOnTheLast)
{
    CustomThemeEditorModel &editor = open();
    editor.unlink();
    editor.chooseColor(true, Role::Primary, QColor(0x80, 0xC0, 0xFF));
    QList<AppSettings> published;
    // Keeps a copy of the whole settings at each signal, so that the states between the writes can
    // be looked at after the save. With the editor as context the connection ends when the editor
    // does.
    QObject::connect(&settings, &SettingsNotifier::settingsChanged, &editor, [&] { published.append(settings.settings()); });
    ASSERT_TRUE(editor.save());
    ASSERT_EQ(published.size(), 3);
    // The light colours choose the custom theme first; the link and the dark colours follow, each
    // published over the one before.
    EXPECT_EQ(published.at(0).appTheme, AppColorTheme::Custom);
    // Only the light colours have landed here, so the link still has its default and no dark
    // colour is set.
    EXPECT_TRUE(published.at(0).customDarkLinked);
    EXPECT_EQ(published.at(0).customDarkPrimaryColor, std::nullopt);
    EXPECT_FALSE(published.at(1).customDarkLinked);
    // The second write keeps the light colours of the first. Had it started from settings read
    // before the save, they would be missing here.
    EXPECT_EQ(published.at(1).customPrimaryColor, std::optional<Argb>(0xFF6750A4));
    EXPECT_EQ(published.at(2).customDarkPrimaryColor, std::optional<Argb>(0xFF80C0FF));
    EXPECT_FALSE(published.at(2).customDarkLinked);
    EXPECT_EQ(published.at(2).appTheme, AppColorTheme::Custom);
}

TEST_F(CustomThemeEditorTest, LeavingWithoutSavingStoresNothingAndReopeningShowsTheStoredColours)
{
    CustomThemeEditorModel &editor = open();
    editor.chooseColor(false, Role::Accent, QColor(0, 0, 0xFF));
    editor.unlink();
    model.reset();
    // No key at all: neither opening, picking, unlinking nor destroying the editor writes
    // anything, not even a default.
    EXPECT_TRUE(preferences.keys().isEmpty());
    const CustomThemeEditorModel &again = open();
    EXPECT_EQ(hex(again.lightColors()), u"#F5F5F5 #6750A4 #7D5260"_s);
    EXPECT_TRUE(again.secondaryLinked());
}

TEST_F(CustomThemeEditorTest, ARefusedWriteReportsAndDoesNotClose)
{
    CustomThemeEditorModel &editor = open();
    QSignalSpy saved(&editor, &CustomThemeEditorModel::saved);
    QSignalSpy failed(&editor, &CustomThemeEditorModel::saveFailed);
    preferences.setRefusingSingleWrites(true);
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(saved.size(), 0);
    ASSERT_EQ(failed.size(), 1);
    // Only the fixed beginning of the message is compared; what follows it is left open.
    EXPECT_TRUE(failed.first().first().toString().startsWith(u"Something went wrong: "_s));
    EXPECT_EQ(stored(u"custom_theme_bg"_s), std::nullopt);
    EXPECT_EQ(preferences.boolean(u"custom_theme_dark_linked"_s), std::nullopt);
    // The working copy is still there for the next try.
    preferences.setRefusingSingleWrites(false);
    // The same editor saves again without being reopened, so the refused attempt has not spoiled
    // its state.
    EXPECT_TRUE(editor.save());
    EXPECT_EQ(saved.size(), 1);
}

TEST(ThemePreviewColors, TheBrightnessChangesOnlyTheShadow)
{
    const ThemePalette palette = ThemePalette::deriveFrom(defaultCustomColors, Brightness::Light);
    ThemePreviewColors dark = ThemePreviewColors::of(palette, Brightness::Dark);
    const ThemePreviewColors light = ThemePreviewColors::of(palette, Brightness::Light);
    EXPECT_DOUBLE_EQ(dark.shadowOpacity, 0.4);
    EXPECT_DOUBLE_EQ(light.shadowOpacity, 0.1);
    // Levels the two fields that follow the brightness. The comparison of the whole then proves
    // that no other field differs.
    dark.dark = false;
    dark.shadowOpacity = light.shadowOpacity;
    EXPECT_EQ(dark, light);
}

struct PlusCase
{
    Argb accent;
    QColor expected;
};

class PreviewPlusIcon : public testing::TestWithParam<PlusCase>
{
};

TEST_P(PreviewPlusIcon, IsBlackOnALightAccent)
{
    ThemePalette palette = ThemePalette::deriveFrom(defaultCustomColors, Brightness::Light);
    // The accent is replaced after the derivation, so the rest of the palette is the same in each
    // case and only the accent can decide the icon's colour.
    palette.accent = GetParam().accent;
    // The neighbouring greys pin the limit: the relative luminance is about 0.503 for #BCBCBC,
    // which gives black, and about 0.497 for #BBBBBB, which gives white.
    EXPECT_EQ(ThemePreviewColors::of(palette, Brightness::Light).plusIcon, GetParam().expected);
}

// #BCBCBC lies just above a relative luminance of 0.5, #BBBBBB just below.
INSTANTIATE_TEST_SUITE_P(ThemePreviewColors,
    PreviewPlusIcon,
    testing::Values(PlusCase { 0xFFFFFF00, QColor(Qt::black) },
        PlusCase { 0xFFBCBCBC, QColor(Qt::black) },
        PlusCase { 0xFFBBBBBB, QColor(Qt::white) },
        PlusCase { 0xFF7D5260, QColor(Qt::white) }));

TEST(ThemePreviewColors, TheSpicyChipIsTheAccentMostlyTowardTheBackground)
{
    // The two colours set below are all this value needs. With a black accent on white each
    // channel shows the background's share directly; swapped weights would give 76.5 instead of
    // 178.5.
    ThemePalette palette;
    palette.background = 0xFFFFFFFF;
    palette.accent = 0xFF000000;
    // 70 % of the way from black to white: 178.5, rounded half up.
    EXPECT_EQ(ThemePreviewColors::of(palette, Brightness::Light).spicyFill, QColor(179, 179, 179));
}

} // namespace
} // namespace bw

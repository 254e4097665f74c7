/*
 * Drives the settings page's model against memory-backed preferences, a catalogue, a router and a
 * scripted sign-in, and checks the row and avatar helpers on their own. A fixture owns those
 * collaborators, and open() builds the services and then the model on top of them. Tests then act
 * through the model, the settings notifier, the catalogue or the sign-in, and read the result back
 * from the rows, the pane, the stored values or the router's location. Changes of setting,
 * language or sign-in made after open() are expected to reach the model that is already open.
 */
#include "app/ui/screens/settings/settingsscreenmodel.h"
#include "app/utils/buildsettings.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/ui/screens/settings/settingsrows.h"
#include "app/ui/widgets/sharing/accountavatar.h"
#include "tests/support/account/accountfakes.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

namespace rows = settingsrows;

// Holds what the model depends on, but not yet a model: until open() has run, model and services
// are null and listed() must not be called. Tests can therefore change the language or the sign-in
// before the page exists.
class SettingsScreenModelTest : public testing::Test
{
protected:
    SettingsScreenModelTest()
    {
        // The stored settings come in once the event loop runs.
        QCoreApplication::processEvents();
    }

    // The optional check decides which locations count as built. Without one, the default accepts
    // each location, so the full set of rows can be listed. The returned reference stays valid as
    // long as the fixture's model is not replaced.
    SettingsScreenModel &open(SettingsScreenServices::BuiltCheck built = {})
    {
        // The account status goes in as a pointer and the family check captures this, so both read
        // the fixture's current state and not a snapshot from the time of opening.
        services = std::make_unique<SettingsScreenServices>(SettingsScreenServices::Dependencies { .settings = settings,
            .catalogue = catalogue,
            .router = router,
            .account = &status,
            .backendUrl = u"https://api.example.org"_s,
            .knowsFamilyGroup = [this] { return knowsFamily; },
            .built = built ? std::move(built) : [](const QString &) { return true; } });
        // The model is default-constructed and shows real content only once the services are set,
        // so both steps belong together here.
        model = std::make_unique<SettingsScreenModel>();
        model->setServices(services.get());
        return *model;
    }

    // The listed sections and their rows: "appearance: language textSize; data: deleteData".
    [[nodiscard]] QString listed() const
    {
        // Sections come out in model order and rows in the order of rowIdsOf, so a comparison also
        // pins the ordering. A section left in the list without rows would show as "data: " and
        // fail the comparison; no sections at all give an empty string.
        QStringList sections;
        for (int index = 0; index < model->sections()->count(); ++index) {
            const QString key = model->sections()->keyAt(index);
            sections.append(key + u": "_s + model->rowIdsOf(key).join(u' '));
        }
        return sections.join(u"; "_s);
    }

    // Publishes a signed-in account. An empty name or avatar leaves that field of the user unset
    // instead of storing an empty string, while the email is passed on even when empty. signIn({},
    // {}) is thus still a sign-in, with nothing to display.
    void signIn(const QString &name, const QString &email, const QString &avatar = {})
    {
        AuthUser user { .id = u"u1"_s, .email = email };
        if (!name.isEmpty()) {
            user.name = name;
        }
        if (!avatar.isEmpty()) {
            user.avatarUrl = avatar;
        }
        status.publish({ .user = user, .token = u"token"_s });
    }

    // Declaration order matters from here on: the notifier is built from the preferences, and
    // destruction runs in reverse, so the model goes first, then the services it was given, then
    // the objects the services refer to.
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    Catalogue catalogue { u"en"_s };
    Router router;
    test::ScriptedAccountStatus status;
    // Read through a lambda each time the services ask, so a test may flip it after open(). It is
    // a plain flag and announces nothing when it changes.
    bool knowsFamily = false;
    std::unique_ptr<SettingsScreenServices> services;
    std::unique_ptr<SettingsScreenModel> model;
};

// The whole page in the format of listed(). It is made of section and row ids, not titles, so it
// does not depend on the language.
const QString everything
    = u"appearance: theme themeMode language textSize nutritionDisplay weekStart homeScreen; recipes: ingredientLayout measurements allergies; "
      u"shoppingPlanning: householdSize pantry shoppingCategories trash; manage: tags courses categories; family: familySharing; "
      u"data: export import restoreDefaults deleteData; about: about"_s;

// One search: the language to set, the text to type and the outcome in the format of listed(). An
// empty outcome means that nothing matches.
struct SearchCase
{
    // Joined with the language to form the test's name, as in "empty_en", so the pair has to be
    // unique and may hold only letters, digits and underscores.
    const char *name;
    const char *language;
    QString query;
    QString listed;
};

// Adds the parameter to the existing fixture. WithParamInterface is used because the fixture
// already derives from testing::Test; TestWithParam would bring in a second copy of that base.
class SettingsSearch : public SettingsScreenModelTest, public testing::WithParamInterface<SearchCase>
{
};

// The language is set before the page opens, so the rows are searched in that language from the
// start.
TEST_P(SettingsSearch, ListsTheMatchingRowsInTheirSections)
{
    catalogue.setLanguage(QString::fromLatin1(GetParam().language));
    SettingsScreenModel &page = open();
    page.setSearchText(GetParam().query);
    EXPECT_EQ(listed(), GetParam().listed);
    // The account card is part of the page only while there is no real query. Three blanks count
    // as no query, so "blanks_only" expects the card as well as the full list.
    EXPECT_EQ(page.showsAccountCard(), GetParam().query.trimmed().isEmpty());
    // The "no matches" state has to agree with the list itself: it is set for "zzz", where no
    // section is left, and not for "pantry", where one row is.
    EXPECT_EQ(page.noMatches(), GetParam().listed.isEmpty());
}

// Each case isolates one source of a match: a row's title, its keywords, the section's own words
// or blank trimming. The German cases show that English keywords such as "dashboard" still work
// beside the translated texts.
INSTANTIATE_TEST_SUITE_P(Queries,
    SettingsSearch,
    testing::Values(SearchCase { "empty", "en", u""_s, everything },
        SearchCase { "blanks_only", "en", u"   "_s, everything },
        SearchCase { "keyword_in_capitals_with_blanks", "en", u"  METRIC "_s, u"recipes: measurements"_s },
        SearchCase { "keyword_of_the_allergies", "en", u"Allergy"_s, u"recipes: allergies"_s },
        SearchCase { "keyword_of_the_text_size", "en", u"font"_s, u"appearance: textSize"_s },
        SearchCase { "keyword_of_delete_data", "en", u"erase"_s, u"data: deleteData"_s },
        // "members" passes the family section's own test, but neither the row's title nor its keywords.
        SearchCase { "family_section_words_only", "en", u"members"_s, u""_s },
        SearchCase { "family_row_keyword", "en", u"invite"_s, u"family: familySharing"_s },
        // "sharing" is in the section's words and in the row's title, "Family Sharing".
        SearchCase { "family_row_title", "en", u"sharing"_s, u"family: familySharing"_s },
        SearchCase { "a_title_alone_in_its_section", "en", u"pantry"_s, u"shoppingPlanning: pantry"_s },
        SearchCase { "keyword_of_the_tags", "en", u"label"_s, u"manage: tags"_s },
        // "Manage Categories" and "Shopping Categories" hold "categor" but not "category"; the keyword does.
        SearchCase { "keyword_of_the_categories", "en", u"category"_s, u"manage: categories"_s },
        SearchCase { "keyword_of_two_sections", "en", u"meal"_s, u"shoppingPlanning: householdSize; manage: courses"_s },
        SearchCase { "nothing", "en", u"zzz"_s, u""_s },
        // The about section's own test reads the product's name and "version about", never the row.
        SearchCase { "about_section_word", "en", u"VERSION"_s, u"about: about"_s },
        SearchCase { "about_product_name", "en", u"brindle"_s, u"about: about"_s },
        SearchCase { "about_word_in_german", "de", u"about"_s, u"about: about"_s },
        SearchCase { "ingredient_layout_title", "en", u"layout"_s, u"recipes: ingredientLayout"_s },
        SearchCase { "english_keyword_in_german", "de", u"dashboard"_s, u"appearance: homeScreen"_s },
        SearchCase { "german_home_screen_text", "de", u"schnellzugriff"_s, u"appearance: homeScreen"_s }),
    [](const testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name) + "_" + info.param.language; });

TEST(SettingsRows, TheSearchTestIsAPlainCaseInsensitiveSubstring)
{
    // An empty query matches, which is what makes the unfiltered page list its rows.
    EXPECT_TRUE(rows::matches(u"", u"Anything"));
    EXPECT_TRUE(rows::matches(u"  TEXT ", u"Text Size"));
    // The query is not split into words: "ext si" matches across the blank in "Text Size". Only
    // the outer blanks are trimmed, so the doubled inner blank below finds nothing, and accents
    // are not folded either.
    EXPECT_TRUE(rows::matches(u"ext si", u"Text Size"));
    EXPECT_FALSE(rows::matches(u"text  size", u"Text Size"));
    EXPECT_FALSE(rows::matches(u"francais", u"Français"));
    // The third argument is the keyword text. "imperial" is missing from the title and matches
    // through the keywords alone.
    EXPECT_TRUE(rows::matches(u"imperial", u"Measurements", u"metric imperial"));
}

TEST(SettingsRows, TheHomeScreenKeywordsAreItsPartsTextsThenTheEnglishWords)
{
    // The expected text is put together from the catalogue, so a reworded translation does not
    // break the test, but a changed order or a lost part does.
    const auto english = lookupAppLocalizations(u"en");
    const QString expected = english->settingsHomeScreenSubtitle() + u' ' + english->settingsQuickAccess() + u' ' + english->settingsSurpriseMe() + u' '
        + english->cravingCardTitle() + u' ' + english->homeJumpBackIn() + u" quick access surprise dashboard"_s;
    EXPECT_EQ(rows::rowKeywords(rows::Row::HomeScreen, *english), expected);
}

TEST_F(SettingsScreenModelTest, RowsWhoseScreensAreNotBuiltAreNotListed)
{
    // Family sharing is the one row of its section, so the section disappears with it. The pantry
    // row has neighbours, so shoppingPlanning stays with the other three.
    open([](const QString &location) { return location != u"/settings/family"_s && location != u"/pantry"_s; });
    EXPECT_EQ(listed(),
        u"appearance: theme themeMode language textSize nutritionDisplay weekStart homeScreen; recipes: ingredientLayout measurements allergies; "
        u"shoppingPlanning: householdSize shoppingCategories trash; manage: tags courses categories; data: export import restoreDefaults deleteData; about: about"_s);
}

// A keystroke moves rows and sections in and out; neither list is ever reset.
TEST_F(SettingsScreenModelTest, TypingChangesRowsAndNeverResetsAList)
{
    SettingsScreenModel &page = open();
    TypedRowsModel *sections = page.sections();
    TypedRowsModel *appearance = page.rowsOf(u"appearance"_s);
    // The testers check the model's consistency at each change signal and abort the run on a
    // violation, such as a row count that does not fit the announced insert or remove.
    QAbstractItemModelTester sectionsTester { sections, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QAbstractItemModelTester rowsTester { appearance, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QSignalSpy sectionResets { sections, &QAbstractItemModel::modelReset };
    QSignalSpy rowResets { appearance, &QAbstractItemModel::modelReset };
    QSignalSpy rowsRemoved { appearance, &QAbstractItemModel::rowsRemoved };
    QSignalSpy rowsInserted { appearance, &QAbstractItemModel::rowsInserted };

    // Narrows to one row, restores the page, empties it and restores it again. "font" leaves
    // textSize alone out of the seven appearance rows, and "zzz" leaves no section, so the
    // appearance section itself also leaves and returns.
    for (const QString &typed : { u"f"_s, u"fo"_s, u"fon"_s, u"font"_s, u""_s, u"z"_s, u"zz"_s, u"zzz"_s, u"z"_s, u""_s }) {
        page.setSearchText(typed);
    }
    EXPECT_EQ(sectionResets.count(), 0);
    EXPECT_EQ(rowResets.count(), 0);
    EXPECT_GT(rowsRemoved.count(), 0);
    EXPECT_GT(rowsInserted.count(), 0);
    EXPECT_EQ(listed(), everything);
    // The row model has to be the same object after its section was gone from the list, because a
    // view may still hold the pointer.
    EXPECT_EQ(page.rowsOf(u"appearance"_s), appearance);
}

TEST_F(SettingsScreenModelTest, TheFirstSectionIsSelectedUntilAnotherIsPicked)
{
    // Nothing has been picked yet, so the selection falls to the first listed section and not to
    // the account.
    SettingsScreenModel &page = open();
    EXPECT_EQ(page.selectedKey(), u"appearance"_s);
    EXPECT_EQ(page.paneSection(), u"appearance"_s);
    EXPECT_EQ(page.paneSectionTitle(), u"Appearance"_s);
    EXPECT_FALSE(page.paneShowsAccount());

    page.selectSection(u"data"_s);
    EXPECT_EQ(page.paneSection(), u"data"_s);
    // Ids are compared by case, and an unknown id is ignored: the selection stays on "data" and is
    // not cleared.
    page.selectSection(u"Data"_s);
    EXPECT_EQ(page.selectedKey(), u"data"_s) << "a title is no section id";

    // The account entry has a reserved key of its own in the same selection. A search that hides
    // the account card also takes away its highlight and its pane, although no other section was
    // picked.
    page.selectSection(u"__account"_s);
    EXPECT_TRUE(page.paneShowsAccount());
    EXPECT_TRUE(page.accountSelected());
    page.setSearchText(u"zzz"_s);
    EXPECT_FALSE(page.accountSelected());
    EXPECT_FALSE(page.paneShowsAccount());
}

// The section was remembered by its title, so a new language showed the account view.
TEST_F(SettingsScreenModelTest, ALanguageChangeKeepsTheSelectedSection)
{
    // The selected key is an id, so after the switch to German the pane keeps "data" and only its
    // title changes.
    SettingsScreenModel &page = open();
    page.selectSection(u"data"_s);
    catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(page.paneSection(), u"data"_s);
    EXPECT_FALSE(page.paneShowsAccount());
    EXPECT_EQ(page.paneSectionTitle(), lookupAppLocalizations(u"de")->settingsData());
}

TEST_F(SettingsScreenModelTest, ASectionSelectedButNotListedShowsTheAccountView)
{
    // With its one row not built, the family section can be selected by key but is never listed.
    // The pane then falls back to the account view, while accountSelected() stays false because
    // the selection itself is still "family".
    SettingsScreenModel &page = open([](const QString &location) { return location != u"/settings/family"_s; });
    page.selectSection(u"family"_s);
    EXPECT_TRUE(page.paneShowsAccount());
    EXPECT_FALSE(page.accountSelected());
}

// A scale factor and the English label expected for it.
struct ScaleCase
{
    double factor;
    QString label;
};

TEST(SettingsRows, TheTextSizeIsNamedByItsThresholds)
{
    const auto english = lookupAppLocalizations(u"en");
    // The samples pin the bands and not their exact edges: 0.85 is still Small while 0.9 is
    // Default, and 1.2 and 1.3 share Extra Large.
    for (const ScaleCase &each : { ScaleCase { 0.8, u"Small"_s },
             ScaleCase { 0.85, u"Small"_s },
             ScaleCase { 0.9, u"Default"_s },
             ScaleCase { 1.0, u"Medium"_s },
             ScaleCase { 1.1, u"Large"_s },
             ScaleCase { 1.2, u"Extra Large"_s },
             ScaleCase { 1.3, u"Extra Large"_s } }) {
        EXPECT_EQ(rows::textScaleLabel(each.factor, *english), each.label) << each.factor;
    }
    EXPECT_EQ(rows::textScalePercent(1.1), u"110%"_s);
    EXPECT_EQ(rows::textScalePercent(0.8), u"80%"_s);
    // Three steps of 0.1 from 0.8 add up to a little more than 1.1.
    EXPECT_EQ(rows::textScalePercent(0.8 + 0.1 + 0.1 + 0.1), u"110%"_s);
}

TEST_F(SettingsScreenModelTest, TheTextSizeSliderHasSixStopsAndWritesAtOnce)
{
    SettingsScreenModel &page = open();
    EXPECT_DOUBLE_EQ(page.textScaleFrom(), 0.8);
    EXPECT_DOUBLE_EQ(page.textScaleTo(), 1.3);
    // Five steps make six stops: (1.3 - 0.8) / 0.1 = 5. The comparison has a tolerance because
    // these decimals have no exact binary form.
    EXPECT_NEAR((page.textScaleTo() - page.textScaleFrom()) / page.textScaleStep(), 5, 1e-9);
    page.setTextScale(1.1);
    // Read straight after the call, with no event loop pass in between, so the setter has to
    // update the settings synchronously. Index 3 below is textSize in the appearance section.
    EXPECT_DOUBLE_EQ(settings.settings().textScaleFactor, 1.1);
    EXPECT_EQ(page.rowsOf(u"appearance"_s)->at(3).value<SettingsRowEntry>().subtitle, u"Large"_s);
}

TEST_F(SettingsScreenModelTest, TheLanguageSheetListsTheThirteenChoicesInOrder)
{
    SettingsScreenModel &page = open();
    QStringList codes;
    // Each language arrives as a variant map; its code is the value that setLanguage() takes back.
    // "system" comes first, followed by twelve languages.
    for (const QVariant &each : page.languages()) {
        codes.append(each.toMap().value(u"code"_s).toString());
    }
    EXPECT_EQ(codes, (QStringList { u"system"_s, u"en"_s, u"es"_s, u"de"_s, u"fr"_s, u"it"_s, u"pt"_s, u"nl"_s, u"pl"_s, u"ru"_s, u"ja"_s, u"ko"_s, u"zh"_s }));

    // "system" is stored as it is and not resolved to a concrete language.
    page.setLanguage(u"system"_s);
    EXPECT_EQ(settings.settings().languageCode, u"system"_s);
    EXPECT_EQ(page.rowsOf(u"appearance"_s)->at(2).value<SettingsRowEntry>().subtitle, u"🌐 System"_s);
    page.setLanguage(u"fr"_s);
    EXPECT_EQ(page.rowsOf(u"appearance"_s)->at(2).value<SettingsRowEntry>().subtitle, u"🇫🇷 Français"_s);
}

TEST_F(SettingsScreenModelTest, TheThemeRowsReadTheStoredThemeAndModeInTheCataloguesLanguage)
{
    SettingsScreenModel &page = open();
    // Fetches a fresh entry at each call. An entry kept in a variable would still hold the texts
    // from before the change.
    const auto row = [&](int index) { return page.rowsOf(u"appearance"_s)->at(index).value<SettingsRowEntry>(); };
    EXPECT_EQ(row(0).title, u"Theme"_s);
    EXPECT_EQ(row(0).subtitle, u"✨ Brindlewick"_s);
    EXPECT_EQ(row(1).title, u"Theme Mode"_s);
    EXPECT_EQ(row(1).subtitle, u"System"_s);
    EXPECT_EQ(row(1).icon, u"brightness_auto"_s);

    settings.setAppTheme(AppColorTheme::Matcha);
    settings.setThemeMode(ThemeMode::Dark);
    EXPECT_EQ(row(0).subtitle, u"🍵 Matcha"_s);
    EXPECT_EQ(row(1).subtitle, u"Dark"_s);
    EXPECT_EQ(row(1).icon, u"dark_mode"_s);

    // The mode is not touched again, so the row that read "Dark" must now read "Dunkel": the
    // subtitle is rebuilt from the stored mode in the new language.
    catalogue.setLanguage(u"de"_s);
    settings.setAppTheme(AppColorTheme::Custom);
    EXPECT_EQ(row(0).title, u"Design"_s);
    EXPECT_EQ(row(0).subtitle, u"🎨 Benutzerdefiniert"_s);
    EXPECT_EQ(row(1).subtitle, u"Dunkel"_s);
}

TEST(SettingsRows, AnUnknownLanguageOrDayReadsAsTheFallbackWithoutACheck)
{
    // The display falls back to a usable text, but languageOf() stays empty for an unknown code,
    // so no language can be marked as chosen. Days run from 1, Monday, to 7, Sunday; 0 and 8 fall
    // outside and read as Monday.
    const auto english = lookupAppLocalizations(u"en");
    EXPECT_EQ(rows::languageSubtitle(u"xx", *english), u"🌐 System"_s);
    EXPECT_FALSE(rows::languageOf(u"xx"));
    EXPECT_EQ(rows::dayName(0, *english), u"Monday"_s);
    EXPECT_EQ(rows::dayName(8, *english), u"Monday"_s);
    EXPECT_EQ(rows::dayName(7, *english), u"Sunday"_s);
}

TEST_F(SettingsScreenModelTest, TheWeekPickerChecksOnlyTheStoredDay)
{
    SettingsScreenModel &page = open();
    page.setWeekStartDay(7);
    // Collects the names of the checked days instead of testing Sunday alone, so a second checked
    // day would also fail.
    QStringList checked;
    for (const QVariant &each : page.weekDays()) {
        if (each.toMap().value(u"checked"_s).toBool()) {
            checked.append(each.toMap().value(u"name"_s).toString());
        }
    }
    EXPECT_EQ(checked, QStringList { u"Sunday"_s });
    page.setWeekStartDay(0);
    EXPECT_EQ(settings.settings().weekStartDay, 7) << "a day outside 1 to 7 is not stored";
}

TEST_F(SettingsScreenModelTest, TheMeasurementSubtitleIsEnglishInEveryLanguage)
{
    catalogue.setLanguage(u"de"_s);
    SettingsScreenModel &page = open();
    page.setMeasurementSystem(u"metric"_s);
    // Looked up by id, and reused below because changing the measurement system alters the row's
    // subtitle and not its position.
    const int measurements = page.rowsOf(u"recipes"_s)->indexOf(u"measurements"_s);
    EXPECT_EQ(page.rowsOf(u"recipes"_s)->at(measurements).value<SettingsRowEntry>().subtitle, u"Metric"_s);
    page.setMeasurementSystem(u"us"_s);
    EXPECT_EQ(page.rowsOf(u"recipes"_s)->at(measurements).value<SettingsRowEntry>().subtitle, u"US (Imperial)"_s);
    EXPECT_EQ(page.measurementSystem(), u"us"_s);
}

TEST_F(SettingsScreenModelTest, TheHouseholdSizeIsStoredOrItsKeyRemoved)
{
    SettingsScreenModel &page = open();
    const auto subtitle = [&] { return page.rowsOf(u"shoppingPlanning"_s)->at(0).value<SettingsRowEntry>().subtitle; };
    EXPECT_EQ(subtitle(), u"Each recipe's own servings"_s);
    // Null stands for "no household size": each recipe then keeps its own servings.
    EXPECT_TRUE(page.householdServings().isNull());

    page.setHouseholdServings(1);
    EXPECT_EQ(subtitle(), u"1 person"_s);
    // The preference is expected as a 64-bit integer, while the model hands the same setting out
    // as an int variant.
    EXPECT_EQ(preferences.value(u"household_servings"_s), PreferenceValue(qint64(1)));
    page.setHouseholdServings(4);
    EXPECT_EQ(subtitle(), u"4 people"_s);
    EXPECT_EQ(page.householdServings(), QVariant(4));

    // A variant holding nullptr is what a null from QML turns into. It removes the key instead of
    // storing a zero, and the subtitle returns to the unset text.
    page.setHouseholdServings(QVariant::fromValue(nullptr));
    EXPECT_FALSE(preferences.value(u"household_servings"_s).has_value());
    EXPECT_EQ(subtitle(), u"Each recipe's own servings"_s);
    // Too large a number is capped at 99 and still stored, unlike an invalid week day, which is
    // dropped.
    page.setHouseholdServings(120);
    EXPECT_EQ(settings.settings().householdServings, 99);
}

TEST_F(SettingsScreenModelTest, TheFamilyRowSaysWhetherAFamilyIsKnown)
{
    SettingsScreenModel &page = open();
    EXPECT_EQ(page.rowsOf(u"family"_s)->at(0).value<SettingsRowEntry>().subtitle, u"Share cookbooks, lists & meal plans"_s);
    knowsFamily = true;
    // Flipping the flag sends no signal, so the search text is changed to have the rows read
    // again. "family" is used because it keeps this row listed.
    page.setSearchText(u"family"_s);
    EXPECT_EQ(page.rowsOf(u"family"_s)->at(0).value<SettingsRowEntry>().subtitle, u"Manage your family"_s);
}

TEST_F(SettingsScreenModelTest, TheAccountCardAndSidebarRowFollowTheSignIn)
{
    SettingsScreenModel &page = open();
    EXPECT_EQ(page.avatarLetter(), u"?"_s);
    EXPECT_EQ(page.cardTitle(), u"Sign in"_s);
    EXPECT_EQ(page.cardSubtitle(), catalogue.texts().signInDescription());
    EXPECT_EQ(page.sidebarTitle(), u"Sign in"_s);
    EXPECT_EQ(page.sidebarSubtitle(), u"Sign in to sync"_s);

    // The spy starts after open(), so it counts the sign-in alone: one publish has to give exactly
    // one signal.
    QSignalSpy changed { &page, &SettingsScreenModel::accountChanged };
    signIn(u"Zoë"_s, u"zoe@example.org"_s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(page.avatarLetter(), u"Z"_s);
    EXPECT_EQ(page.cardTitle(), u"Zoë"_s);
    EXPECT_EQ(page.sidebarSubtitle(), u"zoe@example.org"_s);

    // Neither a name nor an address: the display name is empty.
    signIn({}, {});
    // Still signed in, so the title is "User" and not "Sign in", although the letter is the same
    // "?" as when signed out.
    EXPECT_EQ(page.avatarLetter(), u"?"_s);
    EXPECT_EQ(page.cardTitle(), u"User"_s);
    EXPECT_EQ(page.cardSubtitle(), QString());

    page.openAccount();
    EXPECT_EQ(router.location(), u"/settings/account"_s);
}

TEST(SettingsRows, TheAvatarLetterIsTheFirstCodePointUpperCased)
{
    EXPECT_EQ(accountAvatarLetter(QString()), u"?"_s);
    EXPECT_EQ(accountAvatarLetter(u"émile"_s), u"É"_s);
    // This letter lies outside the basic plane and takes two UTF-16 units. Taking just the first
    // QChar would leave half a surrogate pair.
    EXPECT_EQ(accountAvatarLetter(u"𝒜lice"_s), u"𝒜"_s);
    EXPECT_EQ(accountAvatarLetter(u"山田"_s), u"山"_s);
}

// An avatar reference as the account gives it, and the URL to load; an empty source means that the
// reference is refused.
struct AvatarCase
{
    const char *name;
    QString reference;
    QString source;
};

// Needs no settings fixture, since the function under test works from the reference and the server
// address alone.
class AccountAvatar : public testing::TestWithParam<AvatarCase>
{
};

TEST_P(AccountAvatar, LoadsOnlyHttpsAndTheTwoPartServerPath)
{
    // Compared in fully encoded form, so the blank and the "ü" have to appear as %20 and %C3%BC.
    EXPECT_EQ(accountAvatarSource(GetParam().reference, u"https://api.example.org"_s).toString(QUrl::FullyEncoded), GetParam().source);
}

// Several refused references do split into two parts at the slash: "../x", "a?b/c", "a/b#c" and
// "a%2Fb/c". Counting parts is therefore not enough; dot-dot parts, query and fragment marks and
// escaped slashes are refused on their own account.
INSTANTIATE_TEST_SUITE_P(References,
    AccountAvatar,
    testing::Values(AvatarCase { "server_path", u"a1/b2.jpg"_s, u"https://api.example.org/v1/web/avatar/a1/b2.jpg"_s },
        AvatarCase { "server_path_encoded", u"a b/ü.jpg"_s, u"https://api.example.org/v1/web/avatar/a%20b/%C3%BC.jpg"_s },
        AvatarCase { "https", u"https://cdn.example.org/p.png"_s, u"https://cdn.example.org/p.png"_s },
        AvatarCase { "clear_text", u"http://x.test/p.png"_s, u""_s },
        AvatarCase { "climbs_out", u"../../x"_s, u""_s },
        AvatarCase { "dot_dot_part", u"../x"_s, u""_s },
        AvatarCase { "three_parts", u"a/b/c"_s, u""_s },
        AvatarCase { "query", u"a?b/c"_s, u""_s },
        AvatarCase { "fragment", u"a/b#c"_s, u""_s },
        AvatarCase { "escaped_slash", u"a%2Fb/c"_s, u""_s },
        AvatarCase { "bare_name", u"photo.jpg"_s, u""_s },
        AvatarCase { "empty", u""_s, u""_s }),
    [](const testing::TestParamInfo<AvatarCase> &info) { return std::string(info.param.name); });

TEST_F(SettingsScreenModelTest, TheAvatarShowsOnlyWhileSignedIn)
{
    SettingsScreenModel &page = open();
    signIn(u"Zoë"_s, u"zoe@example.org"_s, u"a1/b2.jpg"_s);
    EXPECT_EQ(page.avatarSource(), QUrl(u"https://api.example.org/v1/web/avatar/a1/b2.jpg"_s));
    // An empty state signs out, and the avatar has to go with it and not linger from the last
    // user.
    status.publish({});
    EXPECT_TRUE(page.avatarSource().isEmpty());
}

TEST_F(SettingsScreenModelTest, AScreenRowPushesItsLocation)
{
    SettingsScreenModel &page = open();
    // openRoute() takes a row's id and pushes that row's location. A row that edits a value in
    // place leaves the router where it was.
    page.openRoute(u"pantry"_s);
    EXPECT_EQ(router.location(), u"/pantry"_s);
    page.openRoute(u"language"_s);
    EXPECT_EQ(router.location(), u"/pantry"_s) << "a value row has no location";
    page.openRoute(u"about"_s);
    EXPECT_EQ(router.location(), u"/about"_s);
}

// The about row pushes its page on every width, and the ingredient layout opens in the pane or a
// dialog of 500 × 700; both subtitles follow what they show.
TEST_F(SettingsScreenModelTest, TheAboutAndIngredientLayoutRowsSayWhatTheyOpen)
{
    SettingsScreenModel &page = open();
    // Returns copies, so the layout row has to be fetched again after the setting changes; the
    // earlier copy keeps its "Inline" text.
    const auto entry = [&page](const QString &section, int index) { return page.rowsOf(section)->at(index).value<SettingsRowEntry>(); };
    const SettingsRowEntry about = entry(u"about"_s, 0);
    EXPECT_EQ(about.action, u"route"_s);
    EXPECT_EQ(about.title, u"Brindlewick"_s);
    EXPECT_EQ(about.subtitle, u"Version "_s + buildsettings::appVersion.toString());
    const SettingsRowEntry layout = entry(u"recipes"_s, 0);
    EXPECT_EQ(layout.key, u"ingredientLayout"_s);
    EXPECT_EQ(layout.action, u"screen"_s);
    EXPECT_EQ(layout.location, u"/settings/ingredient-layout"_s);
    // Height comes first in this pair: the dialog is 500 high and 700 wide.
    EXPECT_EQ(std::pair(layout.dialogHeight, layout.dialogWidth), std::pair(500, 700));
    EXPECT_EQ(layout.subtitle, u"Inline: 1 tsp butter"_s);
    settings.setIngredientLayout(IngredientLayout::Columnar);
    EXPECT_EQ(entry(u"recipes"_s, 0).subtitle, u"Columnar: amounts aligned"_s);
    EXPECT_EQ(page.sections()->keyAt(page.sections()->count() - 1), u"about"_s);
}

} // namespace
} // namespace bw

/*
 * Holds the settings screen's rows, sections and languages as constant tables and answers
 * questions about them through free functions that keep no state. Rows and sections are reached by
 * enum value, which indexes the table directly and so ties its order to the enum's, or by text id,
 * which is searched for. Titles that vary with the language stay out of the row and section tables
 * and come from the AppLocalizations passed in. The title and keyword functions yield the strings
 * that matches() can compare with a query.
 */
#include "app/ui/screens/settings/settingsrows.h"

#include "app/l10n/applocalizations.h"
#include "app/utils/numbertext.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::settingsrows {

namespace {

// The pages of the screen rows and the largest dialog (height × width) each takes without a pane.
constexpr std::array rowTable {
    RowInfo { .row = Row::ThemeSelection, .section = Section::Appearance, .id = u"theme", .icon = u"palette", .action = Action::Value },
    // Its icon is the current mode's.
    RowInfo { .row = Row::ThemeMode, .section = Section::Appearance, .id = u"themeMode", .icon = u"brightness_auto", .action = Action::Value },
    RowInfo { .row = Row::Language, .section = Section::Appearance, .id = u"language", .icon = u"language", .action = Action::Value },
    RowInfo { .row = Row::TextSize,
        .section = Section::Appearance,
        .id = u"textSize",
        .icon = u"text_fields",
        .action = Action::Value,
        .keywords = u"accessibility font" },
    RowInfo { .row = Row::NutritionDisplay,
        .section = Section::Appearance,
        .id = u"nutritionDisplay",
        .icon = u"tune",
        .action = Action::Screen,
        .location = u"/settings/nutrition",
        .dialogHeight = 500,
        .dialogWidth = 600 },
    RowInfo { .row = Row::WeekStart, .section = Section::Appearance, .id = u"weekStart", .icon = u"calendar_today", .action = Action::Value },
    RowInfo { .row = Row::HomeScreen,
        .section = Section::Appearance,
        .id = u"homeScreen",
        .icon = u"dashboard",
        .action = Action::Screen,
        .keywords = u" quick access surprise dashboard",
        .location = u"/settings/home-screen",
        .dialogHeight = 640,
        .dialogWidth = 700 },
    RowInfo { .row = Row::IngredientLayout,
        .section = Section::Recipes,
        .id = u"ingredientLayout",
        .icon = u"format_align_left",
        .action = Action::Screen,
        .location = u"/settings/ingredient-layout",
        .dialogHeight = 500,
        .dialogWidth = 700 },
    RowInfo { .row = Row::Measurements,
        .section = Section::Recipes,
        .id = u"measurements",
        .icon = u"straighten",
        .action = Action::Value,
        .keywords = u"metric imperial" },
    RowInfo { .row = Row::Allergies,
        .section = Section::Recipes,
        .id = u"allergies",
        .icon = u"warning_amber",
        .action = Action::Screen,
        .keywords = u"allergy",
        .location = u"/settings/allergies",
        .dialogHeight = 600,
        .dialogWidth = 800 },
    RowInfo { .row = Row::HouseholdSize,
        .section = Section::ShoppingPlanning,
        .id = u"householdSize",
        .icon = u"people",
        .action = Action::Value,
        .keywords = u"people servings family meal plan" },
    RowInfo { .row = Row::Pantry,
        .section = Section::ShoppingPlanning,
        .id = u"pantry",
        .icon = u"kitchen",
        .action = Action::Screen,
        .keywords = u"always on hand",
        .location = u"/pantry",
        .dialogHeight = 600,
        .dialogWidth = 800 },
    RowInfo { .row = Row::ShoppingCategories,
        .section = Section::ShoppingPlanning,
        .id = u"shoppingCategories",
        .icon = u"list",
        .action = Action::Screen,
        .location = u"/settings/shopping-categories",
        .dialogHeight = 550,
        .dialogWidth = 700 },
    RowInfo { .row = Row::Trash,
        .section = Section::ShoppingPlanning,
        .id = u"trash",
        .icon = u"delete",
        .action = Action::Screen,
        .keywords = u"deleted",
        .location = u"/settings/trash",
        .dialogHeight = 600,
        .dialogWidth = 800 },
    RowInfo { .row = Row::Tags,
        .section = Section::Manage,
        .id = u"tags",
        .icon = u"label",
        .action = Action::Screen,
        .keywords = u"tag label",
        .location = u"/settings/tags",
        .dialogHeight = 600,
        .dialogWidth = 800 },
    RowInfo { .row = Row::Courses,
        .section = Section::Manage,
        .id = u"courses",
        .icon = u"restaurant",
        .action = Action::Screen,
        .keywords = u"course meal",
        .location = u"/settings/courses",
        .dialogHeight = 550,
        .dialogWidth = 700 },
    RowInfo { .row = Row::Categories,
        .section = Section::Manage,
        .id = u"categories",
        .icon = u"category",
        .action = Action::Screen,
        .keywords = u"category",
        .location = u"/settings/categories",
        .dialogHeight = 550,
        .dialogWidth = 700 },
    RowInfo { .row = Row::FamilySharing,
        .section = Section::Family,
        .id = u"familySharing",
        .icon = u"family_restroom",
        .action = Action::Screen,
        .keywords = u"invite share cookbook list",
        .location = u"/settings/family",
        .dialogHeight = 550,
        .dialogWidth = 700 },
    RowInfo { .row = Row::Export, .section = Section::Data, .id = u"export", .icon = u"upload", .action = Action::Data, .keywords = u"backup" },
    RowInfo { .row = Row::Import, .section = Section::Data, .id = u"import", .icon = u"download", .action = Action::Data, .keywords = u"restore" },
    RowInfo { .row = Row::RestoreDefaults,
        .section = Section::Data,
        .id = u"restoreDefaults",
        .icon = u"auto_fix_high",
        .action = Action::Data,
        .keywords = u"starter recipes default" },
    RowInfo { .row = Row::DeleteData,
        .section = Section::Data,
        .id = u"deleteData",
        .icon = u"delete_outline",
        .action = Action::Data,
        .keywords = u"erase reset",
        .destructive = true },
    RowInfo { .row = Row::About, .section = Section::About, .id = u"about", .icon = u"info_outline", .action = Action::Route, .location = u"/about" },
};

// Initialised by position as code, English name, own name and flag; all four are text, so a
// swapped pair would still compile. The order is the one supportedLanguages() hands out, and codes
// must be unique because languageOf stops at the first match.
constexpr std::array languageTable {
    SupportedLanguage { u"system", u"System", u"System", u"🌐" },
    SupportedLanguage { u"en", u"English", u"English", u"🇺🇸" },
    SupportedLanguage { u"es", u"Spanish", u"Español", u"🇪🇸" },
    SupportedLanguage { u"de", u"German", u"Deutsch", u"🇩🇪" },
    SupportedLanguage { u"fr", u"French", u"Français", u"🇫🇷" },
    SupportedLanguage { u"it", u"Italian", u"Italiano", u"🇮🇹" },
    SupportedLanguage { u"pt", u"Portuguese", u"Português", u"🇧🇷" },
    SupportedLanguage { u"nl", u"Dutch", u"Nederlands", u"🇳🇱" },
    SupportedLanguage { u"pl", u"Polish", u"Polski", u"🇵🇱" },
    SupportedLanguage { u"ru", u"Russian", u"Русский", u"🇷🇺" },
    SupportedLanguage { u"ja", u"Japanese", u"日本語", u"🇯🇵" },
    SupportedLanguage { u"ko", u"Korean", u"한국어", u"🇰🇷" },
    SupportedLanguage { u"zh", u"Chinese", u"中文", u"🇨🇳" },
};

// The parts of a section that are the same in every language; its title comes from sectionTitle.
// The views point at string literals, so they stay valid for the program's life.
struct SectionInfo
{
    Section section;
    QStringView id;
    QStringView icon;
    QStringView keywords;
};

// Must list the sections in the order of the enum's values, without gaps: sectionInfo finds an
// entry by its place and does not look at the section field, while sectionOf returns that field.
// Out of order, an id would no longer lead back to its own section.
constexpr std::array sectionTable {
    SectionInfo { Section::Appearance, u"appearance", u"palette", {} },
    SectionInfo { Section::Recipes, u"recipes", u"menu_book", {} },
    SectionInfo { Section::ShoppingPlanning, u"shoppingPlanning", u"shopping_cart", {} },
    SectionInfo { Section::Manage, u"manage", u"tune", {} },
    SectionInfo { Section::Family, u"family", u"family_restroom", u"sharing invite members household" },
    SectionInfo { Section::Data, u"data", u"storage", {} },
    SectionInfo { Section::About, u"about", u"info_outline", u"version about" },
};

const SectionInfo &sectionInfo(Section section)
{
    // Section values are taken to start at 1 and the table at 0: Family, the fifth entry, needs
    // value 5 to reach index 4. A value of 0 would wrap to the largest size_t, and at() throws
    // std::out_of_range for it as for one past the end.
    return sectionTable.at(static_cast<std::size_t>(section) - 1);
}

} // namespace

std::span<const RowInfo> rows()
{
    return rowTable;
}

const RowInfo &infoOf(Row row)
{
    // Row values count from 0, unlike Section's: Language, the third entry, is index 2. A new row
    // must take the same place in the enum and in the table, since nothing here compares the
    // entry's row field with the row asked for; a value past the end makes at() throw.
    return rowTable.at(static_cast<std::size_t>(row));
}

// Ids are compared exactly, case included: "themeMode" is found, "thememode" is not. Rows and
// sections have separate ids, so "about" is valid both here and in sectionOf.
std::optional<Row> rowOf(QStringView id)
{
    for (const RowInfo &info : rowTable) {
        if (info.id == id) {
            return info.row;
        }
    }
    return std::nullopt;
}

QString sectionId(Section section)
{
    return sectionInfo(section).id.toString();
}

std::optional<Section> sectionOf(QStringView id)
{
    for (const SectionInfo &info : sectionTable) {
        if (info.id == id) {
            return info.section;
        }
    }
    return std::nullopt;
}

QString sectionIcon(Section section)
{
    return sectionInfo(section).icon.toString();
}

QString sectionTitle(Section section, const AppLocalizations &texts)
{
    // The section titles are, in every language, these texts.
    switch (section) {
    case Section::Appearance:
        return texts.paletteAppearance();
    case Section::Recipes:
        return texts.creatorStatRecipes();
    case Section::ShoppingPlanning:
        return texts.settingsShoppingPlanning();
    case Section::Manage:
        return texts.manage();
    case Section::Family:
        return texts.settingsFamily();
    case Section::Data:
        return texts.settingsData();
    case Section::About:
        return texts.settingsAbout();
    }
    return {};
}

QString sectionKeywords(Section section)
{
    return sectionInfo(section).keywords.toString();
}

// These are the two sections that carry keywords in sectionTable, so the two places have to be
// changed together.
bool sectionHasOwnTest(Section section)
{
    return section == Section::Family || section == Section::About;
}

// About is tested by the app's name, which is also its row's title, instead of by the heading
// sectionTitle gives; the others use their heading.
QString sectionTestTitle(Section section, const AppLocalizations &texts)
{
    return section == Section::About ? texts.appTitle() : sectionTitle(section, texts);
}

// A case-insensitive substring test on the whole trimmed query, which is not split into words: "
// People serv" matches the keywords "people servings family meal plan", but "servings people" does
// not. Title and keywords are tested apart, so a query cannot match across the two. A blank query
// matches everything.
bool matches(QStringView query, QStringView title, QStringView keywords)
{
    const QString trimmed = query.trimmed().toString().toLower();
    if (trimmed.isEmpty()) {
        return true;
    }
    return title.toString().toLower().contains(trimmed) || keywords.toString().toLower().contains(trimmed);
}

// Titles follow the language, so they are looked up at each call rather than kept in the constant
// table. A row added to the enum needs a case here too, or its title is empty.
QString rowTitle(Row row, const AppLocalizations &texts)
{
    switch (row) {
    case Row::ThemeSelection:
        return texts.settingsTheme();
    case Row::ThemeMode:
        return texts.settingsThemeMode();
    case Row::Language:
        return texts.settingsLanguage();
    case Row::TextSize:
        return texts.textSize();
    case Row::NutritionDisplay:
        return texts.nutritionDisplay();
    case Row::WeekStart:
        return texts.settingsWeekStartDay();
    case Row::HomeScreen:
        return texts.settingsHomeScreen();
    case Row::IngredientLayout:
        return texts.settingsIngredientLayout();
    case Row::Measurements:
        return texts.settingsMeasurements();
    case Row::Allergies:
        return texts.settingsAllergies();
    case Row::HouseholdSize:
        return texts.settingsHouseholdServings();
    case Row::Pantry:
        return texts.myPantry();
    case Row::ShoppingCategories:
        return texts.settingsShoppingCategories();
    case Row::Trash:
        return texts.trashTitle();
    case Row::Tags:
        return texts.settingsManageTags();
    case Row::Courses:
        return texts.settingsManageCourses();
    case Row::Categories:
        return texts.settingsManageCategories();
    case Row::FamilySharing:
        return texts.familySharing();
    case Row::Export:
        return texts.settingsExport();
    case Row::Import:
        return texts.settingsImport();
    case Row::RestoreDefaults:
        return texts.settingsRestoreDefaults();
    case Row::DeleteData:
        return texts.settingsDeleteData();
    case Row::About:
        return texts.appTitle();
    }
    return {};
}

// For the home screen row the localized texts are put in front of the table's fixed English words,
// so it can be found by either.
QString rowKeywords(Row row, const AppLocalizations &texts)
{
    const QString keywords = infoOf(row).keywords.toString();
    if (row != Row::HomeScreen) {
        return keywords;
    }
    const QStringList parts {
        texts.settingsHomeScreenSubtitle(), texts.settingsQuickAccess(), texts.settingsSurpriseMe(), texts.cravingCardTitle(), texts.homeJumpBackIn()
    };
    // No separator is added here because this row's keywords in the table begin with a space;
    // without that space the last text and "quick" would run together into one word.
    return parts.join(u' ') + keywords;
}

std::span<const SupportedLanguage> supportedLanguages()
{
    return languageTable;
}

std::optional<SupportedLanguage> languageOf(QStringView code)
{
    for (const SupportedLanguage &language : languageTable) {
        if (language.code == code) {
            return language;
        }
    }
    return std::nullopt;
}

QString languageSubtitle(QStringView code, const AppLocalizations &texts)
{
    // "de" gives "🇩🇪 Deutsch", the language's own name whatever language is shown; a code missing
    // from the table falls through to the text below.
    if (const auto language = languageOf(code)) {
        return language->flag + u' ' + language->nativeName;
    }
    // The system choice's own text, which is in every language the theme mode's.
    return u"🌐 "_s + texts.settingsThemeModeSystem();
}

QString textScaleLabel(double factor, const AppLocalizations &texts)
{
    if (factor <= 0.85) {
        return texts.textSizeSmall();
    }
    if (factor <= 0.95) {
        return texts.textSizeDefault();
    }
    if (factor <= 1.05) {
        return texts.textSizeMedium();
    }
    if (factor <= 1.15) {
        return texts.textSizeLarge();
    }
    return texts.textSizeExtraLarge();
}

QString textScalePercent(double factor)
{
    // 1.15 * 100 comes out just under 115 in binary floating point, so the number has to be
    // rounded; cutting it to an int would give 114.
    return numbertext::toFixed(factor * 100, 0) + u'%';
}

// Days count from Monday as 1 to Sunday as 7, as in Qt::DayOfWeek. Monday has no case of its own:
// 1 and every value out of range, such as 0 or 8, take the default.
QString dayName(int day, const AppLocalizations &texts)
{
    switch (day) {
    case 2:
        return texts.tuesday();
    case 3:
        return texts.wednesday();
    case 4:
        return texts.thursday();
    case 5:
        return texts.friday();
    case 6:
        return texts.saturday();
    case 7:
        return texts.sunday();
    default:
        return texts.monday();
    }
}

QString measurementSubtitle(MeasurementSystem system)
{
    return system == MeasurementSystem::Metric ? u"Metric"_s : u"US (Imperial)"_s;
}

QString householdSubtitle(int servings, const AppLocalizations &texts)
{
    // Anything below 1, negatives included, counts as no size set; householdValue draws the same
    // line, so the two must change together.
    return servings < 1 ? texts.settingsHouseholdServingsUnset() : texts.plannedServingsPeople(servings);
}

std::optional<int> householdValue(int servings)
{
    // A number above householdMaximum comes back as the maximum, while 0 comes back as no value at
    // all.
    return servings < 1 ? std::nullopt : std::optional<int>(std::min(servings, householdMaximum));
}

} // namespace bw::settingsrows

// The labels and counts that the editor, library, import guide, pantry, craving, nutrition, barcode,
// backup, family, home and community screens read, as the screen descriptions quote them.
#include "app/l10n/applocalizations.h"
#include "tests/l10n/quotedtexts.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::Catalogues;
using test::expectQuotedTexts;
using test::QuotedText;

// The rows in this test quote the English wording alone. The three empty braces leave the German,
// Spanish and French texts as default-constructed QStrings, so no wording is written down here for
// those languages. To quote a translation as well, fill the slots in the order English, German,
// Spanish, French, as the rows of the restore defaults question do.
TEST(QuotedTextScreensTest, EditorLibraryAndBarcodeLabels)
{
    // A row names its message twice, once as a string and once as the call in the lambda. Nothing
    // in the row ties the two together, so a copied row needs both changed. The lambda captures
    // nothing and gets its catalogue as an argument, so the row itself does not depend on a
    // language.
    expectQuotedTexts({
        { "viewSizeSmall", [](const AppLocalizations &l10n) { return l10n.viewSizeSmall(); }, { u"Small"_s, {}, {}, {} } },
        { "viewSizeMedium", [](const AppLocalizations &l10n) { return l10n.viewSizeMedium(); }, { u"Medium"_s, {}, {}, {} } },
        { "bulkDeleteLabel", [](const AppLocalizations &l10n) { return l10n.bulkDeleteLabel(); }, { u"Delete"_s, {}, {}, {} } },
        { "selectAction", [](const AppLocalizations &l10n) { return l10n.selectAction(); }, { u"Select"_s, {}, {}, {} } },
        { "taxonomyNone", [](const AppLocalizations &l10n) { return l10n.taxonomyNone(); }, { u"None"_s, {}, {}, {} } },
        { "isbnLookUp", [](const AppLocalizations &l10n) { return l10n.isbnLookUp(); }, { u"Look Up"_s, {}, {}, {} } },
        { "isbnTypeHint", [](const AppLocalizations &l10n) { return l10n.isbnTypeHint(); }, { u"978-0-00-000000-0"_s, {}, {}, {} } },
        { "barcodeCancel", [](const AppLocalizations &l10n) { return l10n.barcodeCancel(); }, { u"Cancel"_s, {}, {}, {} } },
        { "barcodeEnterManually", [](const AppLocalizations &l10n) { return l10n.barcodeEnterManually(); }, { u"Enter Manually"_s, {}, {}, {} } },
        { "nutrientSodium", [](const AppLocalizations &l10n) { return l10n.nutrientSodium(); }, { u"Sodium"_s, {}, {}, {} } },
        { "nutrientCarbohydrates", [](const AppLocalizations &l10n) { return l10n.nutrientCarbohydrates(); }, { u"Carbohydrates"_s, {}, {}, {} } },
        { "pantryStillHaveTitle", [](const AppLocalizations &l10n) { return l10n.pantryStillHaveTitle(); }, { u"Still have these?"_s, {}, {}, {} } },
    });
}

// Two kinds of check follow each other: quoted wordings first, then a comparison of two messages
// with each other inside one catalogue, for which no wording is written down.
TEST(QuotedTextScreensTest, ImportGuideLabels)
{
    // The names are repeated in all four slots rather than left empty, so that a translated or
    // respelled name counts as a difference. The ampersand in "Review & save" is part of the text
    // and stands there once, not doubled.
    expectQuotedTexts({
        // The social networks' names read the same in every language.
        { "importGuideInstagramTitle",
            [](const AppLocalizations &l10n) { return l10n.importGuideInstagramTitle(); },
            { u"Instagram"_s, u"Instagram"_s, u"Instagram"_s, u"Instagram"_s } },
        { "importGuideTiktokTitle",
            [](const AppLocalizations &l10n) { return l10n.importGuideTiktokTitle(); },
            { u"TikTok"_s, u"TikTok"_s, u"TikTok"_s, u"TikTok"_s } },
        { "importGuideYoutubeTitle",
            [](const AppLocalizations &l10n) { return l10n.importGuideYoutubeTitle(); },
            { u"YouTube"_s, u"YouTube"_s, u"YouTube"_s, u"YouTube"_s } },
        { "importGuideTextStep4Title", [](const AppLocalizations &l10n) { return l10n.importGuideTextStep4Title(); }, { u"Review & save"_s, {}, {}, {} } },
        { "importGuideWebButton", [](const AppLocalizations &l10n) { return l10n.importGuideWebButton(); }, { u"Web"_s, {}, {}, {} } },
        { "closeTooltip", [](const AppLocalizations &l10n) { return l10n.closeTooltip(); }, { u"Close"_s, {}, {}, {} } },
    });
    // The heading of the fifth guide category repeats the other apps guide's title in every language.
    const Catalogues catalogues;
    // The rule concerns a pair of messages within one language, so the loop covers whatever
    // catalogues all() returns and needs no row per language.
    for (const AppLocalizations *catalogue : catalogues.all()) {
        // The trace lasts until the end of the loop body, so a failure below names the locale of
        // its own pass.
        SCOPED_TRACE(catalogue->localeName().toStdString());
        // Both sides come from the same catalogue: rewording the title passes if the heading
        // changes with it, while changing one alone fails for that language. EXPECT_EQ does not
        // end the test, so the remaining languages are still compared.
        EXPECT_EQ(catalogue->importGuideCategoryOtherApps(), catalogue->importGuideOtherAppsTitle());
    }
}

// The count is fixed inside each lambda, so one row covers one plural form. A message whose noun
// changes needs a row for each form.
TEST(QuotedTextScreensTest, Counts)
{
    // backupRestoreCookbooks stands twice under the same name, told apart by its argument: 1 gives
    // "1 cookbook" and 4 gives "4 cookbooks". The first two messages carry no noun, so one count
    // is enough to show where the number goes.
    expectQuotedTexts({
        { "homeAndMore", [](const AppLocalizations &l10n) { return l10n.homeAndMore(2); }, { u"+2 more"_s, {}, {}, {} } },
        { "cravingCountSelected", [](const AppLocalizations &l10n) { return l10n.cravingCountSelected(3); }, { u"3 selected"_s, {}, {}, {} } },
        { "backupRestoreCookbooks", [](const AppLocalizations &l10n) { return l10n.backupRestoreCookbooks(1); }, { u"1 cookbook"_s, {}, {}, {} } },
        { "backupRestoreCookbooks", [](const AppLocalizations &l10n) { return l10n.backupRestoreCookbooks(4); }, { u"4 cookbooks"_s, {}, {}, {} } },
    });
}

// The question before the custom categories or courses of a cookbook go: one entry and several.
TEST(QuotedTextScreensTest, TheRestoreDefaultsQuestion)
{
    // The count changes more than the noun. In German, 1 gives "wird die 1 eigene Kategorie" and 3
    // gives "werden die 3 eigenen Kategorien", so verb, adjective and noun move together. Spanish
    // also changes article with gender, "las 3 categorías" but "los 2 platos", which is why
    // courses have a message of their own.
    expectQuotedTexts({
        { "taxonomyRestoreDefaultsQuestion",
            [](const AppLocalizations &l10n) { return l10n.taxonomyRestoreDefaultsQuestion(); },
            { u"Restore Defaults?"_s, u"Standard wiederherstellen?"_s, u"¿Restaurar valores predeterminados?"_s, u"Restaurer les valeurs par défaut ?"_s } },
        { "taxonomyRestoreCategoriesMessage",
            [](const AppLocalizations &l10n) { return l10n.taxonomyRestoreCategoriesMessage(1); },
            { u"This deletes the 1 custom category of this cookbook. The built-in categories stay."_s,
                u"Damit wird die 1 eigene Kategorie dieses Kochbuchs gelöscht. Die integrierten Kategorien bleiben."_s,
                u"Se eliminará la 1 categoría personalizada de este recetario. Las categorías integradas se mantienen."_s,
                u"Cela supprime la 1 catégorie personnalisée de ce livre. Les catégories intégrées restent."_s } },
        { "taxonomyRestoreCategoriesMessage",
            [](const AppLocalizations &l10n) { return l10n.taxonomyRestoreCategoriesMessage(3); },
            { u"This deletes the 3 custom categories of this cookbook. The built-in categories stay."_s,
                u"Damit werden die 3 eigenen Kategorien dieses Kochbuchs gelöscht. Die integrierten Kategorien bleiben."_s,
                u"Se eliminarán las 3 categorías personalizadas de este recetario. Las categorías integradas se mantienen."_s,
                u"Cela supprime les 3 catégories personnalisées de ce livre. Les catégories intégrées restent."_s } },
        { "taxonomyRestoreCoursesMessage",
            [](const AppLocalizations &l10n) { return l10n.taxonomyRestoreCoursesMessage(2); },
            { u"This deletes the 2 custom courses of this cookbook. The built-in courses stay."_s,
                u"Damit werden die 2 eigenen Gänge dieses Kochbuchs gelöscht. Die integrierten Gänge bleiben."_s,
                u"Se eliminarán los 2 platos personalizados de este recetario. Los platos integrados se mantienen."_s,
                u"Cela supprime les 2 types de plat personnalisés de ce livre. Les types de plat intégrés restent."_s } },
    });
}

} // namespace
} // namespace bw

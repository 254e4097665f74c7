// Quoted texts of the recipe view, cooking, units, library, tags, general, import guides, import sheet,
// assistant import, editor extras and community messages, compared byte for byte with the message tables.

#include "app/l10n/applocalizations.h"
#include "tests/l10n/quotedtexts.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::Catalogues;
using test::expectQuotedTexts;
using test::Message;
using test::QuotedText;

// The values 0 to 3 serve as indexes into Catalogues::all(), so their order must match the order
// of the catalogues there: Es is 2 and picks the third one. Reordering the names, or adding one in
// the middle, would compare texts with the wrong language. The enum is unscoped so that a value
// works as an index without a cast.
enum Language : size_t { En, De, Es, Fr };

// A text that the tables quote for one language, often with a particular count.
struct LanguageText
{
    // Used for the failure trace alone; it does not select the message. A wrong key would not
    // change the result of a case, but it would label a failure with the wrong name. The pointer
    // is kept as it is, and the string literals passed here outlive the call.
    const char *key;
    // Picks the single catalogue that the case is run against, unlike a QuotedText row, which has
    // room for four texts.
    Language language;
    // Calls the message on the catalogue it is handed. Counts and names are fixed inside the
    // lambda, as in stepsSectionsCount(0, 1), so another count means another case.
    Message message;
    // The whole expected result with its values already filled in, such as "0 étapes · 1 section",
    // not the pattern with its placeholders.
    QString text;
};

// Companion to expectQuotedTexts for wordings that are quoted in one language, or for a count that
// matters in one language, such as 0 in French. Each case goes through the same steps: pick the
// catalogue, record key and locale for the trace, call the message, compare. The list's elements
// live until the call returns, and nothing here keeps hold of them afterwards.
void expectLanguageTexts(std::initializer_list<LanguageText> cases)
{
    // Created once, ahead of the loop, so that all cases share one set and the set outlives the
    // references taken from it below.
    const Catalogues catalogues;
    // Cases run in the order written, and a mismatch in one does not keep the later ones from
    // running.
    for (const LanguageText &testCase : cases) {
        // all() holds pointers, so the element is dereferenced here and used as a reference for
        // the rest of the pass. The index is not checked in this function; it relies on Language
        // having a catalogue at each of its positions.
        const AppLocalizations &catalogue = *catalogues.all()[testCase.language];
        // All cases share the one EXPECT_EQ below, so its line number alone cannot tell which case
        // failed. The key in the trace does.
        SCOPED_TRACE(testCase.key);
        // The same key can occur for several languages, as minutesAbbrev does for English and
        // German, so the key needs the locale beside it to point to one case. The name is turned
        // into a std::string because the trace has to be printable by the test framework.
        SCOPED_TRACE(catalogue.localeName().toStdString());
        // The comparison of two QStrings is exact: letter case, the kind of quotation mark, and an
        // ellipsis character against three full stops all count. "min" and "Min" are different
        // texts here.
        EXPECT_EQ(testCase.message(catalogue), testCase.text);
    }
}

// Messages with counts are split over two lists: the first quotes one count in all four languages,
// the second adds the counts and the single-language wordings that the first leaves out.
TEST(QuotedTextSecondTest, RecipeViewCookingAndEditing)
{
    // stepsSectionsCount takes two counts, and each chooses its own noun form: 3 and 1 give "3
    // steps · 1 section". The voice words next, back, pause and set timer stay English inside each
    // translation, so they must not be translated along with the sentence. cookingStartTimerFor
    // inserts a duration that is already formatted, which is why "5 min" looks the same in all
    // four results. In German the count comes first, "2 löschen", so the number has no fixed place
    // in the sentence.
    expectQuotedTexts({
        { "cookModeVoiceListening",
            [](const AppLocalizations &l10n) { return l10n.cookModeVoiceListening(); },
            { u"Listening… say next, back, pause, or set timer"_s,
                u"Höre zu… sage \"next\", \"back\", \"pause\" oder \"set timer\""_s,
                u"Escuchando… di \"next\", \"back\", \"pause\" o \"set timer\""_s,
                u"À l'écoute… dites « next », « back », « pause » ou « set timer »"_s } },
        { "cookingStartTimerFor",
            [](const AppLocalizations &l10n) { return l10n.cookingStartTimerFor(u"5 min"_s); },
            { u"Start a 5 min timer"_s, u"Timer für 5 min starten"_s, u"Iniciar un temporizador de 5 min"_s, u"Lancer un minuteur de 5 min"_s } },
        { "stepsSectionsCount",
            [](const AppLocalizations &l10n) { return l10n.stepsSectionsCount(3, 1); },
            { u"3 steps · 1 section"_s, u"3 Schritte · 1 Abschnitt"_s, u"3 pasos · 1 sección"_s, u"3 étapes · 1 section"_s } },
        { "deleteCount",
            [](const AppLocalizations &l10n) { return l10n.deleteCount(2); },
            { u"Delete 2"_s, u"2 löschen"_s, u"Eliminar 2"_s, u"Supprimer 2"_s } },
        { "subRecipeSheetSubtitle",
            [](const AppLocalizations &l10n) { return l10n.subRecipeSheetSubtitle(3); },
            { u"This recipe links 3 sub-recipes. Uncheck any you don't want to include."_s,
                u"Dieses Rezept verknüpft 3 Unterrezepte. Entferne das Häkchen bei allem, was du nicht einschließen möchtest."_s,
                u"Esta receta enlaza 3 sub-recetas. Desmarca las que no quieras incluir."_s,
                u"Cette recette est liée à 3 sous-recettes. Décochez celles que vous ne souhaitez pas inclure."_s } },
        { "subRecipeUsedInOthers",
            [](const AppLocalizations &l10n) { return l10n.subRecipeUsedInOthers(1); },
            { u"Used in 1 other recipe"_s, u"Verwendet in 1 anderen Rezept"_s, u"Se usa en 1 receta más"_s, u"Utilisée dans 1 autre recette"_s } },
        { "sectionLabel", [](const AppLocalizations &l10n) { return l10n.sectionLabel(); }, { u"Section"_s, u"Abschnitt"_s, u"Sección"_s, u"Section"_s } },
    });
    // The English case with 1 and 2 is the mirror image of the 3 and 1 above: "1 step · 2
    // sections" shows that the two nouns do not share one plural choice. The French case has 0
    // steps and expects the plural "étapes". subRecipeUsedInOthers(4) supplies the plural to go
    // with the singular quoted above. minutesAbbrev is quoted twice because the two languages
    // differ in nothing but the capital letter.
    expectLanguageTexts({
        { "stepsSectionsCount", Fr, [](const AppLocalizations &l10n) { return l10n.stepsSectionsCount(0, 1); }, u"0 étapes · 1 section"_s },
        { "stepsSectionsCount", En, [](const AppLocalizations &l10n) { return l10n.stepsSectionsCount(1, 2); }, u"1 step · 2 sections"_s },
        { "subRecipeUsedInOthers", En, [](const AppLocalizations &l10n) { return l10n.subRecipeUsedInOthers(4); }, u"Used in 4 other recipes"_s },
        { "deleteRecipeConfirm",
            En,
            [](const AppLocalizations &l10n) { return l10n.deleteRecipeConfirm(); },
            u"Are you sure you want to delete this recipe? It will be moved to trash."_s },
        { "minutesAbbrev", En, [](const AppLocalizations &l10n) { return l10n.minutesAbbrev(); }, u"min"_s },
        { "minutesAbbrev", De, [](const AppLocalizations &l10n) { return l10n.minutesAbbrev(); }, u"Min"_s },
        { "hintTitleExample", En, [](const AppLocalizations &l10n) { return l10n.hintTitleExample(); }, u"e.g., Grandma's Apple Pie"_s },
    });
}

// Covers unit abbreviations, the descriptions of the conversions and the formatted durations.
// These are separate messages, so the same unit can be written differently in each: minutesAbbrev
// is "Min" in German, while the duration writes "Min." with a full stop.
TEST(QuotedTextSecondTest, UnitsConversionAndDurations)
{
    // The spoon units have their own abbreviation in each language, whereas ml, oz and g stay the
    // same, so a conversion description mixes translated and fixed units: "TL → ml" in German,
    // "cdta → ml" in Spanish. The arrow is a single character, not a hyphen and a greater-than
    // sign. The translations need not follow the English word for word: the German reset label is
    // just "Zurücksetzen".
    expectQuotedTexts({
        { "unitTablespoonAbbrev", [](const AppLocalizations &l10n) { return l10n.unitTablespoonAbbrev(); }, { u"tbsp"_s, u"EL"_s, u"cda"_s, u"c. à s."_s } },
        { "convertImperialToMetricDesc",
            [](const AppLocalizations &l10n) { return l10n.convertImperialToMetricDesc(); },
            { u"cups → ml, oz → g, tsp → ml"_s,
                u"Tassen → ml, oz → g, TL → ml"_s,
                u"tazas → ml, oz → g, cdta → ml"_s,
                u"tasses → ml, oz → g, c. à c. → ml"_s } },
        { "convertResetToOriginal",
            [](const AppLocalizations &l10n) { return l10n.convertResetToOriginal(); },
            { u"Reset to Original"_s, u"Zurücksetzen"_s, u"Restablecer original"_s, u"Réinitialiser à l'original"_s } },
    });
    // Hours come first and minutes second: 1 and 5 give "1 hr 5 min", and swapping the arguments
    // would give "5 hr 1 min". The German forms end in full stops, "1 Std. 5 Min.", and those
    // belong to the message. The capital in "L" is deliberate in the expected text and stands next
    // to a lower-case "ml".
    expectLanguageTexts({
        { "durationHoursMinutes", En, [](const AppLocalizations &l10n) { return l10n.durationHoursMinutes(1, 5); }, u"1 hr 5 min"_s },
        { "durationHoursMinutes", De, [](const AppLocalizations &l10n) { return l10n.durationHoursMinutes(1, 5); }, u"1 Std. 5 Min."_s },
        { "durationHours", En, [](const AppLocalizations &l10n) { return l10n.durationHours(1); }, u"1 hr"_s },
        { "durationHours", De, [](const AppLocalizations &l10n) { return l10n.durationHours(2); }, u"2 Std."_s },
        { "durationSeconds", De, [](const AppLocalizations &l10n) { return l10n.durationSeconds(30); }, u"30 Sek."_s },
        { "unitMilliliterAbbrev", En, [](const AppLocalizations &l10n) { return l10n.unitMilliliterAbbrev(); }, u"ml"_s },
        { "unitLiterAbbrev", En, [](const AppLocalizations &l10n) { return l10n.unitLiterAbbrev(); }, u"L"_s },
        { "convertMetricToImperialDesc",
            En,
            [](const AppLocalizations &l10n) { return l10n.convertMetricToImperialDesc(); },
            u"ml → fl oz, g → oz, kg → lb"_s },
    });
}

// Callers pass a bare cookbook name such as Soups, and the message adds the quotation marks of its
// language. A name that was already quoted would end up with two pairs.
TEST(QuotedTextSecondTest, LibraryCookbooksAndSearch)
{
    // countRecipes has a wording of its own for zero, "No recipes", with no digit in it;
    // recipeCount in the list below writes "0 recipes" for the same number, so the two cannot
    // replace each other. The update title shows four styles of quotation mark around one name:
    // "Soups", „Soups“, «Soups» and « Soups ». Where a long text is split over two lines, the
    // compiler joins the adjacent literals first and the _s suffix applies to the whole, so the
    // pieces form one QString.
    expectQuotedTexts({
        { "countRecipes",
            [](const AppLocalizations &l10n) { return l10n.countRecipes(0); },
            { u"No recipes"_s, u"Keine Rezepte"_s, u"Sin recetas"_s, u"Aucune recette"_s } },
        { "cookbooksCount",
            [](const AppLocalizations &l10n) { return l10n.cookbooksCount(1); },
            { u"1 cookbook"_s, u"1 Kochbuch"_s, u"1 recetario"_s, u"1 livre"_s } },
        { "cookbookUpdateSheetTitle",
            [](const AppLocalizations &l10n) { return l10n.cookbookUpdateSheetTitle(u"Soups"_s); },
            { u"Update \"Soups\""_s, u"„Soups“ aktualisieren"_s, u"Actualizar «Soups»"_s, u"Mettre à jour « Soups »"_s } },
        { "cookbookUpdateDone",
            [](const AppLocalizations &l10n) { return l10n.cookbookUpdateDone(u"Soups"_s); },
            { u"\"Soups\" is up to date"_s, u"„Soups“ ist aktuell"_s, u"«Soups» está al día"_s, u"« Soups » est à jour"_s } },
        { "cookbookLeaveConfirm",
            [](const AppLocalizations &l10n) { return l10n.cookbookLeaveConfirm(u""_s); },
            { u"Leave \"\"? It goes from this device, and the owner keeps every recipe in it. To get it back, ask for a new invite."_s,
                u"\"\" verlassen? Es verschwindet von diesem Gerät, und der Besitzer behält alle Rezepte darin. Um es wiederzubekommen, bitte um "
                u"eine neue Einladung."_s,
                u"¿Salir de \"\"? Desaparece de este dispositivo y el propietario conserva todas sus recetas. Para recuperarlo, pide una nueva "
                u"invitación."_s,
                u"Quitter \"\" ? Il disparaît de cet appareil, et son propriétaire garde toutes ses recettes. Pour le retrouver, demandez une "
                u"nouvelle invitation."_s } },
        { "cookbookUpdateRemovedRecipes",
            [](const AppLocalizations &l10n) { return l10n.cookbookUpdateRemovedRecipes(2); },
            { u"2 recipes removed by the creator"_s,
                u"2 Rezepte vom Ersteller entfernt"_s,
                u"2 recetas quitadas por el creador"_s,
                u"2 recettes retirées par le créateur"_s } },
    });
    // French recipeCount is quoted at 0 and at 1 to fix where the singular starts: "0 recettes"
    // but "1 recette". cookbookDeleteWithRecipes takes the count before the name and holds two
    // line breaks, which set the question apart as its own paragraph. Its French text puts
    // straight quotes around the name, although the French update title above uses guillemets, so
    // the marks have to be checked message by message. selectedOfTotal takes the selected number
    // first: 2 and 9 give "2 sur 9".
    expectLanguageTexts({
        { "recipeCount", En, [](const AppLocalizations &l10n) { return l10n.recipeCount(0); }, u"0 recipes"_s },
        { "recipeCount", Fr, [](const AppLocalizations &l10n) { return l10n.recipeCount(0); }, u"0 recettes"_s },
        { "recipeCount", Fr, [](const AppLocalizations &l10n) { return l10n.recipeCount(1); }, u"1 recette"_s },
        { "recipeCount", De, [](const AppLocalizations &l10n) { return l10n.recipeCount(7); }, u"7 Rezepte"_s },
        { "cookbookDeleteWithRecipes",
            En,
            [](const AppLocalizations &l10n) { return l10n.cookbookDeleteWithRecipes(1, u"Soups"_s); },
            u"This cookbook contains 1 recipe. They will be moved to trash.\n\nAre you sure you want to delete \"Soups\"?"_s },
        { "cookbookDeleteWithRecipes",
            Fr,
            [](const AppLocalizations &l10n) { return l10n.cookbookDeleteWithRecipes(3, u"Soups"_s); },
            u"Ce livre contient 3 recettes. Elles seront déplacées vers la corbeille.\n\nVoulez-vous vraiment supprimer \"Soups\" ?"_s },
        { "deleteRecipesConfirm", De, [](const AppLocalizations &l10n) { return l10n.deleteRecipesConfirm(5); }, u"5 Rezept(e) löschen?"_s },
        { "deleteRecipesConfirm", Es, [](const AppLocalizations &l10n) { return l10n.deleteRecipesConfirm(5); }, u"¿Eliminar 5 receta(s)?"_s },
        { "cookbookDeleteConfirmNamed",
            De,
            [](const AppLocalizations &l10n) { return l10n.cookbookDeleteConfirmNamed(u"Soups"_s); },
            u"Möchtest du \"Soups\" wirklich löschen?"_s },
        { "selectionCount", Es, [](const AppLocalizations &l10n) { return l10n.selectionCount(4); }, u"Seleccionados: 4"_s },
        { "selectedOfTotal", Fr, [](const AppLocalizations &l10n) { return l10n.selectedOfTotal(2, 9); }, u"2 sur 9"_s },
        { "searchTitle", Fr, [](const AppLocalizations &l10n) { return l10n.searchTitle(); }, u"Recherche"_s },
    });
}

// The quoted translations are not uniform in style, and a row holds what its own message says. The
// German tag question addresses the reader as "Sie", whereas cookbookDeleteConfirmNamed uses "du";
// making them alike means changing the message and its row together.
TEST(QuotedTextSecondTest, TagsCoursesAndCategories)
{
    // Each name is inserted unchanged in all four languages, inside marks that depend on the
    // message as well as on the language: Spanish has “Brunch” for an existing course but straight
    // quotes around Keto. The lead-in of an example differs too. The German tag hint has "z. B."
    // with a gap and the course hint has "z.B." without one, and either spelling in the wrong
    // place fails.
    expectQuotedTexts({
        { "tagsDeleteConfirm",
            [](const AppLocalizations &l10n) { return l10n.tagsDeleteConfirm(u"Quick"_s); },
            { u"Are you sure you want to delete \"Quick\"?"_s,
                u"Möchten Sie \"Quick\" wirklich löschen?"_s,
                u"¿Estás seguro de que deseas eliminar \"Quick\"?"_s,
                u"Voulez-vous vraiment supprimer \"Quick\" ?"_s } },
        { "taxonomyCourseExists",
            [](const AppLocalizations &l10n) { return l10n.taxonomyCourseExists(u"Brunch"_s); },
            { u"Course \"Brunch\" already exists"_s,
                u"Gang „Brunch“ existiert bereits"_s,
                u"El plato “Brunch” ya existe"_s,
                u"Le type de plat « Brunch » existe déjà"_s } },
        { "taxonomyDeleteCategoryMessage",
            [](const AppLocalizations &l10n) { return l10n.taxonomyDeleteCategoryMessage(u"Keto"_s); },
            { u"Delete \"Keto\"? Recipes using this category will become uncategorized."_s,
                u"\"Keto\" löschen? Rezepte mit dieser Kategorie werden ohne Kategorie."_s,
                u"¿Eliminar \"Keto\"? Las recetas con esta categoría quedarán sin categoría."_s,
                u"Supprimer \"Keto\" ? Les recettes utilisant cette catégorie deviendront non catégorisées."_s } },
        { "tagPickerExampleHint",
            [](const AppLocalizations &l10n) { return l10n.tagPickerExampleHint(); },
            { u"e.g., Date Night"_s, u"z. B. Date Night"_s, u"ej. Noche de cita"_s, u"ex. Soirée en amoureux"_s } },
        { "taxonomyCourseNameHint",
            [](const AppLocalizations &l10n) { return l10n.taxonomyCourseNameHint(); },
            { u"e.g., Brunch, Appetizer"_s, u"z.B. Brunch, Vorspeise"_s, u"ej. Brunch, Aperitivo"_s, u"ex. : Brunch, Entrée"_s } },
    });
    // tagsEmptySubtitle is quoted for two languages because the texts differ in content: the
    // German one lists ways of organizing, the French one stops after the recipes. French also
    // uses two words for a tag, "étiquettes" here and "tags" in tagPickerLoadDefaults, so a search
    // for one of them does not find all the messages concerned.
    expectLanguageTexts({
        { "tagsEmptySubtitle",
            De,
            [](const AppLocalizations &l10n) { return l10n.tagsEmptySubtitle(); },
            u"Erstellen Sie Tags, um Ihre Rezepte nach Ernährungsbedürfnissen, Mahlzeitenart und mehr zu organisieren."_s },
        { "tagsEmptySubtitle",
            Fr,
            [](const AppLocalizations &l10n) { return l10n.tagsEmptySubtitle(); },
            u"Créez des étiquettes pour organiser vos recettes."_s },
        { "taxonomyEditCategory", De, [](const AppLocalizations &l10n) { return l10n.taxonomyEditCategory(); }, u"Kategorie Bearbeiten"_s },
        { "tagPickerLoadDefaults", Fr, [](const AppLocalizations &l10n) { return l10n.tagPickerLoadDefaults(); }, u"Charger les tags par défaut"_s },
        { "categorySeafood", De, [](const AppLocalizations &l10n) { return l10n.categorySeafood(); }, u"Meeresfrüchte"_s },
    });
}

// Several of these messages insert text that the caller has already prepared. They translate the
// words around it and leave the inserted part alone.
TEST(QuotedTextSecondTest, General)
{
    // The heart is a base character followed by a variation selector, so an editor that strips the
    // invisible second part breaks all four texts. addedToMealPlan takes the meal first and the
    // date second and translates neither: Lunch and Mar 3 give "Zu Lunch am Mar 3 hinzugefügt".
    // menuAppVersion supplies the "v" itself, so the caller passes the bare number. countSelected
    // is quoted at 1, where the French text covers both forms at once with "sélectionné(s)".
    expectQuotedTexts({
        { "madeWithLove",
            [](const AppLocalizations &l10n) { return l10n.madeWithLove(); },
            { u"Made with ❤️ for home cooks everywhere"_s,
                u"Mit ❤️ gemacht für Hobbyköche überall"_s,
                u"Hecho con ❤️ para cocineros caseros en todas partes"_s,
                u"Fait avec ❤️ pour les cuisiniers du monde entier"_s } },
        { "allDataDesc",
            [](const AppLocalizations &l10n) { return l10n.allDataDesc(); },
            { u"Permanently deletes EVERYTHING: local data, cloud data, and your account. Complete fresh start."_s,
                u"Löscht ALLES dauerhaft: lokale Daten, Cloud-Daten und dein Konto. Ein kompletter Neuanfang."_s,
                u"Elimina permanentemente TODO: datos locales, datos en la nube y tu cuenta. Empiezas totalmente de cero."_s,
                u"Supprime définitivement TOUT : données locales, données cloud et votre compte. Un nouveau départ complet."_s } },
        { "menuAppVersion",
            [](const AppLocalizations &l10n) { return l10n.menuAppVersion(u"2.4.1"_s); },
            { u"Brindlewick v2.4.1"_s, u"Brindlewick v2.4.1"_s, u"Brindlewick v2.4.1"_s, u"Brindlewick v2.4.1"_s } },
        { "addedToMealPlan",
            [](const AppLocalizations &l10n) { return l10n.addedToMealPlan(u"Lunch"_s, u"Mar 3"_s); },
            { u"Added to Lunch on Mar 3"_s, u"Zu Lunch am Mar 3 hinzugefügt"_s, u"Añadido a Lunch el Mar 3"_s, u"Ajouté au Lunch le Mar 3"_s } },
        { "removeMealConfirm",
            [](const AppLocalizations &l10n) { return l10n.removeMealConfirm(u"Pie"_s); },
            { u"Remove Pie from this day?"_s, u"Pie von diesem Tag entfernen?"_s, u"¿Eliminar Pie de este día?"_s, u"Supprimer Pie de ce jour ?"_s } },
        { "countSelected",
            [](const AppLocalizations &l10n) { return l10n.countSelected(1); },
            { u"1 selected"_s, u"1 ausgewählt"_s, u"1 seleccionados"_s, u"1 sélectionné(s)"_s } },
        { "failedToParse",
            [](const AppLocalizations &l10n) { return l10n.failedToParse(u"bad line"_s); },
            { u"Failed to parse: bad line"_s, u"Analyse fehlgeschlagen: bad line"_s, u"Error al analizar: bad line"_s, u"Échec de l'analyse : bad line"_s } },
        { "appTitle",
            [](const AppLocalizations &l10n) { return l10n.appTitle(); },
            { u"Brindlewick"_s, u"Brindlewick"_s, u"Brindlewick"_s, u"Brindlewick"_s } },
    });
    // clearWeekRangeWarning takes the first day and then the last, both already formatted: "1 mar"
    // and "7 mar" give "del 1 mar al 7 mar". The German import subtitle ends in three full stops,
    // while the voice prompt in the cooking test uses the single ellipsis character; the two are
    // not equal in the comparison.
    expectLanguageTexts({
        { "clearWeekRangeWarning",
            Es,
            [](const AppLocalizations &l10n) { return l10n.clearWeekRangeWarning(u"1 mar"_s, u"7 mar"_s); },
            u"Esto eliminará todas las comidas planificadas del 1 mar al 7 mar. No se puede deshacer."_s },
        { "selectAll", Es, [](const AppLocalizations &l10n) { return l10n.selectAll(); }, u"Seleccionar Todo"_s },
        { "aboutCommunitySub", Fr, [](const AppLocalizations &l10n) { return l10n.aboutCommunitySub(); }, u"Rejoindre notre serveur Discord"_s },
        { "menuImportSubtitle", De, [](const AppLocalizations &l10n) { return l10n.menuImportSubtitle(); }, u"Instagram, TikTok, Webseiten..."_s },
    });
}

// The steps of the guides mention labels that the reader has to find on the screen, so a change to
// such a label usually touches a guide text as well.
TEST(QuotedTextSecondTest, ImportGuides)
{
    // importGuidePickFile quotes the name of a button, and that word agrees with the importFile
    // label in the file import test: File, Datei, Archivo, Fichier. No assertion links the two, so
    // both rows have to be changed together. The website tip groups the digits of ten thousand by
    // language, 10,000 in English and 10.000 in German. In step 4 the English and German titles
    // name the app to choose, while the Spanish and French ones name the menu entry, so the four
    // are not translations of one sentence.
    expectQuotedTexts({
        { "importGuidePickFile",
            [](const AppLocalizations &l10n) { return l10n.importGuidePickFile(u"JSON"_s); },
            { u"Open Brindlewick, tap +, choose \"File\", and select the JSON file."_s,
                u"Öffne Brindlewick, tippe auf +, wähle „Datei“ und wähle die JSON-Datei aus."_s,
                u"Abre Brindlewick, toca +, elige \"Archivo\" y selecciona el archivo JSON."_s,
                u"Ouvrez Brindlewick, touchez +, choisissez « Fichier » et sélectionnez le fichier JSON."_s } },
        { "importGuideOpenApp",
            [](const AppLocalizations &l10n) { return l10n.importGuideOpenApp(u"Recipe Keeper"_s); },
            { u"Open Recipe Keeper"_s, u"Recipe Keeper öffnen"_s, u"Abre Recipe Keeper"_s, u"Ouvrir Recipe Keeper"_s } },
        { "importGuidePinterestTitle",
            [](const AppLocalizations &l10n) { return l10n.importGuidePinterestTitle(); },
            { u"Pinterest"_s, u"Pinterest"_s, u"Pinterest"_s, u"Pinterest"_s } },
        { "importGuideWebsiteStep5Tip",
            [](const AppLocalizations &l10n) { return l10n.importGuideWebsiteStep5Tip(); },
            { u"Works with 10,000+ recipe sites. If extraction fails, try the \"From Text\" method."_s,
                u"Funktioniert mit über 10.000 Rezeptseiten. Falls die Extraktion fehlschlägt, versuche die „Aus Text“-Methode."_s,
                u"Funciona con más de 10,000 sitios de recetas. Si la extracción falla, prueba el método \"Desde Texto\"."_s,
                u"Fonctionne avec plus de 10 000 sites de recettes. Si l'extraction échoue, essayez la méthode « Depuis du texte »."_s } },
        { "importGuideWebsiteStep4Title",
            [](const AppLocalizations &l10n) { return l10n.importGuideWebsiteStep4Title(); },
            { u"Choose Brindlewick"_s, u"Brindlewick wählen"_s, u"Elige \"Desde Sitio Web/Enlace\""_s, u"Choisissez « Depuis un site web/lien »"_s } },
        { "importGuidePaprikaStep2Tip",
            [](const AppLocalizations &l10n) { return l10n.importGuidePaprikaStep2Tip(); },
            { u"On iOS/Android: Settings > Export. On Desktop: File > Export."_s,
                u"Auf iOS/Android: Einstellungen > Export. Am Computer: Datei > Export."_s,
                u"En iOS/Android: Ajustes > Export. En el ordenador: Archivo > Export."_s,
                u"Sur iOS/Android : Paramètres > Export. Sur ordinateur : Fichier > Export."_s } },
        { "importGuideMealieStep2",
            [](const AppLocalizations &l10n) { return l10n.importGuideMealieStep2(); },
            { u"Go to Admin > Backups and create a new backup. Download the JSON export."_s,
                u"Gehe zu Admin > Backups und erstelle ein neues Backup. Lade den JSON-Export herunter."_s,
                u"Ve a Admin > Backups y crea una copia nueva. Descarga la exportación JSON."_s,
                u"Allez dans Admin > Backups et créez une nouvelle sauvegarde. Téléchargez l'export JSON."_s } },
    });
    // The range in "2–5 Min." is written with an en dash; a hyphen looks almost the same on screen
    // but does not compare equal.
    expectLanguageTexts({
        { "importGuideTime2To5Min", De, [](const AppLocalizations &l10n) { return l10n.importGuideTime2To5Min(); }, u"2–5 Min."_s },
        { "importGuideWebsiteStep5Title", Fr, [](const AppLocalizations &l10n) { return l10n.importGuideWebsiteStep5Title(); }, u"Vérifiez et enregistrez"_s },
    });
}

// Covers what is read during an import: the button with its count, the progress, the partial
// results and the reasons for a failure. Messages with two numbers depend on the order of their
// arguments, which the types alone would not reveal.
TEST(QuotedTextSecondTest, AddRecipeSheetPreviewAndFileImport)
{
    // importStoppedCount takes the number done and then the total. With 5 and 12 French gives "5
    // recettes sur 12 importées", the noun standing between the numbers, so the sentence cannot be
    // put together from a translated count and a tail. German joins the inserted name to its noun
    // with a hyphen, "Paprika-Datei". The English offline message has a curly apostrophe in
    // "Couldn’t", unlike the straight one in importNoRecipeInText below. The file name data.json
    // stays the same in each language.
    expectQuotedTexts({
        { "fileImportDamaged",
            [](const AppLocalizations &l10n) { return l10n.fileImportDamaged(u"Paprika"_s); },
            { u"This Paprika file is damaged or incomplete. Export it again and retry."_s,
                u"Diese Paprika-Datei ist beschädigt oder unvollständig. Exportiere sie erneut und versuche es noch einmal."_s,
                u"Este archivo de Paprika está dañado o incompleto. Vuelve a exportarlo e inténtalo de nuevo."_s,
                u"Ce fichier Paprika est endommagé ou incomplet. Exportez-le à nouveau et réessayez."_s } },
        { "importCountRecipes",
            [](const AppLocalizations &l10n) { return l10n.importCountRecipes(3); },
            { u"Import 3 recipes"_s, u"3 Rezepte importieren"_s, u"Importar 3 recetas"_s, u"Importer 3 recettes"_s } },
        { "importImagesNotSaved",
            [](const AppLocalizations &l10n) { return l10n.importImagesNotSaved(2); },
            { u"2 images could not be saved"_s,
                u"2 Bilder konnten nicht gespeichert werden"_s,
                u"2 imágenes no se pudieron guardar"_s,
                u"2 images n'ont pas pu être enregistrées"_s } },
        { "importStoppedCount",
            [](const AppLocalizations &l10n) { return l10n.importStoppedCount(5, 12); },
            { u"5 of 12 recipes imported"_s, u"5 von 12 Rezepten importiert"_s, u"5 de 12 recetas importadas"_s, u"5 recettes sur 12 importées"_s } },
        { "videoImportOffline",
            [](const AppLocalizations &l10n) { return l10n.videoImportOffline(u"YouTube"_s); },
            { u"Couldn’t reach YouTube. Check your internet connection and try again."_s,
                u"YouTube ist nicht erreichbar. Prüfe deine Internetverbindung und versuche es erneut."_s,
                u"No se pudo conectar con YouTube. Revisa tu conexión a internet e inténtalo de nuevo."_s,
                u"Impossible de joindre YouTube. Vérifiez votre connexion Internet et réessayez."_s } },
        { "importErrorMissingData",
            [](const AppLocalizations &l10n) { return l10n.importErrorMissingData(); },
            { u"This zip file is not a Brindlewick backup. It has no data.json in it."_s,
                u"Diese ZIP-Datei ist kein Brindlewick-Backup. Sie enthält keine data.json."_s,
                u"Este archivo zip no es una copia de seguridad de Brindlewick. No contiene ningún data.json."_s,
                u"Ce fichier zip n'est pas une sauvegarde Brindlewick. Il ne contient pas de data.json."_s } },
        { "importFile", [](const AppLocalizations &l10n) { return l10n.importFile(); }, { u"File"_s, u"Datei"_s, u"Archivo"_s, u"Fichier"_s } },
    });
    // Zero is the interesting count for importRecipesFound: English takes the plural, "0 recipes
    // found", and French the singular, "0 recette trouvée". French recipeCount(0) expects "0
    // recettes", so the form for 0 belongs to the message and cannot be worked out from the
    // language. importSomeFailed takes the successes first: 5 and 2 give "5 imported, 2 failed".
    // importingCount takes the current position and then the total.
    expectLanguageTexts({
        { "importRecipesFound", En, [](const AppLocalizations &l10n) { return l10n.importRecipesFound(0); }, u"0 recipes found"_s },
        { "importRecipesFound", Fr, [](const AppLocalizations &l10n) { return l10n.importRecipesFound(0); }, u"0 recette trouvée"_s },
        { "importEntriesLeftOut",
            En,
            [](const AppLocalizations &l10n) { return l10n.importEntriesLeftOut(1); },
            u"1 entry without ingredients or steps was left out"_s },
        { "importEntriesLeftOut",
            Es,
            [](const AppLocalizations &l10n) { return l10n.importEntriesLeftOut(1); },
            u"Se omitieron 1 entrada sin ingredientes ni pasos"_s },
        { "importSomeFailed", En, [](const AppLocalizations &l10n) { return l10n.importSomeFailed(5, 2); }, u"5 imported, 2 failed"_s },
        { "importingCount", De, [](const AppLocalizations &l10n) { return l10n.importingCount(4, 9); }, u"4 von 9 wird importiert..."_s },
        { "importNoRecipeInText",
            En,
            [](const AppLocalizations &l10n) { return l10n.importNoRecipeInText(); },
            u"We couldn't find a recipe in that text. It needs the ingredients or the steps."_s },
        { "importCheckingDuplicates", En, [](const AppLocalizations &l10n) { return l10n.importCheckingDuplicates(); }, u"checking duplicates..."_s },
    });
}

// Covers the results of an assistant import, the errors that point at a place in the pasted text,
// and the before and after counts of an enhanced recipe.
TEST(QuotedTextSecondTest, AssistantImportAndEnhance)
{
    // aiImportErrInRecipe wraps a finished error text, so its lambda calls two messages on the
    // same l10n; that keeps prefix and error in one language. With 2 and the missing title error
    // the English result is "Recipe 2: The "title" field is missing." The field names title and
    // instruction stay English in the translations. aiPrepLabel is given the text 15 without a
    // unit, since the message adds its own, "15m" or "15 min". enhanceStepCount takes the old
    // number first and the new one second.
    expectQuotedTexts({
        { "aiRecipesFound",
            [](const AppLocalizations &l10n) { return l10n.aiRecipesFound(1); },
            { u"1 Recipe Found"_s, u"1 Rezept gefunden"_s, u"1 receta encontrada"_s, u"1 recette trouvée"_s } },
        { "aiImportedInto",
            [](const AppLocalizations &l10n) { return l10n.aiImportedInto(4, u"Desserts"_s); },
            { u"4 recipes imported into Desserts."_s,
                u"4 Rezepte in Desserts importiert."_s,
                u"4 recetas importadas en Desserts."_s,
                u"4 recettes importées dans Desserts."_s } },
        { "aiImportErrInRecipe",
            [](const AppLocalizations &l10n) { return l10n.aiImportErrInRecipe(2, l10n.aiImportErrMissingTitle()); },
            { u"Recipe 2: The \"title\" field is missing."_s,
                u"Rezept 2: Das Feld „title“ fehlt."_s,
                u"Receta 2: Falta el campo \"title\"."_s,
                u"Recette 2 : Le champ « title » est manquant."_s } },
        { "aiImportErrStepNoInstruction",
            [](const AppLocalizations &l10n) { return l10n.aiImportErrStepNoInstruction(3); },
            { u"Step 3 has no \"instruction\"."_s,
                u"Schritt 3 hat keine „instruction“."_s,
                u"El paso 3 no tiene \"instruction\"."_s,
                u"L'étape 3 n'a pas d'« instruction »."_s } },
        { "aiPrepLabel",
            [](const AppLocalizations &l10n) { return l10n.aiPrepLabel(u"15"_s); },
            { u"15m prep"_s, u"15m Vorbereitung"_s, u"15 min de prep."_s, u"15m prép."_s } },
        { "enhanceStepCount",
            [](const AppLocalizations &l10n) { return l10n.enhanceStepCount(12, 10); },
            { u"Steps 12 → 10"_s, u"Schritte 12 → 10"_s, u"Pasos 12 → 10"_s, u"Étapes 12 → 10"_s } },
        { "aiTipsTitle", [](const AppLocalizations &l10n) { return l10n.aiTipsTitle(); }, { u"Tips"_s, u"Tipps"_s, u"Consejos"_s, u"Conseils"_s } },
    });
    // English aiImportedInto drops the number for a single recipe: 1 gives "Recipe imported into
    // Desserts.", while the 4 quoted above gives "4 recipes imported into Desserts." The plus sign
    // of "+2 Abschnitte" comes from the message, so the caller passes a plain 2. The long Spanish
    // tip is split into two literals that are joined without a separator; the space at the end of
    // the first piece keeps "convertirá" and "por ti" apart.
    expectLanguageTexts({
        { "aiRecipesFound", En, [](const AppLocalizations &l10n) { return l10n.aiRecipesFound(3); }, u"3 Recipes Found"_s },
        // The French one form writes the digit 1, so a count of 0 takes the other form.
        { "aiRecipesFound", Fr, [](const AppLocalizations &l10n) { return l10n.aiRecipesFound(0); }, u"0 recettes trouvées"_s },
        { "aiImportedInto", En, [](const AppLocalizations &l10n) { return l10n.aiImportedInto(1, u"Desserts"_s); }, u"Recipe imported into Desserts."_s },
        { "aiImportedCount", De, [](const AppLocalizations &l10n) { return l10n.aiImportedCount(3); }, u"3 Rezepte importiert."_s },
        { "aiImportErrOutsideBrackets",
            En,
            [](const AppLocalizations &l10n) { return l10n.aiImportErrOutsideBrackets(u""_s); },
            u"\"\" stands outside the brackets of a recipe. A bracket or a quote may be missing, or it is a remark to take out."_s },
        { "enhanceIngredientCount", En, [](const AppLocalizations &l10n) { return l10n.enhanceIngredientCount(12, 10); }, u"Ingredients 12 → 10"_s },
        { "enhanceSectionsAdded", De, [](const AppLocalizations &l10n) { return l10n.enhanceSectionsAdded(2); }, u"+2 Abschnitte"_s },
        { "aiWeirdFormatTip",
            Es,
            [](const AppLocalizations &l10n) { return l10n.aiWeirdFormatTip(); },
            u"¿Tienes recetas en un formato raro? Pégalas en cualquier IA gratuita (ChatGPT, Claude, etc.) con este prompt y las convertirá "
            u"por ti. ¡Funciona con hojas de cálculo, correos, capturas de pantalla y más!"_s },
    });
}

// A mixed group, from linking ingredients to the planner and the display preview. The wording of
// the delete confirmation is quoted here, and the test after this one checks how it relates to the
// hint.
TEST(QuotedTextSecondTest, LinksEditorPlannerAndDisplay)
{
    // The preview ingredients are adapted rather than converted: English and Spanish count cups,
    // German and French weigh, so "2 cups flour" stands beside "250 g Mehl" and the numbers are
    // not meant to agree. typeDeleteToConfirm contains a different word to type in each language,
    // DELETE, LÖSCHEN, ELIMINAR and SUPPRIMER, and changing one of them also concerns
    // typeDeleteHint. linkNoMatch uses straight quotes in all four languages, French included.
    expectQuotedTexts({
        { "linkNoMatch",
            [](const AppLocalizations &l10n) { return l10n.linkNoMatch(u"egg"_s); },
            { u"No match for \"egg\""_s, u"Kein Treffer für \"egg\""_s, u"Sin resultados para \"egg\""_s, u"Aucun résultat pour \"egg\""_s } },
        { "autoLinkedSubRecipes",
            [](const AppLocalizations &l10n) { return l10n.autoLinkedSubRecipes(1); },
            { u"auto-linked 1 sub-recipe"_s,
                u"1 Unterrezept automatisch verknüpft"_s,
                u"se enlazó automáticamente 1 sub-receta"_s,
                u"1 sous-recette liée automatiquement"_s } },
        { "mergeCookbooksButton",
            [](const AppLocalizations &l10n) { return l10n.mergeCookbooksButton(3); },
            { u"Merge 3 cookbooks"_s, u"3 Kochbücher zusammenführen"_s, u"Fusionar 3 libros"_s, u"Fusionner 3 livres"_s } },
        { "previewRecipeIngredients",
            [](const AppLocalizations &l10n) { return l10n.previewRecipeIngredients(); },
            { u"2 cups flour, 1 cup sugar, 3 eggs"_s,
                u"250 g Mehl, 200 g Zucker, 3 Eier"_s,
                u"2 tazas de harina, 1 taza de azúcar, 3 huevos"_s,
                u"250 g de farine, 200 g de sucre, 3 œufs"_s } },
        { "typeDeleteToConfirm",
            [](const AppLocalizations &l10n) { return l10n.typeDeleteToConfirm(); },
            { u"Type DELETE to confirm"_s, u"Tippe LÖSCHEN zum Bestätigen"_s, u"Escribe ELIMINAR para confirmar"_s, u"Tapez SUPPRIMER pour confirmer"_s } },
        { "previewError", [](const AppLocalizations &l10n) { return l10n.previewError(); }, { u"Error"_s, u"Fehler"_s, u"Error"_s, u"Erreur"_s } },
    });
    // The Spanish addToDay brings its own "al", so the caller passes the bare day: "lunes" gives
    // "Agregar al lunes", and an article in the argument would appear twice. mergeCookbooksFailed
    // appends the reason as it was received, here the English word offline after a French
    // sentence. autoLinkedSubRecipes(2) adds the plural to the singular quoted above.
    expectLanguageTexts({
        { "autoLinkedSubRecipes", En, [](const AppLocalizations &l10n) { return l10n.autoLinkedSubRecipes(2); }, u"auto-linked 2 sub-recipes"_s },
        { "addToDay", En, [](const AppLocalizations &l10n) { return l10n.addToDay(u"Monday"_s); }, u"Add to Monday"_s },
        { "addToDay", Es, [](const AppLocalizations &l10n) { return l10n.addToDay(u"lunes"_s); }, u"Agregar al lunes"_s },
        { "linkToIngredient", Fr, [](const AppLocalizations &l10n) { return l10n.linkToIngredient(u"2 eggs"_s); }, u"Lier à \"2 eggs\""_s },
        { "mergeCookbooksFailed", Fr, [](const AppLocalizations &l10n) { return l10n.mergeCookbooksFailed(u"offline"_s); }, u"Échec de la fusion : offline"_s },
    });
}

// The confirmation field takes the word of typeDeleteHint, so the instruction must name that same word.
TEST(QuotedTextSecondTest, DeleteInstructionNamesTheWordToType)
{
    // This check compares two messages of one catalogue and needs no expected text, so it uses the
    // catalogues directly instead of a list of cases.
    const Catalogues catalogues;
    // The word to type is translated, so the agreement has to hold in each language separately; a
    // match in English says nothing about the others.
    for (const AppLocalizations *catalogue : catalogues.all()) {
        // A failed EXPECT_TRUE reports the expression and not the two texts, so the locale in this
        // trace is what identifies the language concerned.
        SCOPED_TRACE(catalogue->localeName().toStdString());
        // QString::contains is case-sensitive by default, so the instruction must spell the word
        // with the same capitals as the hint. "Tippe LÖSCHEN zum Bestätigen" passes with the hint
        // LÖSCHEN and would fail with "löschen". The position of the word does not matter, which
        // leaves the rest of the sentence free to change.
        EXPECT_TRUE(catalogue->typeDeleteToConfirm().contains(catalogue->typeDeleteHint()));
    }
}

// Counts are treated in two ways here. Some messages change their wording with the number, others
// are quoted with one fixed noun, so the expected form has to be looked up for each message.
TEST(QuotedTextSecondTest, CommunityAndModeration)
{
    // communityDownloadSuccess takes the name before the count, the opposite of aiImportedInto and
    // cookbookDeleteWithRecipes. For a single sub-recipe the question speaks of "it" and "the
    // link", so the count governs the second sentence as well as the noun. creatorRecipesCount and
    // communityDownloadRecipes keep their plural noun at 1, as in "1 recipes". The capitals of
    // TRENDING are part of the message text.
    expectQuotedTexts({
        { "communityDownloadSuccess",
            [](const AppLocalizations &l10n) { return l10n.communityDownloadSuccess(u"Soups"_s, 12); },
            { u"Downloaded \"Soups\", 12 recipes added!"_s,
                u"\"Soups\" heruntergeladen, 12 Rezepte hinzugefügt!"_s,
                u"¡\"Soups\" descargado, 12 recetas añadidas!"_s,
                u"« Soups » téléchargé, 12 recettes ajoutées !"_s } },
        { "communityDownloadRecipes",
            [](const AppLocalizations &l10n) { return l10n.communityDownloadRecipes(1); },
            { u"Download 1 Recipes"_s, u"1 Rezepte herunterladen"_s, u"Descargar 1 recetas"_s, u"Télécharger 1 recettes"_s } },
        { "communityDownloadIncludeSubRecipesBody",
            [](const AppLocalizations &l10n) { return l10n.communityDownloadIncludeSubRecipesBody(1); },
            { u"The recipes you selected reference 1 sub-recipe. Include it so the link doesn't break?"_s,
                u"Die ausgewählten Rezepte verweisen auf 1 Unterrezept. Einschließen, damit die Verknüpfung nicht bricht?"_s,
                u"Las recetas que seleccionaste hacen referencia a 1 sub-receta. ¿Incluirla para que el enlace no se rompa?"_s,
                u"Les recettes sélectionnées référencent 1 sous-recette. L'inclure pour ne pas casser le lien ?"_s } },
        { "communityNoTagsFound",
            [](const AppLocalizations &l10n) { return l10n.communityNoTagsFound(u"vegan"_s); },
            { u"No tags found for \"vegan\""_s,
                u"Keine Tags gefunden für \"vegan\""_s,
                u"No se encontraron etiquetas para \"vegan\""_s,
                u"Aucune étiquette trouvée pour \"vegan\""_s } },
        { "communityRecipeCountNeedMore",
            [](const AppLocalizations &l10n) { return l10n.communityRecipeCountNeedMore(0); },
            { u"0 recipes (need 5+)"_s, u"0 Rezepte (benötigt 5+)"_s, u"0 recetas (se necesitan 5+)"_s, u"0 recettes (5+ nécessaires)"_s } },
        { "creatorRecipesCount",
            [](const AppLocalizations &l10n) { return l10n.creatorRecipesCount(1); },
            { u"1 recipes"_s, u"1 Rezepte"_s, u"1 recetas"_s, u"1 recettes"_s } },
        { "communityTrending",
            [](const AppLocalizations &l10n) { return l10n.communityTrending(); },
            { u"TRENDING"_s, u"IM TREND"_s, u"TENDENCIAS"_s, u"TENDANCES"_s } },
    });
    // communityDownloadIncludeSubRecipesBody(2) completes the singular above: "it" becomes "them"
    // and "the link doesn't" becomes "the links don't". communityUnpublishSuccess puts guillemets
    // around the name in French and straight quotes in German. creatorMemberSince receives a date
    // already written out in the reader's language, "marzo de 2024". The minimum of 5 recipes in
    // communityPublishInfo is plain text without an argument, and the "need 5+" quoted above
    // repeats it, so a new limit means changing both messages.
    expectLanguageTexts({
        { "communityDownloadIncludeSubRecipesBody",
            En,
            [](const AppLocalizations &l10n) { return l10n.communityDownloadIncludeSubRecipesBody(2); },
            u"The recipes you selected reference 2 sub-recipes. Include them so the links don't break?"_s },
        // The French one form writes the digit 1, so a count of 0 takes the other form.
        { "communityDownloadIncludeSubRecipesBody",
            Fr,
            [](const AppLocalizations &l10n) { return l10n.communityDownloadIncludeSubRecipesBody(0); },
            u"Les recettes sélectionnées référencent 0 sous-recettes. Les inclure pour ne pas casser les liens ?"_s },
        { "communityUnpublishSuccess", Fr, [](const AppLocalizations &l10n) { return l10n.communityUnpublishSuccess(u"Pie"_s); }, u"« Pie » dépublié"_s },
        { "communityUnpublishSuccess", De, [](const AppLocalizations &l10n) { return l10n.communityUnpublishSuccess(u"Pie"_s); }, u"\"Pie\" zurückgezogen"_s },
        { "communityTagsSummary", De, [](const AppLocalizations &l10n) { return l10n.communityTagsSummary(3); }, u"3 Tags"_s },
        { "creatorMemberSince",
            Es,
            [](const AppLocalizations &l10n) { return l10n.creatorMemberSince(u"marzo de 2024"_s); },
            u"Miembro desde marzo de 2024"_s },
        { "communityPublishInfo",
            En,
            [](const AppLocalizations &l10n) { return l10n.communityPublishInfo(); },
            u"Cookbooks need at least 5 recipes to publish. Your recipes will be shared as a snapshot, updates won't sync."_s },
        { "communityStatDownloads", Fr, [](const AppLocalizations &l10n) { return l10n.communityStatDownloads(); }, u"téléchargements"_s },
    });
}

} // namespace
} // namespace bw

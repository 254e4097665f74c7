// The texts of sharing, account, questions, pantry, cravings, shopping, planner, nutrition, trash and
// backup, and settings, as the message tables quote them.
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

// Each row holds a message name, a lambda that calls the method of that name, and the expected
// texts in the fixed order English, German, Spanish, French. The lambda takes the common
// AppLocalizations type, so one call serves whichever language object it is handed. A QString() in
// a slot means that the row gives no text for that language, as in shareLink, which quotes Spanish
// and French alone. The name is a plain string beside the call, so renaming a method means
// changing both.
TEST(QuotedTextSecondTest, SharingFamilyAndPrinting)
{
    // The unit belongs to each text and is not a shared suffix: sharePrep(15) ends in "15 min" in
    // English and "15 Min" in German, while the German minutes remaining end in "Min." with a full
    // stop. The number moves too, from "5h remaining" to "Noch 5 Std.". shareServings takes its
    // count as text, so the caller chooses the digits. Adjacent literals, as in the family invite
    // text, are joined by the compiler before the closing _s makes one QString, so a space at a
    // break has to stay inside the quotes.
    expectQuotedTexts({
        { "shareServings",
            [](const AppLocalizations &l10n) { return l10n.shareServings(u"4"_s); },
            { u"Servings: 4"_s, u"Portionen: 4"_s, u"Porciones: 4"_s, u"Portions : 4"_s } },
        { "sharePrep",
            [](const AppLocalizations &l10n) { return l10n.sharePrep(15); },
            { u"Prep: 15 min"_s, u"Vorbereitung: 15 Min"_s, u"Preparación: 15 min"_s, u"Prép. : 15 min"_s } },
        { "shareCook",
            [](const AppLocalizations &l10n) { return l10n.shareCook(40); },
            { u"Cook: 40 min"_s, u"Kochen: 40 Min"_s, u"Cocción: 40 min"_s, u"Cuisson : 40 min"_s } },
        // No singular form: a count of 1 keeps the plural word.
        { "shareViewerRecipeCount",
            [](const AppLocalizations &l10n) { return l10n.shareViewerRecipeCount(1); },
            { u"1 recipes"_s, u"1 Rezepte"_s, u"1 recetas"_s, u"1 recettes"_s } },
        { "shareViewerHoursRemaining",
            [](const AppLocalizations &l10n) { return l10n.shareViewerHoursRemaining(5); },
            { u"5h remaining"_s, u"Noch 5 Std."_s, u"Quedan 5h"_s, u"Encore 5h"_s } },
        { "shareViewerMinutesRemaining",
            [](const AppLocalizations &l10n) { return l10n.shareViewerMinutesRemaining(40); },
            { u"40m remaining"_s, u"Noch 40 Min."_s, u"Quedan 40m"_s, u"Encore 40m"_s } },
        { "familyFullMemberBody",
            [](const AppLocalizations &l10n) { return l10n.familyFullMemberBody(6); },
            { u"All 6 spots are taken. Ask the family owner to make room."_s,
                u"Alle 6 Plätze sind belegt. Bitte den Besitzer der Familie, Platz zu schaffen."_s,
                u"Los 6 lugares están ocupados. Pide al propietario de la familia que haga lugar."_s,
                u"Les 6 places sont prises. Demandez au propriétaire de la famille de faire de la place."_s } },
        { "shareAsFile",
            [](const AppLocalizations &l10n) { return l10n.shareAsFile(); },
            { u"File (.json)"_s, u"Als Datei Teilen"_s, u"Compartir como Archivo"_s, u"Partager en fichier"_s } },
        { "printLabelFooter",
            [](const AppLocalizations &l10n) { return l10n.printLabelFooter(); },
            { u"Printed from Brindlewick"_s, u"Gedruckt aus Brindlewick"_s, u"Impreso desde Brindlewick"_s, u"Imprimé depuis Brindlewick"_s } },
        { "printLabelOf", [](const AppLocalizations &l10n) { return l10n.printLabelOf(); }, { u"of"_s, u"von"_s, QString(), u"sur"_s } },
        { "shareLink", [](const AppLocalizations &l10n) { return l10n.shareLink(); }, { QString(), QString(), u"Enlace"_s, u"Lien"_s } },
        { "familyInviteSheetBody",
            [](const AppLocalizations &l10n) { return l10n.familyInviteSheetBody(); },
            { u"Have them scan this code with their phone camera, or send them the link. They can also paste the link or code in Family → "
              u"Join with code or link."_s,
                QString(),
                QString(),
                QString() } },
    });
}

// The two photo messages differ in when they are true. The one called with 2 reports photos that
// did not fit, while the one called with 1 describes this beforehand and tells the user to cancel.
// Both point to a backup file instead, and the second adds that using both ways gives every recipe
// twice. The names Export Data and Import Data are spelled out inside the sentences and are not
// inserted, so a change to those names has to be made in these texts as well.
TEST(QuotedTextSecondTest, AccountSyncAndTransfer)
{
    // A count can change more than the noun: transferPhotosLeftOutAsk(1) needs "does not fit",
    // "passt", "cabe" and "tient", so the verb has to be chosen along with it. reviewAndAddItems
    // fills two rows under one name: 1 gives "(1 item)" and "(1 article)", 0 gives "(0 items)" and
    // "(0 articles)", while German reads Artikel both times. transferCodeExpiresAt inserts its
    // time as given: "14:30" stands unchanged in the four texts, so adapting the clock format to
    // the language is up to the caller.
    expectQuotedTexts({
        { "transferCodeExpiresAt",
            [](const AppLocalizations &l10n) { return l10n.transferCodeExpiresAt(u"14:30"_s); },
            { u"This code expires at 14:30"_s, u"Dieser Code läuft um 14:30 ab"_s, u"Este código expira a las 14:30"_s, u"Ce code expire à 14:30"_s } },
        { "transferPhotosLeftOut",
            [](const AppLocalizations &l10n) { return l10n.transferPhotosLeftOut(2); },
            { u"2 photos did not fit into the transfer and stay on this device. To move everything with every photo, do not use this code. "
              u"Use Export Data in Settings on this device and Import Data on the other instead."_s,
                u"2 Fotos passten nicht in die Übertragung und bleiben auf diesem Gerät. Um alles mit allen Fotos zu übertragen, nutze diesen "
                u"Code nicht. Verwende stattdessen „Daten exportieren“ in den Einstellungen auf diesem Gerät und „Daten importieren“ auf dem "
                u"anderen."_s,
                u"2 fotos no cupieron en la transferencia y se quedan en este dispositivo. Para pasar todo con todas las fotos, no uses este "
                u"código. Usa en su lugar Exportar Datos en Ajustes en este dispositivo e Importar Datos en el otro."_s,
                u"2 photos ne tenaient pas dans le transfert et restent sur cet appareil. Pour tout déplacer avec toutes les photos, "
                u"n'utilisez pas ce code. Utilisez plutôt Exporter les données dans les Paramètres sur cet appareil, et Importer des données "
                u"sur l'autre."_s } },
        { "transferPhotosLeftOutAsk",
            [](const AppLocalizations &l10n) { return l10n.transferPhotosLeftOutAsk(1); },
            { u"1 photo does not fit into a transfer and would stay on this device. A backup file carries every photo: cancel, then use "
              u"Export Data in Settings on this device and Import Data on the other. Use one or the other. A backup imported after a transfer "
              u"adds every recipe a second time."_s,
                u"1 Foto passt nicht in eine Übertragung und würde auf diesem Gerät bleiben. Eine Backup-Datei enthält alle Fotos: Brich ab "
                u"und nutze dann „Daten exportieren“ in den Einstellungen auf diesem Gerät und „Daten importieren“ auf dem anderen. Nutze nur "
                u"eins von beiden. Ein Backup, das nach einer Übertragung importiert wird, fügt jedes Rezept ein zweites Mal hinzu."_s,
                u"1 foto no cabe en una transferencia y se quedaría en este dispositivo. Un archivo de copia de seguridad incluye todas las "
                u"fotos: cancela y luego usa Exportar Datos en Ajustes en este dispositivo e Importar Datos en el otro. Usa una opción o la "
                u"otra. Una copia de seguridad importada después de una transferencia agrega cada receta por segunda vez."_s,
                u"1 photo ne tient pas dans un transfert et resterait sur cet appareil. Un fichier de sauvegarde contient toutes les photos : "
                u"annulez, puis utilisez Exporter les données dans les Paramètres sur cet appareil, et Importer des données sur l'autre. "
                u"Utilisez l'un ou l'autre. Une sauvegarde importée après un transfert ajoute chaque recette une deuxième fois."_s } },
        { "transferAlreadyHere",
            [](const AppLocalizations &l10n) { return l10n.transferAlreadyHere(1); },
            { u"1 recipe was already on this device and was left as it is."_s,
                u"1 Rezept war schon auf diesem Gerät und wurde unverändert gelassen."_s,
                u"1 receta ya estaba en este dispositivo y se dejó como estaba."_s,
                u"1 recette était déjà sur cet appareil et a été laissée telle quelle."_s } },
        { "reviewAndAddItems",
            [](const AppLocalizations &l10n) { return l10n.reviewAndAddItems(1); },
            { u"Review & Add (1 item)"_s, u"Prüfen & Hinzufügen (1 Artikel)"_s, u"Revisar y Añadir (1 artículos)"_s, u"Vérifier et ajouter (1 article)"_s } },
        { "reviewAndAddItems",
            [](const AppLocalizations &l10n) { return l10n.reviewAndAddItems(0); },
            { u"Review & Add (0 items)"_s, u"Prüfen & Hinzufügen (0 Artikel)"_s, u"Revisar y Añadir (0 artículos)"_s, u"Vérifier et ajouter (0 articles)"_s } },
        { "syncStatusHours",
            [](const AppLocalizations &l10n) { return l10n.syncStatusHours(1); },
            { u"Synced 1 h ago"_s, u"Vor 1 Std. synchronisiert"_s, u"Sincronizado hace 1 h"_s, u"Synchronisé il y a 1 h"_s } },
        { "usUnits",
            [](const AppLocalizations &l10n) { return l10n.usUnits(); },
            { u"cups, tablespoons, ounces, °F"_s, u"Cups, Esslöffel, Unzen, °F"_s, u"tazas, cucharadas, onzas, °F"_s, u"tasses, cuillères, onces, °F"_s } },
        { "accountCloudSync",
            [](const AppLocalizations &l10n) { return l10n.accountCloudSync(); },
            { QString(), u"Cloud-Synchronisierung"_s, u"Sincronización en la nube"_s, QString() } },
        { "transferErrorCodeUsed",
            [](const AppLocalizations &l10n) { return l10n.transferErrorCodeUsed(); },
            { u"This transfer code has already been used. If the transfer did not finish, create a new code on the sending device. Nothing "
              u"will be imported twice."_s,
                QString(),
                QString(),
                QString() } },
    });
}

// These methods take no argument, so the rows hold wording alone. The help spells out the names of
// lists and buttons instead of inserting them: "Always have" is the same name that
// pantryMovedToAlwaysHave and pantryClearNowMessage use in the pantry table. If the list is
// renamed in one of these places only, the help tells the user to look for a name that the other
// messages no longer show, so they have to change together.
TEST(QuotedTextSecondTest, FrequentlyAskedQuestions)
{
    // The slots go by position, so a QString() also keeps the later texts in their places.
    // faqPantryStep3Title needs two of them before its Spanish text; with one fewer, the Spanish
    // sentence would stand in the German slot and the French one in the Spanish slot. The first
    // three rows quote English alone, and the four after them leave English without a text, so an
    // edit to a translation of the long answers is not held by this table.
    expectQuotedTexts({
        { "faqPantryStep5Desc",
            [](const AppLocalizations &l10n) { return l10n.faqPantryStep5Desc(); },
            { u"Tap Clear all and answer Yes, then add what you bought. Your Always have list stays as it is."_s, QString(), QString(), QString() } },
        { "faqCommStep2Desc",
            [](const AppLocalizations &l10n) { return l10n.faqCommStep2Desc(); },
            { u"Open a cookbook and tap Download all. Tap Select Individual Recipes if you only want some."_s, QString(), QString(), QString() } },
        { "faqPantryQAnswer",
            [](const AppLocalizations &l10n) { return l10n.faqPantryQAnswer(); },
            { u"On hand now is food you use up, like milk, eggs and meat. The app asks about it after a while, and you can clear it all after a "
              u"shopping trip. Always have is for things you rarely run out of, like salt, flour, spices and oil. They are never counted as "
              u"missing and never cleared."_s,
                QString(),
                QString(),
                QString() } },
        { "faqPantryStep3Title",
            [](const AppLocalizations &l10n) { return l10n.faqPantryStep3Title(); },
            { QString(), QString(), u"Añade ingredientes comunes"_s, u"Ajoutez des ingrédients courants"_s } },
        { "faqPantryStep7Title",
            [](const AppLocalizations &l10n) { return l10n.faqPantryStep7Title(); },
            { QString(), u"Sehen, was du kochen kannst"_s, u"Mira qué puedes cocinar"_s, u"Voyez ce que vous pouvez cuisiner"_s } },
        { "faqCommStep1Title",
            [](const AppLocalizations &l10n) { return l10n.faqCommStep1Title(); },
            { QString(), u"Community öffnen"_s, u"Abre Comunidad"_s, u"Ouvrez Communauté"_s } },
        { "helpTitle", [](const AppLocalizations &l10n) { return l10n.helpTitle(); }, { QString(), u"Hilfe"_s, u"Ayuda"_s, u"Aide"_s } },
    });
}

// Zero is handled in several ways here, and the rows keep them apart. pantryAddedAgo(0) becomes
// "Added today", pantryCommonAddCount(0) shrinks to "Add" without a number,
// pantryCookRecipesUsing(0) becomes a sentence saying that there are none, and
// pantryCookHomeFew(0) keeps its digit. One shared treatment of 0 would therefore break some of
// them. pantryAddedAgo has a word of its own for 1 as well, "yesterday", and reaches the counted
// form with 13, "Added 13 days ago".
TEST(QuotedTextSecondTest, PantryAndDinnerSuggestions)
{
    // Where a method takes two counts, the values differ so that a swap shows:
    // pantryCookCovered(5, 8) has to read "5 of 8", and shoppingAddedAndCombined(2, 3, ...) puts 2
    // with added and 3 with combined. Names are inserted as given: "basil" stays in lower case at
    // the start of the German sentence, and "eggs, quail eggs" arrives already joined.
    // pantryCookHomeFew changes small words with the count, "A 0 les faltan" against "A 1 le
    // faltan" in Spanish and "auxquelles" against "à laquelle" in French.
    expectQuotedTexts({
        { "pantryClearNowMessage",
            [](const AppLocalizations &l10n) { return l10n.pantryClearNowMessage(3); },
            { u"This removes 3 items. Your Always have list stays."_s,
                u"Das entfernt 3 Einträge. Deine Liste Immer im Haus bleibt."_s,
                u"Se quitarán 3 artículos. Tu lista Siempre tengo se queda."_s,
                u"Cela retire 3 articles. Votre liste Toujours en stock reste."_s } },
        { "pantryMovedToAlwaysHave",
            [](const AppLocalizations &l10n) { return l10n.pantryMovedToAlwaysHave(u"Flour"_s); },
            { u"Moved Flour to Always have"_s,
                u"Flour zu Immer im Haus verschoben"_s,
                u"Flour pasó a Siempre tengo"_s,
                u"Flour est passé dans Toujours en stock"_s } },
        { "pantryAddedAgo",
            [](const AppLocalizations &l10n) { return l10n.pantryAddedAgo(0); },
            { u"Added today"_s, u"Heute hinzugefügt"_s, u"Añadido hoy"_s, u"Ajouté aujourd'hui"_s } },
        { "pantryAddedAgo",
            [](const AppLocalizations &l10n) { return l10n.pantryAddedAgo(1); },
            { u"Added yesterday"_s, u"Gestern hinzugefügt"_s, u"Añadido ayer"_s, u"Ajouté hier"_s } },
        { "pantryAddedAgo",
            [](const AppLocalizations &l10n) { return l10n.pantryAddedAgo(13); },
            { u"Added 13 days ago"_s, u"Vor 13 Tagen hinzugefügt"_s, u"Añadido hace 13 días"_s, u"Ajouté il y a 13 jours"_s } },
        { "pantryFrozenWeeks",
            [](const AppLocalizations &l10n) { return l10n.pantryFrozenWeeks(1); },
            { u"Frozen 1 week ago"_s, u"Vor 1 Woche eingefroren"_s, u"Congelado hace 1 semana"_s, u"Congelé il y a 1 semaine"_s } },
        { "pantryCommonAddCount",
            [](const AppLocalizations &l10n) { return l10n.pantryCommonAddCount(0); },
            { u"Add"_s, u"Hinzufügen"_s, u"Añadir"_s, u"Ajouter"_s } },
        { "pantryCommonAddCount",
            [](const AppLocalizations &l10n) { return l10n.pantryCommonAddCount(7); },
            { u"Add 7 ingredients"_s, u"7 Zutaten hinzufügen"_s, u"Añadir 7 ingredientes"_s, u"Ajouter 7 ingrédients"_s } },
        { "shoppingPutAwayDone",
            [](const AppLocalizations &l10n) { return l10n.shoppingPutAwayDone(1); },
            { u"Put 1 item in your pantry"_s,
                u"1 Eintrag in die Vorratskammer gelegt"_s,
                u"1 artículo guardado en tu despensa"_s,
                u"1 article rangé dans votre garde-manger"_s } },
        { "pantryCookRecipesUsing",
            [](const AppLocalizations &l10n) { return l10n.pantryCookRecipesUsing(0); },
            { u"No recipes use them yet"_s, u"Noch keine Rezepte damit"_s, u"Ninguna receta los usa todavía"_s, u"Aucune recette ne les utilise encore"_s } },
        { "pantryCookCovered",
            [](const AppLocalizations &l10n) { return l10n.pantryCookCovered(5, 8); },
            { u"5 of 8 in your pantry"_s, u"5 von 8 im Vorrat"_s, u"5 de 8 en tu despensa"_s, u"5 sur 8 dans votre garde-manger"_s } },
        { "pantryCookHaveIt",
            [](const AppLocalizations &l10n) { return l10n.pantryCookHaveIt(u"basil"_s); },
            { u"Have basil? Tap to add it to your pantry"_s,
                u"basil vorhanden? Tippen, um es zum Vorrat hinzuzufügen"_s,
                u"¿Tienes basil? Toca para añadirlo a tu despensa"_s,
                u"Vous avez basil ? Touchez pour l'ajouter au garde-manger"_s } },
        { "pantryCookMoreMissing",
            [](const AppLocalizations &l10n) { return l10n.pantryCookMoreMissing(3); },
            { u"+3 more"_s, u"+3 weitere"_s, u"+3 más"_s, u"+3 de plus"_s } },
        { "pantryCookLineFrom",
            [](const AppLocalizations &l10n) { return l10n.pantryCookLineFrom(u"Eggs"_s, u"eggs, quail eggs"_s); },
            { u"Eggs: eggs, quail eggs"_s, u"Eggs: eggs, quail eggs"_s, u"Eggs: eggs, quail eggs"_s, u"Eggs : eggs, quail eggs"_s } },
        { "pantryCookFromPantry",
            [](const AppLocalizations &l10n) { return l10n.pantryCookFromPantry(u"rice, peas"_s); },
            { u"From your pantry: rice, peas"_s,
                u"Aus deiner Vorratskammer: rice, peas"_s,
                u"De tu despensa: rice, peas"_s,
                u"De votre garde-manger : rice, peas"_s } },
        { "shoppingAddedToList",
            [](const AppLocalizations &l10n) { return l10n.shoppingAddedToList(1, u"Weekly"_s); },
            { u"Added 1 item to \"Weekly\""_s,
                u"1 Artikel hinzugefügt zu \"Weekly\""_s,
                u"1 artículo agregado a \"Weekly\""_s,
                u"1 article ajouté(s) à \"Weekly\""_s } },
        // The word forms hold no digit, so in French a count of 0 takes the word for one.
        { "shoppingAddedToList",
            [](const AppLocalizations &l10n) { return l10n.shoppingAddedToList(0, u"Weekly"_s); },
            { u"Added 0 items to \"Weekly\""_s,
                u"0 Artikel hinzugefügt zu \"Weekly\""_s,
                u"0 artículos agregados a \"Weekly\""_s,
                u"0 article ajouté(s) à \"Weekly\""_s } },
        { "shoppingItemsUpdated",
            [](const AppLocalizations &l10n) { return l10n.shoppingItemsUpdated(2, u"Weekly"_s); },
            { u"2 items updated on \"Weekly\""_s,
                u"2 Artikel aktualisiert auf \"Weekly\""_s,
                u"2 artículos actualizados en \"Weekly\""_s,
                u"2 articles mis à jour dans \"Weekly\""_s } },
        { "shoppingAddedAndCombined",
            [](const AppLocalizations &l10n) { return l10n.shoppingAddedAndCombined(2, 3, u"Weekly"_s); },
            { u"Added 2 items to \"Weekly\", 3 combined"_s,
                u"2 Artikel hinzugefügt zu \"Weekly\", 3 zusammengefasst"_s,
                u"2 artículos agregados a \"Weekly\", 3 combinados"_s,
                u"2 articles ajouté(s) à \"Weekly\", 3 combiné(s)"_s } },
        { "shoppingAddError",
            [](const AppLocalizations &l10n) { return l10n.shoppingAddError(u"offline"_s); },
            { QString(), u"Fehler: offline"_s, u"Error: offline"_s, u"Erreur : offline"_s } },
        { "pantryCookHomeReady",
            [](const AppLocalizations &l10n) { return l10n.pantryCookHomeReady(0); },
            { u"None ready yet"_s, u"Noch nichts sofort machbar"_s, u"Ninguna lista todavía"_s, u"Aucune prête pour l'instant"_s } },
        { "pantryCookHomeFew",
            [](const AppLocalizations &l10n) { return l10n.pantryCookHomeFew(0); },
            { u"0 missing 1 or 2 things"_s,
                u"0 mit 1 oder 2 fehlenden Zutaten"_s,
                u"A 0 les faltan 1 o 2 cosas"_s,
                u"0 auxquelles il manque 1 ou 2 choses"_s } },
        { "pantryCookHomeFew",
            [](const AppLocalizations &l10n) { return l10n.pantryCookHomeFew(1); },
            { u"1 missing 1 or 2 things"_s,
                u"1 mit 1 oder 2 fehlenden Zutaten"_s,
                u"A 1 le faltan 1 o 2 cosas"_s,
                u"1 à laquelle il manque 1 ou 2 choses"_s } },
        { "dinnerReasonFavouriteWeeks",
            [](const AppLocalizations &l10n) { return l10n.dinnerReasonFavouriteWeeks(3); },
            { u"A favorite you haven't made in 3 weeks"_s,
                u"Ein Favorit, seit 3 Wochen nicht gekocht"_s,
                u"Una favorita que no haces desde hace 3 semanas"_s,
                u"Un favori pas cuisiné depuis 3 semaines"_s } },
        { "dinnerReasonQuick",
            [](const AppLocalizations &l10n) { return l10n.dinnerReasonQuick(25); },
            { u"Quick: 25 min"_s, u"Schnell: 25 Min"_s, QString(), u"Rapide : 25 min"_s } },
        // An exact multiple of a million takes the general form, with all its digits.
        { "dinnerReasonRated",
            [](const AppLocalizations &l10n) { return l10n.dinnerReasonRated(1000000); },
            { u"Rated 1000000 stars"_s, u"Mit 1000000 Sternen bewertet"_s, u"Valorada con 1000000 estrellas"_s, u"Noté 1000000 étoiles"_s } },
        { "pantryFreezerSection",
            [](const AppLocalizations &l10n) { return l10n.pantryFreezerSection(); },
            { QString(), u"Gefrierschrank"_s, QString(), u"Congélateur"_s } },
        { "pantryNowHint",
            [](const AppLocalizations &l10n) { return l10n.pantryNowHint(); },
            { u"What you have right now. After you shop, clear these and add what you bought."_s, QString(), QString(), QString() } },
    });
}

// cravingMoreSteps has one row for 1 and one for 4 because adjective and noun can both change:
// "weiterer Schritt" becomes "weitere Schritte", and "autre étape" becomes "autres étapes". In
// English and Spanish the noun alone changes, "step" to "steps" and "paso" to "pasos". The French
// count of 0 is checked apart from this table, in FrenchCountOfZeroTakesTheOtherForm.
TEST(QuotedTextSecondTest, CravingWizard)
{
    // The 5 in cravingCat5Ings is fixed text, since the method takes no argument. Offering another
    // limit means editing the sentence in each language, and the digit in the method name would
    // then no longer fit. The apostrophe in "We'll" is the plain one, not the curved form; the two
    // are different characters, so exchanging one for the other makes a different QString.
    expectQuotedTexts({
        { "cravingMoreSteps",
            [](const AppLocalizations &l10n) { return l10n.cravingMoreSteps(1); },
            { u"+ 1 more step"_s, u"+ 1 weiterer Schritt"_s, u"+ 1 paso más"_s, u"+ 1 autre étape"_s } },
        { "cravingMoreSteps",
            [](const AppLocalizations &l10n) { return l10n.cravingMoreSteps(4); },
            { u"+ 4 more steps"_s, u"+ 4 weitere Schritte"_s, u"+ 4 pasos más"_s, u"+ 4 autres étapes"_s } },
        { "cravingCatLunch",
            [](const AppLocalizations &l10n) { return l10n.cravingCatLunch(); },
            { QString(), u"Mittagessen"_s, u"Almuerzo"_s, u"Déjeuner"_s } },
        { "cravingCatSnack", [](const AppLocalizations &l10n) { return l10n.cravingCatSnack(); }, { QString(), QString(), u"Tentempié"_s, u"Encas"_s } },
        { "cravingMoodHint",
            [](const AppLocalizations &l10n) { return l10n.cravingMoodHint(); },
            { u"We'll find something you'll love"_s, QString(), QString(), QString() } },
        { "cravingCat5Ings",
            [](const AppLocalizations &l10n) { return l10n.cravingCat5Ings(); },
            { u"5 ingredients or less"_s, QString(), QString(), QString() } },
    });
}

// Quotation marks around an inserted name belong to the message, and the caller passes the bare
// name. The style depends on the language and also on the message: shoppingAddNamed and
// listGenSeeBelow use “ ”, „ “ and « », while shoppingDeleteCategoryMessage and
// shoppingCategoryFor use straight quotes in the four languages. Changing the catalogues over to
// one style would leave some of these rows without a match, and a caller that adds its own quotes
// would show them doubled.
TEST(QuotedTextSecondTest, ShoppingListsAndGroceryService)
{
    // Where a message has two counts, each picks its own word form: shoppingItemsFromRecipes(5, 1)
    // gives "5 items from 1 recipe" and (1, 3) gives "1 item from 3 recipes". French zero depends
    // on the message: shoppingItems(0) reads "0 article" in the singular, but
    // shoppingAddItemsToList(0) reads "0 articles", so no single rule for 0 fits both. The row for
    // a denied login passes a null QString as the reason; the text then ends in a colon and a
    // space, and that trailing space is part of the expected value.
    expectQuotedTexts({
        { "shoppingDeleteSharedListConfirm",
            [](const AppLocalizations &l10n) { return l10n.shoppingDeleteSharedListConfirm(1); },
            { u"This list is shared with 1 person. Deleting it stops syncing for everyone."_s,
                u"Diese Liste ist mit 1 Person geteilt. Wenn du sie löschst, wird sie für niemanden mehr synchronisiert."_s,
                u"Esta lista está compartida con 1 persona. Si la eliminas, dejará de sincronizarse para todos."_s,
                u"Cette liste est partagée avec 1 personne. La supprimer arrête la synchronisation pour tout le monde."_s } },
        { "shoppingItemsRemoved",
            [](const AppLocalizations &l10n) { return l10n.shoppingItemsRemoved(4); },
            { u"4 items removed"_s, u"4 Einträge entfernt"_s, u"4 artículos eliminados"_s, u"4 articles supprimés"_s } },
        { "shoppingAddNamed",
            [](const AppLocalizations &l10n) { return l10n.shoppingAddNamed(u"milk"_s); },
            { u"Add “milk”"_s, u"„milk“ hinzufügen"_s, u"Agregar “milk”"_s, u"Ajouter « milk »"_s } },
        { "shoppingNamedItemRemoved",
            [](const AppLocalizations &l10n) { return l10n.shoppingNamedItemRemoved(u"Milk"_s); },
            { u"Milk removed"_s, u"Milk entfernt"_s, u"Se quitó Milk"_s, u"Milk supprimé"_s } },
        { "shoppingDeleteCategoryMessage",
            [](const AppLocalizations &l10n) { return l10n.shoppingDeleteCategoryMessage(u"Snacks"_s); },
            { u"Delete \"Snacks\"? Items in this category will become uncategorized."_s,
                u"\"Snacks\" löschen? Artikel in dieser Kategorie werden ohne Kategorie."_s,
                u"¿Eliminar \"Snacks\"? Los artículos en esta categoría quedarán sin categoría."_s,
                u"Supprimer \"Snacks\" ? Les articles deviendront non catégorisés."_s } },
        { "shoppingPriority",
            [](const AppLocalizations &l10n) { return l10n.shoppingPriority(1); },
            { u"Priority: 1"_s, u"Priorität: 1"_s, u"Prioridad: 1"_s, u"Priorité : 1"_s } },
        { "shoppingMappingsInfo",
            [](const AppLocalizations &l10n) { return l10n.shoppingMappingsInfo(12); },
            { u"Tap the category to change where an ingredient goes. (12 mappings)"_s,
                u"Tippe auf die Kategorie um die Zuordnung zu ändern. (12 Zuordnungen)"_s,
                u"Toca la categoría para cambiar dónde va un ingrediente. (12 asignaciones)"_s,
                u"Appuyez sur la catégorie pour modifier l'emplacement. (12 correspondances)"_s } },
        { "shoppingCategoryFor",
            [](const AppLocalizations &l10n) { return l10n.shoppingCategoryFor(u"kale"_s); },
            { u"Category for \"kale\""_s, u"Kategorie für \"kale\""_s, u"Categoría para \"kale\""_s, u"Catégorie pour \"kale\""_s } },
        { "shoppingRecipesIngredientsSelected",
            [](const AppLocalizations &l10n) { return l10n.shoppingRecipesIngredientsSelected(1, 0); },
            { u"1 recipe • 0 ingredients selected"_s,
                u"1 Rezept • 0 Zutaten ausgewählt"_s,
                u"1 receta • 0 ingredientes seleccionados"_s,
                u"1 recette • 0 ingrédients sélectionnés"_s } },
        { "listGenSelectedOf",
            [](const AppLocalizations &l10n) { return l10n.listGenSelectedOf(3, 9); },
            { u"3/9 ingredients"_s, u"3/9 Zutaten"_s, QString(), u"3/9 ingrédients"_s } },
        { "listGenSeeBelow",
            [](const AppLocalizations &l10n) { return l10n.listGenSeeBelow(u"Pesto"_s); },
            { u"See \"Pesto\" below"_s, u"Siehe „Pesto“ unten"_s, u"Ver “Pesto” abajo"_s, u"Voir « Pesto » ci-dessous"_s } },
        { "listGenLinksTo",
            [](const AppLocalizations &l10n) { return l10n.listGenLinksTo(2); },
            { u"Links to 2 recipes. Select which to include:"_s,
                u"Verknüpft mit 2 Rezepten. Wähle aus, was einbezogen werden soll:"_s,
                u"Vinculado a 2 recetas. Selecciona cuáles incluir:"_s,
                u"Lié à 2 recettes. Sélectionnez celles à inclure :"_s } },
        { "listGenInRecipe",
            [](const AppLocalizations &l10n) { return l10n.listGenInRecipe(u"Pesto"_s); },
            { QString(), QString(), u"en Pesto"_s, u"dans Pesto"_s } },
        { "shoppingItemsFromRecipes",
            [](const AppLocalizations &l10n) { return l10n.shoppingItemsFromRecipes(5, 1); },
            { u"5 items from 1 recipe"_s, u"5 Artikel aus 1 Rezept"_s, u"5 artículos de 1 receta"_s, u"5 articles de 1 recette"_s } },
        { "shoppingItemsFromRecipes",
            [](const AppLocalizations &l10n) { return l10n.shoppingItemsFromRecipes(1, 3); },
            { u"1 item from 3 recipes"_s, u"1 Artikel aus 3 Rezepten"_s, u"1 artículo de 3 recetas"_s, u"1 article de 3 recettes"_s } },
        { "shoppingAddItemsToList",
            [](const AppLocalizations &l10n) { return l10n.shoppingAddItemsToList(0); },
            { u"Add 0 items to list"_s, u"0 Artikel zur Liste hinzufügen"_s, u"Agregar 0 artículos a la lista"_s, u"Ajouter 0 articles à la liste"_s } },
        { "shoppingAlreadyPlanned",
            [](const AppLocalizations &l10n) { return l10n.shoppingAlreadyPlanned(u"Mon 3, Wed 5"_s); },
            { u"Already in your meal plan: Mon 3, Wed 5"_s,
                u"Schon im Essensplan: Mon 3, Wed 5"_s,
                u"Ya está en tu plan de comidas: Mon 3, Wed 5"_s,
                u"Déjà au menu : Mon 3, Wed 5"_s } },
        { "shoppingMealPlanAddedCount",
            [](const AppLocalizations &l10n) { return l10n.shoppingMealPlanAddedCount(2); },
            { u"Added 2 recipes to meal plan"_s,
                u"2 Rezepte zum Essensplan hinzugefügt"_s,
                u"Se añadieron 2 recetas al plan de comidas"_s,
                u"2 recettes ajoutées au menu"_s } },
        { "krogerLoginDenied",
            [](const AppLocalizations &l10n) { return l10n.krogerLoginDenied(QString()); },
            { u"Kroger login was denied: "_s,
                u"Kroger-Anmeldung abgelehnt: "_s,
                u"Inicio de sesión en Kroger denegado: "_s,
                u"Connexion Kroger refusée : "_s } },
        { "shoppingItems",
            [](const AppLocalizations &l10n) { return l10n.shoppingItems(0); },
            { QString(), u"0 Artikel"_s, u"0 artículos"_s, u"0 article"_s } },
        { "shoppingItems", [](const AppLocalizations &l10n) { return l10n.shoppingItems(1); }, { QString(), u"1 Artikel"_s, u"1 artículo"_s, u"1 article"_s } },
        { "listName", [](const AppLocalizations &l10n) { return l10n.listName(); }, { QString(), QString(), u"Nombre de la lista"_s, QString() } },
        { "shoppingAddingToList", [](const AppLocalizations &l10n) { return l10n.shoppingAddingToList(); }, { u"Adding…"_s, QString(), QString(), QString() } },
    });
}

// Dates reach plannerDateRange as finished text, which is why "Mar 3" stands unchanged in the
// German, Spanish and French results; putting them into the user's language is up to the caller.
// plannerMealsRemoved is checked with 1 and 2 because the change may sit in one word only: French
// "repas" is the same in both, and just "supprimé" and "supprimés" tell the counts apart.
TEST(QuotedTextSecondTest, MealPlannerAndWeekdays)
{
    // A range cannot be built by joining two dates with one translated word: Spanish needs "Del
    // Mar 3 al Mar 9" and French "Du Mar 3 au Mar 9", with a word before the first date as well.
    // plannerMealAdded takes the dish first and the meal second, giving "Soup added to Lunch".
    // Both are inserted as plain text, so the ending of the verb cannot follow the gender of the
    // dish: the Spanish text has "agregada" and the French one "ajouté" for the same Soup.
    expectQuotedTexts({
        { "plannerDateRange",
            [](const AppLocalizations &l10n) { return l10n.plannerDateRange(u"Mar 3"_s, u"Mar 9"_s); },
            { u"Mar 3 to Mar 9"_s, u"Mar 3 bis Mar 9"_s, u"Del Mar 3 al Mar 9"_s, u"Du Mar 3 au Mar 9"_s } },
        { "plannerMealsRemoved",
            [](const AppLocalizations &l10n) { return l10n.plannerMealsRemoved(1); },
            { u"1 meal removed"_s, u"1 Mahlzeit entfernt"_s, u"1 comida eliminada"_s, u"1 repas supprimé"_s } },
        { "plannerMealsRemoved",
            [](const AppLocalizations &l10n) { return l10n.plannerMealsRemoved(2); },
            { u"2 meals removed"_s, u"2 Mahlzeiten entfernt"_s, u"2 comidas eliminadas"_s, u"2 repas supprimés"_s } },
        { "plannerMealAdded",
            [](const AppLocalizations &l10n) { return l10n.plannerMealAdded(u"Soup"_s, u"Lunch"_s); },
            { u"Soup added to Lunch"_s, u"Soup zu Lunch hinzugefügt"_s, u"Soup agregada a Lunch"_s, u"Soup ajouté au Lunch"_s } },
        { "mealPlanDate", [](const AppLocalizations &l10n) { return l10n.mealPlanDate(); }, { QString(), QString(), u"Fecha"_s, u"Date"_s } },
        { "plannedServingsRecipeDefault",
            [](const AppLocalizations &l10n) { return l10n.plannedServingsRecipeDefault(); },
            { u"Recipe's servings"_s, QString(), QString(), QString() } },
        { "sunday", [](const AppLocalizations &l10n) { return l10n.sunday(); }, { u"Sunday"_s, QString(), QString(), QString() } },
    });
}

// Numbers are inserted without conversion: 250 stays 250 whether the text says "cal" or, in
// German, "kcal". Some figures are not arguments at all: bulkNutritionLowMatchCount(2) inserts
// just the 2, while the 70 is written into each text, as "70%" in English and "70 %" in the other
// three. The examples in nutritionScaleHint are fixed too. German writes them with decimal commas,
// "0,5, 1,5, 3,0", so the comma there both marks decimals and separates the items.
TEST(QuotedTextSecondTest, NutritionAllergensAndProductLookup)
{
    // The title of the allergy warning starts with two code points: U+26A0 is the warning sign,
    // and U+FE0F after it asks for the coloured emoji form. The second one has no shape of its
    // own, so the escapes make it visible in the source; without it the text looks nearly the same
    // but is a different string. bulkNutritionProgress(3, 40) takes the current recipe first and
    // the total second. bulkNutritionEntered(1) needs the singular verb along with the number, as
    // in "1 of them was entered".
    expectQuotedTexts({
        { "nutriSheetLinkedNoNutrition",
            [](const AppLocalizations &l10n) { return l10n.nutriSheetLinkedNoNutrition(u"Pesto"_s); },
            { u"Pesto: no nutrition data"_s,
                u"Pesto: keine Nährwertangaben"_s,
                u"Pesto: sin datos nutricionales"_s,
                u"Pesto : aucune donnée nutritionnelle"_s } },
        { "nutriSheetResultsFound",
            [](const AppLocalizations &l10n) { return l10n.nutriSheetResultsFound(1); },
            { u"1 result found"_s, u"1 Ergebnis gefunden"_s, QString(), u"1 résultat trouvé"_s } },
        { "nutriSheetCalPerServing",
            [](const AppLocalizations &l10n) { return l10n.nutriSheetCalPerServing(250); },
            { u"250 cal per serving"_s, u"250 kcal pro Portion"_s, u"250 cal por porción"_s, u"250 cal par portion"_s } },
        // Ten thousand prints as five digits without a separator.
        { "nutriSheetCalTotal",
            [](const AppLocalizations &l10n) { return l10n.nutriSheetCalTotal(10000); },
            { u"10000 cal total"_s, u"10000 kcal gesamt"_s, u"10000 cal en total"_s, u"10000 cal au total"_s } },
        { "nutriSheetFromRecipe",
            [](const AppLocalizations &l10n) { return l10n.nutriSheetFromRecipe(u"Pesto"_s); },
            { u"Nutrition from Pesto"_s, u"Nährwerte aus Pesto"_s, u"Nutrición de Pesto"_s, u"Valeurs nutritionnelles de Pesto"_s } },
        { "bulkNutritionEntered",
            [](const AppLocalizations &l10n) { return l10n.bulkNutritionEntered(1); },
            { u"1 of them was entered by hand or came with the recipe"_s,
                u"1 davon wurde von Hand eingegeben oder kam mit dem Rezept"_s,
                u"1 de ellas se introdujo a mano o venía con la receta"_s,
                u"1 d'entre elles a été saisie à la main ou est venue avec la recette"_s } },
        { "bulkNutritionProgress",
            [](const AppLocalizations &l10n) { return l10n.bulkNutritionProgress(3, 40); },
            { u"Calculating recipe 3 of 40"_s, u"Rezept 3 von 40 wird berechnet"_s, u"Calculando la receta 3 de 40"_s, u"Calcul de la recette 3 sur 40"_s } },
        // A count of 0 takes the other text in all four languages, French included.
        { "bulkNutritionSkippedCount",
            [](const AppLocalizations &l10n) { return l10n.bulkNutritionSkippedCount(0); },
            { u"0 recipes skipped"_s, u"0 Rezepte übersprungen"_s, u"0 recetas omitidas"_s, u"0 recettes ignorées"_s } },
        { "bulkNutritionExternalCount",
            [](const AppLocalizations &l10n) { return l10n.bulkNutritionExternalCount(1); },
            { u"Includes 1 sub-recipe from another cookbook"_s,
                u"Davon 1 Unterrezept aus einem anderen Kochbuch"_s,
                u"Incluye 1 subreceta de otro recetario"_s,
                u"Dont 1 sous-recette d'un autre livre"_s } },
        { "bulkNutritionLowMatchCount",
            [](const AppLocalizations &l10n) { return l10n.bulkNutritionLowMatchCount(2); },
            { u"2 recipes matched less than 70% of their ingredients"_s,
                u"Bei 2 Rezepten wurden weniger als 70 % der Zutaten erkannt"_s,
                u"En 2 recetas se reconoció menos del 70 % de los ingredientes"_s,
                u"2 recettes ont moins de 70 % de leurs ingrédients reconnus"_s } },
        { "barcodeDataUpdated",
            [](const AppLocalizations &l10n) { return l10n.barcodeDataUpdated(u"May 2024"_s); },
            { u"updated May 2024"_s, u"aktualisiert May 2024"_s, u"actualizado: May 2024"_s, u"mis à jour : May 2024"_s } },
        // No one form: the single text serves every count.
        { "allergySelectedCount",
            [](const AppLocalizations &l10n) { return l10n.allergySelectedCount(1); },
            { u"1 allergens selected"_s, u"1 Allergene ausgewählt"_s, u"1 alérgenos seleccionados"_s, u"1 allergènes sélectionnés"_s } },
        { "allergyWarningTitle",
            [](const AppLocalizations &l10n) { return l10n.allergyWarningTitle(); },
            { u"\u26a0\ufe0f Allergy Warning"_s,
                u"\u26a0\ufe0f Allergie-Warnung"_s,
                u"\u26a0\ufe0f Advertencia de alergia"_s,
                u"\u26a0\ufe0f Avertissement d'allergie"_s } },
        { "nutritionScaleHint",
            [](const AppLocalizations &l10n) { return l10n.nutritionScaleHint(); },
            { u"e.g. 0.5, 1.5, 3.0"_s, u"z.B. 0,5, 1,5, 3,0"_s, u"ej. 0.5, 1.5, 3.0"_s, u"ex. : 0.5, 1.5, 3.0"_s } },
        { "nutritionTransFat",
            [](const AppLocalizations &l10n) { return l10n.nutritionTransFat(); },
            { u"Trans Fat"_s, u"Transfette"_s, u"Grasa Trans"_s, u"Graisses trans"_s } },
        { "allergyInfoText",
            [](const AppLocalizations &l10n) { return l10n.allergyInfoText(); },
            { u"Select your allergens below. Brindlewick will warn you when recipes contain ingredients you're allergic to."_s,
                u"Wählen Sie unten Ihre Allergene aus. Brindlewick warnt Sie, wenn Rezepte Zutaten enthalten, gegen die Sie allergisch sind."_s,
                u"Seleccione sus alérgenos a continuación. Brindlewick le advertirá cuando las recetas contengan ingredientes a los que es "
                u"alérgico."_s,
                u"Sélectionnez vos allergènes. Brindlewick vous avertira quand des recettes en contiennent."_s } },
        { "allergyWarningContains",
            [](const AppLocalizations &l10n) { return l10n.allergyWarningContains(); },
            { u"May contain:"_s, QString(), QString(), u"Peut contenir :"_s } },
        { "nutritionEmpty", [](const AppLocalizations &l10n) { return l10n.nutritionEmpty(); }, { QString(), u"Keine Nährwertdaten"_s, QString(), QString() } },
        { "chartDonut", [](const AppLocalizations &l10n) { return l10n.chartDonut(); }, { QString(), QString(), u"Dona"_s, u"Anneau"_s } },
        { "nutritionSearchFood",
            [](const AppLocalizations &l10n) { return l10n.nutritionSearchFood(); },
            { u"Search foods..."_s, QString(), QString(), QString() } },
    });
}

// A message about the same kind of thing may or may not follow its count. exportLinkedBody does: 1
// gives "1 linked recipe" and 0 gives "0 linked recipes", in French "1 recette liée" and "0
// recettes liées". trashSelectedCount in French carries the choice in its ending instead,
// "sélectionnée(s)". The dots differ as well: trashDeletingCount ends in three full stops, while
// shoppingAddingToList in the shopping table ends in the single ellipsis character, and the two
// are not equal as strings.
TEST(QuotedTextSecondTest, TrashExportBackupAndErrors)
{
    // permanentlyDeleteWarning takes a phrase, and the lambda fetches it from the same l10n
    // object, so sentence and phrase share a language. The phrase lands in the middle of the
    // sentence, which is why it starts in lower case and why the French one brings its own
    // article, "les données locales". Reasons such as "disk full" and "locked" are inserted
    // untranslated: resetFailedNothingDeleted puts the reason in brackets at the end, while
    // errorSavingRecipe puts it after a colon.
    expectQuotedTexts({
        { "trashDeletedDaysAgo",
            [](const AppLocalizations &l10n) { return l10n.trashDeletedDaysAgo(4); },
            { u"Deleted 4 days ago"_s, u"Vor 4 Tagen gelöscht"_s, u"Eliminada hace 4 días"_s, u"Supprimé il y a 4 jours"_s } },
        { "trashDaysLeft",
            [](const AppLocalizations &l10n) { return l10n.trashDaysLeft(26); },
            { u"26 days left"_s, u"26 Tage übrig"_s, u"26 días restantes"_s, u"26 jours restants"_s } },
        { "trashSelectedCount",
            [](const AppLocalizations &l10n) { return l10n.trashSelectedCount(2); },
            { QString(), QString(), u"2 seleccionadas"_s, u"2 sélectionnée(s)"_s } },
        // The trash messages keep their plural wording for every count.
        { "trashBulkDeleted",
            [](const AppLocalizations &l10n) { return l10n.trashBulkDeleted(1); },
            { u"1 recipes deleted"_s, u"1 Rezepte gelöscht"_s, u"1 recetas eliminadas"_s, u"1 recettes supprimées"_s } },
        { "trashBulkDeleteConfirm",
            [](const AppLocalizations &l10n) { return l10n.trashBulkDeleteConfirm(3); },
            { u"Permanently delete 3 recipes? This cannot be undone."_s,
                u"3 Rezepte endgültig löschen? Dies kann nicht rückgängig gemacht werden."_s,
                u"¿Eliminar permanentemente 3 recetas? Esto no se puede deshacer."_s,
                u"Supprimer définitivement 3 recettes ? Cette action est irréversible."_s } },
        { "trashDeletingCount",
            [](const AppLocalizations &l10n) { return l10n.trashDeletingCount(2); },
            { u"Deleting 2 recipes..."_s, u"2 Rezepte werden gelöscht..."_s, u"Eliminando 2 recetas..."_s, u"Suppression de 2 recettes..."_s } },
        { "trashBulkRestored",
            [](const AppLocalizations &l10n) { return l10n.trashBulkRestored(5); },
            { u"5 recipes restored"_s, u"5 Rezepte wiederhergestellt"_s, u"5 recetas restauradas"_s, u"5 recettes restaurées"_s } },
        { "exportLinkedBody",
            [](const AppLocalizations &l10n) { return l10n.exportLinkedBody(1); },
            { u"This recipe has 1 linked recipe:"_s,
                u"Dieses Rezept hat 1 verknüpftes Rezept:"_s,
                u"Esta receta tiene 1 receta vinculada:"_s,
                u"Cette recette a 1 recette liée :"_s } },
        { "exportLinkedBody",
            [](const AppLocalizations &l10n) { return l10n.exportLinkedBody(0); },
            { u"This recipe has 0 linked recipes:"_s,
                u"Dieses Rezept hat 0 verknüpfte Rezepte:"_s,
                u"Esta receta tiene 0 recetas vinculadas:"_s,
                u"Cette recette a 0 recettes liées :"_s } },
        { "exportOnlyRecipe",
            [](const AppLocalizations &l10n) { return l10n.exportOnlyRecipe(u"Pie"_s); },
            { u"Only Pie"_s, u"Nur Pie"_s, QString(), u"Seulement Pie"_s } },
        { "backupReminderDaysAgo",
            [](const AppLocalizations &l10n) { return l10n.backupReminderDaysAgo(1); },
            { u"Last backup was 1 day ago"_s,
                u"Letztes Backup war vor 1 Tag"_s,
                u"La última copia fue hace 1 día"_s,
                u"Dernière sauvegarde il y a 1 jour"_s } },
        { "permanentlyDeleteWarning",
            [](const AppLocalizations &l10n) { return l10n.permanentlyDeleteWarning(l10n.resetScopeLocal()); },
            { u"This will permanently delete local data. This cannot be undone."_s,
                u"Dies wird lokale Daten dauerhaft löschen. Dies kann nicht rückgängig gemacht werden."_s,
                u"Esto eliminará permanentemente datos locales. Esta acción no se puede deshacer."_s,
                u"Cela supprimera définitivement les données locales. Cette action est irréversible."_s } },
        { "resetFailedNothingDeleted",
            [](const AppLocalizations &l10n) { return l10n.resetFailedNothingDeleted(u"disk full"_s); },
            { u"Reset failed: no data was deleted. (disk full)"_s,
                u"Zurücksetzen fehlgeschlagen: Es wurden keine Daten gelöscht. (disk full)"_s,
                u"El restablecimiento falló: no se eliminó ningún dato. (disk full)"_s,
                u"Échec de la réinitialisation : aucune donnée n'a été supprimée. (disk full)"_s } },
        { "errorSavingRecipe",
            [](const AppLocalizations &l10n) { return l10n.errorSavingRecipe(u"locked"_s); },
            { u"Error saving recipe: locked"_s,
                u"Fehler beim Speichern: locked"_s,
                u"Error al guardar: locked"_s,
                u"Erreur lors de l'enregistrement : locked"_s } },
        { "backupReminderTitle",
            [](const AppLocalizations &l10n) { return l10n.backupReminderTitle(); },
            { u"Cloud sync isn't on"_s, QString(), QString(), QString() } },
        { "codeCopied", [](const AppLocalizations &l10n) { return l10n.codeCopied(); }, { u"Code copied!"_s, QString(), QString(), u"Code copié !"_s } },
    });
}

// metricUnits is the counterpart of usUnits in the account table: each lists sample units and ends
// in its temperature sign, °C here and °F there, so the two are best edited together. The name of
// the surprise card sits inside settingsSurpriseMe in plain single quotes and is translated with
// the sentence, so it is no argument either. In the colorPickerHex row the four texts are equal,
// since the word is the same in each language.
TEST(QuotedTextSecondTest, SettingsAppearanceShortcutsAndNavigation)
{
    // The place of the query in paletteSearchAll differs by language: it comes last in English,
    // between "nach" and "durchsuchen" in German, and right after the verb in Spanish and French.
    // The message therefore needs a placeholder of its own in each language; adding the query to
    // the end of a translated text would work for English alone. customThemeLinkButton shows the
    // same need, with "Link to dark" against "Mit dark verknüpfen".
    expectQuotedTexts({
        { "customThemeLinkButton",
            [](const AppLocalizations &l10n) { return l10n.customThemeLinkButton(u"dark"_s); },
            { u"Link to dark"_s, u"Mit dark verknüpfen"_s, QString(), u"Lier à dark"_s } },
        { "paletteSearchAll",
            [](const AppLocalizations &l10n) { return l10n.paletteSearchAll(u"soup"_s); },
            { u"Search all recipes for “soup”"_s,
                u"Alle Rezepte nach „soup“ durchsuchen"_s,
                u"Buscar “soup” en todas las recetas"_s,
                u"Rechercher « soup » dans toutes les recettes"_s } },
        { "settingsSurpriseMe",
            [](const AppLocalizations &l10n) { return l10n.settingsSurpriseMe(); },
            { u"Show 'Surprise Me' card"_s, u"'Überrasch mich'-Karte anzeigen"_s, u"Mostrar tarjeta 'Sorpréndeme'"_s, u"Afficher la carte 'Surprise'"_s } },
        { "metricUnits",
            [](const AppLocalizations &l10n) { return l10n.metricUnits(); },
            { u"milliliters, grams, °C"_s, u"Milliliter, Gramm, °C"_s, u"mililitros, gramos, °C"_s, u"millilitres, grammes, °C"_s } },
        { "colorPickerHex", [](const AppLocalizations &l10n) { return l10n.colorPickerHex(); }, { u"Hex"_s, u"Hex"_s, u"Hex"_s, u"Hex"_s } },
        { "themePreviewRecipe",
            [](const AppLocalizations &l10n) { return l10n.themePreviewRecipe(); },
            { u"Butter Chicken"_s, QString(), u"Pollo a la mantequilla"_s, u"Poulet au beurre"_s } },
        { "color", [](const AppLocalizations &l10n) { return l10n.color(); }, { QString(), u"Farbe"_s, u"Color"_s, u"Couleur"_s } },
        { "tabInstructions",
            [](const AppLocalizations &l10n) { return l10n.tabInstructions(); },
            { QString(), u"Anleitung"_s, u"Instrucciones"_s, u"Instructions"_s } },
        { "homeRecentRecipes",
            [](const AppLocalizations &l10n) { return l10n.homeRecentRecipes(); },
            { QString(), u"Kürzlich angesehen"_s, QString(), u"Vues récemment"_s } },
        { "widgetTodaysMealsTitle",
            [](const AppLocalizations &l10n) { return l10n.widgetTodaysMealsTitle(); },
            { u"Today's meals"_s, QString(), QString(), QString() } },
        { "colorThemeSubtitle",
            [](const AppLocalizations &l10n) { return l10n.colorThemeSubtitle(); },
            { u"Choose your app's color palette"_s, QString(), QString(), QString() } },
    });
}

// French counts of 0 take the other form with the digit 0 wherever the one form spells the digit 1.
TEST(QuotedTextSecondTest, FrenchCountOfZeroTakesTheOtherForm)
{
    // The French class is used directly, without a table and its lambdas, because these cases
    // concern one language. The usual plural rules count 0 as singular in French. A singular text
    // with the digit 1 written into it would then announce one recipe where there are none, so
    // such messages have to send 0 to the plural text.
    const AppLocalizationsFr fr;
    // With 1, the account table expects "1 recette était déjà sur cet appareil et a été laissée
    // telle quelle". With 0, the noun, both verbs, the participle and "telles quelles" turn plural
    // together, so the full sentence is compared and not just its beginning.
    EXPECT_EQ(fr.transferAlreadyHere(0), u"0 recettes étaient déjà sur cet appareil et ont été laissées telles quelles."_s);
    // The count stands only in the first sentence, where 0 gives "0 photos ne tenaient pas" and
    // "restent". The advice after it is the same as in the French text for 2 in the account table,
    // so an edit to that advice has to be made in both expected texts.
    EXPECT_EQ(fr.transferPhotosLeftOut(0),
        u"0 photos ne tenaient pas dans le transfert et restent sur cet appareil. Pour tout déplacer avec toutes les photos, n'utilisez "
        u"pas ce code. Utilisez plutôt Exporter les données dans les Paramètres sur cet appareil, et Importer des données sur l'autre."_s);
    // Only the opening sentence is compared, since that is where the count and the verbs that
    // agree with it stand: "ne tiennent pas" and "resteraient" here, against "ne tient pas" and
    // "resterait" for 1 in the account table. The instructions that follow are outside this check.
    EXPECT_TRUE(fr.transferPhotosLeftOutAsk(0).startsWith(u"0 photos ne tiennent pas dans un transfert et resteraient sur cet appareil. "_s));
    // This repeats the French slot of the reviewAndAddItems(0) row in the account table, so a
    // change to the wording has to be made in both places.
    EXPECT_EQ(fr.reviewAndAddItems(0), u"Vérifier et ajouter (0 articles)"_s);
    // The pantry table quotes this message with 3; here 0 takes the same plural "articles".
    // Compare shoppingItems(0) in the shopping table, which gives "0 article": the treatment of
    // French zero belongs to the single message and cannot be carried over from one to another.
    EXPECT_EQ(fr.pantryClearNowMessage(0), u"Cela retire 0 articles. Votre liste Toujours en stock reste."_s);
    // Both words after the number change with it: 1 gives "+ 1 autre étape" in the craving table,
    // and 0 has to give "autres étapes" with the digit 0, like the text for 4.
    EXPECT_EQ(fr.cravingMoreSteps(0), u"+ 0 autres étapes"_s);
}

// The settings table already quotes this message in full with the one-word query "soup". This case
// adds a query with a space inside it and accented letters, which has to come through unchanged,
// neither split nor stripped of its accents.
TEST(QuotedTextSecondTest, FrenchPaletteSearchPutsTheQueryBetweenGuillemets)
{
    // The marks are written into the French message and do not come from the caller, so calling
    // the French class with the bare query is enough to see them.
    const AppLocalizationsFr fr;
    // Just the quoted part is looked for, so the words around it may change without touching this
    // test. The space inside each guillemet is part of the expected text: «pâte brisée» without
    // the spaces would not be found.
    EXPECT_TRUE(fr.paletteSearchAll(u"pâte brisée"_s).contains(u"« pâte brisée »"_s));
}

// The warning before deleting all data names the account in every language, and the starter recipes
// are counted as the 13 that the program adds.
TEST(QuotedTextSecondTest, ResetWarningsAndStarterRecipes)
{
    // The first row completes the permanentlyDeleteWarning row of the trash table: the sentence is
    // the same, but resetScopeAll() supplies the phrase in place of resetScopeLocal(). In German
    // "lokale Daten" thus becomes "alle Daten, die Cloud-Synchronisierung und dein Konto". The
    // phrase is a list, so it has to read well between the words before and after it in each
    // language. The two rows about starter recipes quote English alone; the loop below looks at
    // the number in the other catalogues.
    expectQuotedTexts({
        { "permanentlyDeleteWarning",
            [](const AppLocalizations &l10n) { return l10n.permanentlyDeleteWarning(l10n.resetScopeAll()); },
            { u"This will permanently delete all data, cloud sync, and your account. This cannot be undone."_s,
                u"Dies wird alle Daten, die Cloud-Synchronisierung und dein Konto dauerhaft löschen. Dies kann nicht rückgängig gemacht "
                u"werden."_s,
                u"Esto eliminará permanentemente todos los datos, la sincronización en la nube y tu cuenta. Esta acción no se puede "
                u"deshacer."_s,
                u"Cela supprimera définitivement toutes les données, la synchronisation cloud et votre compte. Cette action est "
                u"irréversible."_s } },
        { "settingsRestoreDefaultsSubtitle",
            [](const AppLocalizations &l10n) { return l10n.settingsRestoreDefaultsSubtitle(); },
            { u"Re-add the 13 starter recipes"_s, QString(), QString(), QString() } },
        { "settingsRestoreDefaultsConfirm",
            [](const AppLocalizations &l10n) { return l10n.settingsRestoreDefaultsConfirm(); },
            { u"Add 13 starter recipes to your cookbook? Existing recipes won't be affected."_s, QString(), QString(), QString() } },
    });
    // The object is kept in a named variable so that it lives for the whole loop. The loop handles
    // plain pointers obtained from it and does not delete them.
    const Catalogues catalogues;
    // Going through the catalogues reaches the translations that the table leaves as QString(),
    // without quoting their sentences: the number has to be there, and the wording around it is
    // free.
    for (const AppLocalizations *catalogue : catalogues.all()) {
        // The checks below are the same in each pass, so a failure would not tell which language
        // it came from. The trace adds the locale name to failures reported until the end of the
        // loop body. The name is turned into a std::string because that is a type the test library
        // can print.
        SCOPED_TRACE(catalogue->localeName().toStdString());
        // The 13 is written into the text and is not passed in, since the method takes no
        // argument. If the number of starter recipes changes, this check, the two below and the
        // English rows above have to be changed along with the messages.
        EXPECT_TRUE(catalogue->settingsRestoreDefaultsSubtitle().contains(u"13"_s));
        // The confirmation is a separate message from the subtitle, so one can be updated without
        // the other; checking both keeps them on the same number. EXPECT_TRUE lets the loop go on
        // after a failure, so one run can name several languages that lack the number.
        EXPECT_TRUE(catalogue->settingsRestoreDefaultsConfirm().contains(u"13"_s));
        // Finding 13 does not rule out a second number: a text with both 13 and 10 would pass the
        // line above and fail here. The search is for the two characters side by side, so a longer
        // number such as 100 in this sentence would fail too.
        EXPECT_FALSE(catalogue->settingsRestoreDefaultsConfirm().contains(u"10"_s));
    }
}

} // namespace
} // namespace bw

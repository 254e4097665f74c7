#include "app/l10n/applocalizations.h"
#include "app/l10n/generated/localizedtexts.h"
#include "tests/l10n/quotedtexts.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>

#include <array>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::Catalogues;
using test::expectQuotedTexts;
using test::QuotedText;

TEST(QuotedTextTest, ShellSettingsAndHome)
{
    expectQuotedTexts({
        { "keyCtrl", [](const AppLocalizations &l10n) { return l10n.keyCtrl(); }, { u"Ctrl"_s, u"Strg"_s, u"Ctrl"_s, u"Ctrl"_s } },
        { "keyEsc", [](const AppLocalizations &l10n) { return l10n.keyEsc(); }, { u"Esc"_s, u"Esc"_s, u"Esc"_s, u"Échap"_s } },
        { "customThemeLinkedOverlay",
            [](const AppLocalizations &l10n) { return l10n.customThemeLinkedOverlay(u"dark"_s); },
            { u"Colors are auto-generated from your dark theme"_s,
                u"Farben werden automatisch aus Ihrem dark-Design generiert"_s,
                u"Los colores se generan automáticamente a partir de tu tema dark"_s,
                u"Les couleurs sont générées automatiquement à partir de votre thème dark"_s } },
        { "starterRecipesAdded",
            [](const AppLocalizations &l10n) { return l10n.starterRecipesAdded(1); },
            { u"Added 1 starter recipes! 🎉"_s,
                u"1 Starterrezepte hinzugefügt! 🎉"_s,
                u"¡Se añadieron 1 recetas iniciales! 🎉"_s,
                u"1 recettes de démarrage ajoutées ! 🎉"_s } },
        { "couldNotOpenUrl",
            [](const AppLocalizations &l10n) { return l10n.couldNotOpenUrl(u"https://a.example"_s); },
            { u"Could not open https://a.example"_s,
                u"https://a.example konnte nicht geöffnet werden"_s,
                u"No se pudo abrir https://a.example"_s,
                u"Impossible d'ouvrir https://a.example"_s } },
    });
}

TEST(QuotedTextTest, RecipesAndLibrary)
{
    expectQuotedTexts({
        { "minutesPrepSuffix",
            [](const AppLocalizations &l10n) { return l10n.minutesPrepSuffix(); },
            { u"m prep"_s, u"m Vorb."_s, u" min de prep."_s, u"m prép."_s } },
        { "createTaxonomy",
            [](const AppLocalizations &l10n) { return l10n.createTaxonomy(u"Soup"_s); },
            { u"Create \"Soup\""_s, u"\"Soup\" erstellen"_s, u"Crear \"Soup\""_s, u"Créer « Soup »"_s } },
        { "taxonomyCategoryExists",
            [](const AppLocalizations &l10n) { return l10n.taxonomyCategoryExists(u"Soup"_s); },
            { u"Category \"Soup\" already exists"_s,
                u"Kategorie „Soup“ existiert bereits"_s,
                u"La categoría “Soup” ya existe"_s,
                u"La catégorie « Soup » existe déjà"_s } },
        { "trashRestoredMessage",
            [](const AppLocalizations &l10n) { return l10n.trashRestoredMessage(u"Pie"_s); },
            { u"\"Pie\" restored"_s, u"\"Pie\" wiederhergestellt"_s, u"\"Pie\" restaurada"_s, u"\"Pie\" restauré(e)"_s } },
    });
}

TEST(QuotedTextTest, Import)
{
    expectQuotedTexts({
        { "addRecipeSheetGrabbing",
            [](const AppLocalizations &l10n) { return l10n.addRecipeSheetGrabbing(u"TikTok"_s); },
            { u"Grabbing the recipe from TikTok…"_s,
                u"Rezept wird von TikTok geholt…"_s,
                u"Obteniendo la receta de TikTok…"_s,
                u"Récupération de la recette depuis TikTok…"_s } },
        { "importPreviewOwnExport",
            [](const AppLocalizations &l10n) { return l10n.importPreviewOwnExport(1); },
            { u"Brindlewick export (1 recipe)"_s,
                u"Brindlewick-Export (1 Rezept)"_s,
                u"Exportación de Brindlewick (1 receta)"_s,
                u"Export Brindlewick (1 recette)"_s } },
        { "importStoppedSomeFailed",
            [](const AppLocalizations &l10n) { return l10n.importStoppedSomeFailed(3, 5, 2); },
            { u"3 of 5 recipes imported, 2 failed"_s,
                u"3 von 5 Rezepten importiert, 2 fehlgeschlagen"_s,
                u"3 de 5 recetas importadas, 2 con error"_s,
                u"3 recettes sur 5 importées, 2 en échec"_s } },
        { "pinchToZoomOrUseAsIs",
            [](const AppLocalizations &l10n) { return l10n.pinchToZoomOrUseAsIs(); },
            { u"Pinch to zoom and crop · Or use as-is"_s,
                u"Zum Zoomen und Zuschneiden zusammenziehen · Oder so verwenden"_s,
                u"Pellizca para acercar y recortar · O usa tal cual"_s,
                u"Pincez pour zoomer et recadrer · Ou utilisez tel quel"_s } },
    });
}

TEST(QuotedTextTest, ImportGuidesAndErrors)
{
    expectQuotedTexts({
        { "importGuidePhotoStep4Desc",
            [](const AppLocalizations &l10n) { return l10n.importGuidePhotoStep4Desc(); },
            { u"Check the extracted recipe. OCR occasionally misreads characters: \"1/2\" might become \"1l2\". Fix any errors and save."_s,
                u"Prüfe das extrahierte Rezept. OCR liest gelegentlich Zeichen falsch: „1/2“ könnte zu „1l2“ werden. Behebe Fehler und speichere."_s,
                u"Revisa la receta extraída. El OCR a veces confunde caracteres: \"1/2\" podría convertirse en \"1l2\". Corrige cualquier error y guarda."_s,
                u"Vérifiez la recette extraite. L'OCR peut parfois mal lire des caractères : « 1/2 » peut devenir « 1l2 ». Corrigez les erreurs et enregistrez."_s } },
        { "importGuideTiktokStep3Tip",
            [](const AppLocalizations &l10n) { return l10n.importGuideTiktokStep3Tip(); },
            { u"\"Copy link\" is often the most reliable method for TikTok."_s,
                u"„Link kopieren“ ist oft die zuverlässigste Methode für TikTok."_s,
                u"\"Copiar enlace\" suele ser el método más confiable para TikTok."_s,
                u"« Copier le lien » est souvent la méthode la plus fiable pour TikTok."_s } },
        { "importGuideCooklangStep2Tip",
            [](const AppLocalizations &l10n) { return l10n.importGuideCooklangStep2Tip(); },
            { u"Cooklang markup (@ingredients, #cookware, ~timers) is automatically parsed."_s,
                u"Cooklang-Auszeichnungen (@Zutaten, #Kochgeschirr, ~Timer) werden automatisch gelesen."_s,
                u"Las marcas de Cooklang (@ingredientes, #utensilios, ~temporizadores) se leen automáticamente."_s,
                u"Les balises Cooklang (@ingrédients, #ustensiles, ~minuteurs) sont lues automatiquement."_s } },
        { "webImportNotAWebPage",
            [](const AppLocalizations &l10n) { return l10n.webImportNotAWebPage(u"pdf"_s); },
            { u"No recipe found: that link is a PDF, not a web page."_s,
                u"Kein Rezept gefunden: Dieser Link ist ein PDF, keine Webseite."_s,
                u"No se encontró ninguna receta: ese enlace es un PDF, no una página web."_s,
                u"Aucune recette trouvée : ce lien est un PDF, pas une page web."_s } },
    });
}

TEST(QuotedTextTest, HelpAndFaq)
{
    expectQuotedTexts({
        { "faqImportFailedAnswer",
            [](const AppLocalizations &l10n) { return l10n.faqImportFailedAnswer(); },
            { u"Imports can fail for a few reasons:\n\n• The website may block automated access. Try copying the recipe text and using Text Import "
              u"instead.\n• The link may have expired or be private. Make sure it’s a public link.\n• Some sites use formats that are harder to "
              u"parse. Try the AI import as an alternative.\n• Check your internet connection and try again."_s,
                u"Importe können aus mehreren Gründen fehlschlagen:\n\n• Die Website blockiert möglicherweise den automatischen Zugriff. Kopiere "
                u"stattdessen den Rezepttext und nutze den Textimport.\n• Der Link ist möglicherweise abgelaufen oder privat. Stelle sicher, dass er "
                u"öffentlich ist.\n• Manche Seiten verwenden schwer lesbare Formate. Versuche stattdessen den KI-Import.\n• Prüfe deine "
                u"Internetverbindung und versuche es erneut."_s,
                u"Las importaciones pueden fallar por varias razones:\n\n• El sitio web puede bloquear el acceso automático. Intenta copiar el texto de "
                u"la receta y usar la importación de texto.\n• El enlace puede haber expirado o ser privado. Asegúrate de que sea un enlace público.\n• "
                u"Algunos sitios usan formatos más difíciles de leer. Prueba la importación con IA como alternativa.\n• Revisa tu conexión a internet e "
                u"inténtalo de nuevo."_s,
                u"Les importations peuvent échouer pour plusieurs raisons :\n\n• Le site web peut bloquer l'accès automatique. Essayez de copier le "
                u"texte de la recette et utilisez l'importation de texte.\n• Le lien a peut-être expiré ou est privé. Assurez-vous qu'il est public.\n• "
                u"Certains sites utilisent des formats difficiles à lire. Essayez l'importation IA.\n• Vérifiez votre connexion internet et réessayez."_s } },
        // The recommendation ends with the address of the download page.
        { "menuShareMessage",
            [](const AppLocalizations &l10n) { return l10n.menuShareMessage(); },
            { u"Check out Brindlewick - the best recipe app! https://kestrane.app/get"_s,
                u"Schau dir Brindlewick an, die beste Rezepte-App! https://kestrane.app/get"_s,
                u"¡Mira Brindlewick, la mejor app de recetas! https://kestrane.app/get"_s,
                u"Découvrez Brindlewick - la meilleure application de recettes ! https://kestrane.app/get"_s } },
    });
}

TEST(QuotedTextTest, AccountSyncBackupAndTransfer)
{
    expectQuotedTexts({
        { "deleteAccountWarning",
            [](const AppLocalizations &l10n) { return l10n.deleteAccountWarning(); },
            { u"This will delete:\n· All your saved recipes\n· All your cookbooks\n· Your community publications\n· All account data\n\nThis "
              u"cannot be undone."_s,
                u"Dies löscht:\n· Alle gespeicherten Rezepte\n· Alle Kochbücher\n· Deine Community-Veröffentlichungen\n· Alle Kontodaten\n\nDies "
                u"kann nicht rückgängig gemacht werden."_s,
                u"Esto eliminará:\n· Todas tus recetas guardadas\n· Todos tus libros de recetas\n· Tus publicaciones de la comunidad\n· Todos los "
                u"datos de la cuenta\n\nEsto no se puede deshacer."_s,
                u"Ceci supprimera :\n· Toutes vos recettes enregistrées\n· Tous vos livres de recettes\n· Vos publications communautaires\n· Toutes "
                u"les données du compte\n\nCette action est irréversible."_s } },
        { "transferRowsLeftOut",
            [](const AppLocalizations &l10n) { return l10n.transferRowsLeftOut(2); },
            { u"2 items could not be saved on this device. To try once more, enter the same code again within a day."_s,
                u"2 Einträge konnten auf diesem Gerät nicht gespeichert werden. Gib denselben Code innerhalb eines Tages noch einmal ein, um es erneut "
                u"zu versuchen."_s,
                u"No se pudieron guardar 2 elementos en este dispositivo. Para volver a intentarlo, introduce el mismo código de nuevo antes de que "
                u"pase un día."_s,
                u"2 éléments n'ont pas pu être enregistrés sur cet appareil. Pour réessayer, saisissez à nouveau le même code dans les 24 heures."_s } },
        { "syncSuccess",
            [](const AppLocalizations &l10n) { return l10n.syncSuccess(3, 4); },
            { u"Synced: 3 pushed, 4 pulled"_s,
                u"Synchronisiert: 3 gesendet, 4 empfangen"_s,
                u"Sincronizado: 3 enviados, 4 recibidos"_s,
                u"Synchronisé : 3 envoyé(s), 4 reçu(s)"_s } },
        { "transferImportedSuccess",
            [](const AppLocalizations &l10n) { return l10n.transferImportedSuccess(0); },
            { u"Nothing new was imported."_s,
                u"Es wurde nichts Neues importiert."_s,
                u"0 elementos importados correctamente."_s,
                u"Rien de nouveau n'a été importé."_s } },
    });
}

TEST(QuotedTextTest, FamilyAndSharing)
{
    expectQuotedTexts({
        { "shareNamedCookbook",
            [](const AppLocalizations &l10n) { return l10n.shareNamedCookbook(u"Soups"_s); },
            { u"Share \"Soups\""_s, u"\"Soups\" teilen"_s, u"Compartir \"Soups\""_s, u"Partager « Soups »"_s } },
        { "shareNamedList",
            [](const AppLocalizations &l10n) { return l10n.shareNamedList(u"Soups"_s); },
            { u"Share \"Soups\""_s, u"\"Soups\" teilen"_s, u"Compartir \"Soups\""_s, u"Partager \"Soups\""_s } },
        { "familySeatsLeft",
            [](const AppLocalizations &l10n) { return l10n.familySeatsLeft(1); },
            { u"1 spot left"_s, u"1 Platz frei"_s, u"Queda 1 lugar"_s, u"1 place restante"_s } },
        { "shareLinkPhotosLeftOut",
            [](const AppLocalizations &l10n) { return l10n.shareLinkPhotosLeftOut(1); },
            { u"The link leaves out 1 photo that took too long to upload."_s,
                u"Im Link fehlt 1 Foto, das zu lange zum Hochladen brauchte."_s,
                u"El enlace no incluye 1 foto que tardó demasiado en subirse."_s,
                u"Le lien ne contient pas 1 photo, trop longue à envoyer."_s } },
    });
}

TEST(QuotedTextTest, ShoppingPantryAndPlanner)
{
    expectQuotedTexts({
        { "shoppingImportTextHint",
            [](const AppLocalizations &l10n) { return l10n.shoppingImportTextHint(); },
            { u"2 cups flour\nchicken breast\n1 lb ground beef\nmilk\n..."_s,
                u"2 Tassen Mehl\nHähnchenbrust\n500g Hackfleisch\nMilch\n..."_s,
                u"2 tazas de harina\npechuga de pollo\n1 lb de carne molida\nleche\n..."_s,
                u"2 tasses de farine\nblanc de poulet\n500g de bœuf haché\nlait\n..."_s } },
        { "shoppingDeleteListConfirm",
            [](const AppLocalizations &l10n) { return l10n.shoppingDeleteListConfirm(u"Weekly"_s); },
            { u"Are you sure you want to delete \"Weekly\"?"_s,
                u"Bist du sicher, dass du \"Weekly\" löschen möchtest?"_s,
                u"¿Estás seguro de que quieres eliminar \"Weekly\"?"_s,
                u"Voulez-vous vraiment supprimer « Weekly » ?"_s } },
        { "shoppingMovedToList",
            [](const AppLocalizations &l10n) { return l10n.shoppingMovedToList(u"Party"_s); },
            { u"Moved to Party"_s, u"Nach Party verschoben"_s, u"Movido a Party"_s, u"Déplacé vers Party"_s } },
        { "shoppingBeerWineSpirits",
            [](const AppLocalizations &l10n) { return l10n.shoppingBeerWineSpirits(); },
            { u"Beer, Wine & Spirits"_s, u"Bier, Wein & Spirituosen"_s, u"Cerveza, Vino y Licores"_s, u"Bières, vins et spiritueux"_s } },
    });
}

TEST(QuotedTextTest, CommunityAndModeration)
{
    expectQuotedTexts({
        { "communityRecipeSaved",
            [](const AppLocalizations &l10n) { return l10n.communityRecipeSaved(u"Pie"_s); },
            { u"\"Pie\" saved!"_s, u"\"Pie\" gespeichert!"_s, u"¡\"Pie\" guardada!"_s, u"\"Pie\" enregistrée !"_s } },
        { "communityNoResultsFor",
            [](const AppLocalizations &l10n) { return l10n.communityNoResultsFor(u"pie"_s); },
            { u"No results for \"pie\""_s, u"Keine Ergebnisse für \"pie\""_s, u"Sin resultados para \"pie\""_s, u"Aucun résultat pour « pie »"_s } },
        { "communityPublishBackground",
            [](const AppLocalizations &l10n) { return l10n.communityPublishBackground(); },
            { u"You can browse while publishing continues.\nKeep the app open, switching apps may cause uploads to fail."_s,
                u"Du kannst weiterstöbern, während die Veröffentlichung läuft.\nLass die App geöffnet, ein App-Wechsel kann zum Upload-Fehler führen."_s,
                u"Puedes navegar mientras se publica.\nMantén la app abierta, cambiar de app puede causar fallos en la subida."_s,
                u"Vous pouvez continuer à naviguer pendant la publication.\nGardez l'application ouverte, changer d'application peut provoquer des "
                u"échecs d'envoi."_s } },
        { "communitySaveRecipeTo",
            [](const AppLocalizations &l10n) { return l10n.communitySaveRecipeTo(u"Pie"_s); },
            { u"Save \"Pie\" to..."_s, u"\"Pie\" speichern unter..."_s, u"Guardar \"Pie\" en..."_s, u"Enregistrer \"Pie\" dans..."_s } },
    });
}

TEST(QuotedTextTest, NutritionAllergensAndProducts)
{
    expectQuotedTexts({
        { "nutritionTipSpecific",
            [](const AppLocalizations &l10n) { return l10n.nutritionTipSpecific(); },
            { u"Choose specific types (e.g., \"all-purpose flour\" not just \"flour\")"_s,
                u"Wähle spezifische Sorten (z. B. „Weizenmehl Typ 405“ statt nur „Mehl“)"_s,
                u"Elige tipos específicos (ej. \"harina de trigo\" en vez de solo \"harina\")"_s,
                u"Choisissez des types spécifiques (ex. « farine de blé T55 » et non juste « farine »)"_s } },
        { "barcodeAdditivesModerate",
            [](const AppLocalizations &l10n) { return l10n.barcodeAdditivesModerate(2); },
            { u"2 moderate"_s, u"2 mäßig bedenklich"_s, u"Moderado: 2"_s, u"Modéré : 2"_s } },
        { "paletteHint",
            [](const AppLocalizations &l10n) { return l10n.paletteHint(); },
            { u"Search recipes and commands…"_s,
                u"Rezepte und Befehle suchen…"_s,
                u"Buscar recetas y comandos…"_s,
                u"Rechercher des recettes et des commandes…"_s } },
        { "allergenWheat",
            [](const AppLocalizations &l10n) { return l10n.allergenWheat(); },
            { u"Wheat/Gluten"_s, u"Weizen/Gluten"_s, u"Trigo/Gluten"_s, u"Blé/Gluten"_s } },
    });
}

// Reads every message of a catalogue through the QML face, which lists them all.
class CatalogueTexts final : public LocalizedTexts
{
public:
    explicit CatalogueTexts(const AppLocalizations &catalogue) : m_catalogue(catalogue)
    {
    }

protected:
    const AppLocalizations &catalogue() const override
    {
        return m_catalogue;
    }

private:
    const AppLocalizations &m_catalogue;
};

// Calls a message with parameters with a count of 2 for each count and "x" for each text.
QString callMessage(QObject &texts, const QMetaMethod &method)
{
    int count = 2;
    QString text = u"x"_s;
    std::array<QGenericArgument, 3> arguments;
    EXPECT_LE(method.parameterCount(), int(arguments.size()));
    for (int index = 0; index < method.parameterCount() && index < int(arguments.size()); ++index) {
        arguments[index] = method.parameterType(index) == QMetaType::Int ? QGenericArgument("int", &count) : QGenericArgument("QString", &text);
    }
    QString result;
    EXPECT_TRUE(method.invoke(&texts, Qt::DirectConnection, Q_RETURN_ARG(QString, result), arguments[0], arguments[1], arguments[2]));
    return result;
}

// The shell, settings, library, import, account, family, shopping, community and nutrition tables hold
// 1,247 keys; the shell shows 70 more and the ingredient toolkit and the recipe library read 80 more; the
// recipe, cooking, library, import and community tables add 524, and the sharing, account, pantry,
// shopping, planner, nutrition, backup and settings tables 560; the labels and counts that the editor,
// library, import guide, pantry, craving, nutrition, barcode, backup, family, home and community screens
// read besides add 44; the tooltips of the shared back and delete buttons add 2; the screen of a library
// that could not be read, the sidebar's unreadable count and the starters that could not be added add 11;
// the import road's refusal of a text over its size limit adds 1; the shopping list generator's other three
// meal types, its "Today" and its "Cancel" add 5; the date picker's steps to the previous and the next
// month add 2; the recipe screen's share and edit labels add 2; the entries of a picked file that
// could not be read add 1; the planner's delete action, error line and untitled meal add 3.
// The general copy label of the recipe list and the sub-recipe chooser adds 1; the button that puts
// cooking mode's timer announcement away adds 1; the editor's badge over a starter recipe's default
// picture adds 1; the shopping screen (the empty list, the switcher's title, the default list's mark and a
// failed stop of sharing) adds 4; the share sheets' one-time link subtitle and the nameless member add 2;
// the grocery callback page's "Try Again" adds 1; the shopping list generator's banner when the recipes'
// ingredients could not be read adds 1; a picked file too large to read and one of more recipes than one
// import takes add 2; the banner of a library that cannot be written (read-only, a full disk) adds 2; the
// nutrition sheet's banner of a food choice that could not be saved adds 1. The ingredient edit dialog's
// calorie line per 100 g and its empty list, and the linked-recipe picker's open button add 3. The
// nutrition review's partial mark and the lines of a total's trace add 17. The nutrition settings
// screen's preview title adds 1. The barcode scanner's notice without a camera and its digits field
// with its button add 3. The texts of a sync run that did not complete add 5. The sync status of a sync
// asked for while signed out adds 1. The question before a transfer signs this device into the sender's
// account (its title, its text and its two buttons) adds 4. The printer dialog of our own's "Save as PDF"
// adds 1. The live share sheet's member without name or address and the question before a grant is
// revoked add 2. The line under "Sign in" of the settings screen's account card and of the signed-out
// account screen adds 1. The reset's texts of a device without an account (three), its warning's account
// line, the account deleted while the library stayed and the sync before a local reset that could not run
// add 6. The question before the custom categories or courses of a cookbook are cleared (its title and
// its two counted messages) adds 3.
// The custom and matcha themes' names, the theme preview's primary and secondary colours and the
// custom theme editor's primary colour add 5. The common restore label of the trash adds 1.
// The community feed's "Recent" sort chip and the filter sheet's apply button of an unknown count
// add 2.
// The full community recipe's facts bar labels of preparation, cooking and servings add 3.
// The update-all panel's stopping label adds 1.
// The publish wizard's three headings of its configure step and the failure text of its cookbook list
// add 4.
constexpr int catalogueKeys = 1247 + 70 + 80 + 524 + 560 + 44 + 2 + 11 + 1 + 5 + 2 + 2 + 1 + 3 + 1 + 1 + 1 + 4 + 3 + 2 + 1 + 1 + 2 + 2 + 1 + 3 + 17 + 1 + 3 + 5
    + 1 + 4 + 1 + 2 + 1 + 6 + 3 + 5 + 1 + 2 + 3 + 1 + 4;

TEST(CatalogueTest, EveryMessageHasATextInEveryLanguage)
{
    const Catalogues catalogues;
    for (const AppLocalizations *catalogue : catalogues.all()) {
        SCOPED_TRACE(catalogue->localeName().toStdString());
        CatalogueTexts texts(*catalogue);
        // The texts are spread over LocalizedTexts and its bases; every member above QObject is a message.
        const QMetaObject &meta = LocalizedTexts::staticMetaObject;
        int messages = 0;
        for (int index = QObject::staticMetaObject.propertyCount(); index < meta.propertyCount(); ++index, ++messages) {
            const QMetaProperty property = meta.property(index);
            EXPECT_FALSE(property.read(&texts).toString().isEmpty()) << property.name();
        }
        for (int index = QObject::staticMetaObject.methodCount(); index < meta.methodCount(); ++index) {
            const QMetaMethod method = meta.method(index);
            if (method.methodType() == QMetaMethod::Method) {
                ++messages;
                EXPECT_FALSE(callMessage(texts, method).isEmpty()) << method.name().toStdString();
            }
        }
        EXPECT_EQ(messages, catalogueKeys);
    }
}

} // namespace
} // namespace bw

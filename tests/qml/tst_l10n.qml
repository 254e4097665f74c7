import QtQuick
import QtTest
import Brindlewick

TestCase {
    id: testCase

    name: "L10n"

    Component {
        id: labelComponent

        Text {
            text: L10n.navHome + " · " + L10n.countRecipes(2)
        }
    }

    function cleanup() {
        L10n.setLanguage("en");
    }

    function test_textsFollowTheLanguage() {
        L10n.setLanguage("en");
        const label = createTemporaryObject(labelComponent, testCase);
        verify(label !== null, "the label could not be created");
        compare(label.text, "Home · 2 recipes");

        L10n.setLanguage("de");
        compare(L10n.language, "de");
        compare(label.text, "Startseite · 2 Rezepte");

        L10n.setLanguage("fr");
        compare(label.text, "Accueil · 2 recettes");
    }

    function test_languageWithoutCatalogueShowsEnglish() {
        L10n.setLanguage("de");
        L10n.setLanguage("sv");
        compare(L10n.language, "en");
        compare(L10n.navHome, "Home");
    }

    function test_messagesTakeTheirParameters() {
        L10n.setLanguage("es");
        compare(L10n.webImportNotAWebPage("exe"), "No se encontró ninguna receta: ese enlace es un archivo, no una página web.");
        compare(L10n.homeToBuy(1), "1 artículo por comprar");
    }
}

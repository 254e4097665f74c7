import QtQuick
import Brindlewick

// One colour theme of the appearance screen's grid. A built-in theme shows its banner picture, or,
// when the picture cannot be loaded, a gradient from its primary to its secondary colour in the
// brightness the application is drawn in; the custom theme shows no picture but a gradient through its
// saved primary, accent and background colours (each the default where none is saved) under a large
// palette glyph.
ThemeCardFrame {
    id: card

    // An entry of AppearanceModel.themes.
    required property var theme
    // The custom theme's three saved colours, in gradient order.
    property color customPrimary
    property color customAccent
    property color customBackground
    readonly property bool dark: App.appearance.dark

    objectName: "colorThemeCard_" + card.theme.member
    selected: card.theme.selected
    emoji: card.theme.emoji
    name: card.theme.name
    picture: card.theme.custom ? "" : card.theme.picture
    paletteGlyph: card.theme.custom
    stops: card.theme.custom ? [card.customPrimary, card.customAccent, card.customBackground] : (card.dark ? [card.theme.darkPrimary, card.theme.darkSecondary] : [card.theme.lightPrimary, card.theme.lightSecondary])
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// "/settings/appearance": the theme mode, the twelve colour themes as a grid of pictures and a preview
// of the theme in force, on one list at most 820 wide. A mode or a built-in theme goes straight to the
// settings, also the current one; the custom theme's card opens its editor and writes nothing, the
// editor's save choosing it. What the screen shows is what the settings hold.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property SettingsScreenServices services: App.settingsScreen
    property AppRouter router: App.router
    // A way out: the settings pane the page lies in, or a page below it on the router.
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)

    readonly property AppearanceModel model: appearanceModel
    readonly property ThemeEditorOpener editorOpener: opener
    readonly property Appearance colors: App.appearance

    // A card's tap: a built-in theme is stored, the custom one opens its editor over this screen.
    function chooseTheme(member: string) {
        if (!appearanceModel.chooseTheme(member) && member === "custom")
            opener.open(screen.StackView.view);
    }

    objectName: "appearanceScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    AppearanceModel {
        id: appearanceModel

        services: screen.services
    }

    ThemeEditorOpener {
        id: opener

        router: screen.router
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose ? 4 : 20
            anchors.rightMargin: 16
            spacing: 4

            HeaderBackButton {
                objectName: "appearanceBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                // The screen's title is, in every language, the settings section's.
                text: L10n.paletteAppearance
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
        }
    }

    component SectionTitle: Text {
        width: parent ? parent.width : 0
        topPadding: 28
        bottomPadding: 10
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: screen.colors.primary
        font.family: screen.colors.typography.titleSmall.family
        font.pixelSize: screen.colors.typography.titleSmall.pixelSize
        font.weight: Font.Bold
    }

    ConstrainScrollable {
        id: cap

        anchors.fill: parent
        maxWidth: 820
        minSidePadding: 16
        topPadding: 16
        bottomPadding: 16

        Flickable {
            id: list

            objectName: "appearanceList"
            anchors.fill: parent
            contentWidth: list.width
            contentHeight: content.implicitHeight + cap.insets.top + cap.insets.bottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {}

            Column {
                id: content

                x: cap.insets.left
                y: cap.insets.top
                width: Math.max(0, list.width - cap.insets.left - cap.insets.right)
                spacing: 0

                SectionTitle {
                    objectName: "themeModeTitle"
                    topPadding: 0
                    text: L10n.settingsThemeMode
                }
                ThemeModeSelector {
                    objectName: "themeModeSelector"
                    width: content.width
                    modes: appearanceModel.modes
                    onChosen: mode => appearanceModel.setThemeMode(mode)
                }

                SectionTitle {
                    objectName: "colorThemeTitle"
                    bottomPadding: 2
                    text: L10n.colorTheme
                }
                Text {
                    objectName: "colorThemeSubtitle"
                    width: content.width
                    bottomPadding: 12
                    text: L10n.colorThemeSubtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: screen.colors.scheme.outline
                    font.pixelSize: screen.colors.scaledPixelSize(13)
                }
                Grid {
                    id: grid

                    objectName: "colorThemeGrid"
                    readonly property real cellWidth: Math.max(0, (grid.width - grid.columnSpacing) / 2)

                    width: content.width
                    columns: 2
                    columnSpacing: 12
                    rowSpacing: 12

                    // By position, so that a change of the settings updates the cards rather than making
                    // new ones, and a card's selection moves.
                    Repeater {
                        model: appearanceModel.themes.length

                        ColorThemeCard {
                            id: themeCard

                            required property int index

                            width: grid.cellWidth
                            height: grid.cellWidth / 1.5
                            theme: appearanceModel.themes[themeCard.index]
                            customPrimary: appearanceModel.customPrimary
                            customAccent: appearanceModel.customAccent
                            customBackground: appearanceModel.customBackground
                            onClicked: screen.chooseTheme(themeCard.theme.member)
                        }
                    }
                }

                SectionTitle {
                    objectName: "previewTitle"
                    // The section's title is, in every language, the import preview's.
                    text: L10n.importPreview
                }
                ThemePreview {
                    width: content.width
                }
            }
        }
    }
}

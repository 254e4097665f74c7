import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The pantry screen ("/pantry"): the title "My Pantry" with the how-to of the FAQ behind its help
// button, and, once the pantry is read, a scrolling column at most 760 wide: the information card,
// "See what you can make" (where the cook-from-pantry screen is built), the quick add with the
// still-have card and the searchable on-hand list, a divider and the basics.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The pantry's services; tests give their own.
    property PantryServices services: App.pantry
    property AppRouter router: App.router
    // A way out: the settings pane the page lies in, or a page below it on the router.
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)

    readonly property Appearance colors: App.appearance
    readonly property bool loaded: screen.services !== null && screen.services.loaded

    objectName: "pantryScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose ? 4 : 20
            anchors.rightMargin: 12
            spacing: 4

            HeaderBackButton {
                objectName: "pantryBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "pantryTitle"
                Layout.fillWidth: true
                text: L10n.myPantry
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
            ToolbarIconButton {
                objectName: "pantryHowItWorks"
                icon: "help_outline"
                tooltip: L10n.pantryHowItWorks
                onClicked: screen.router.push("/faq?howTo=pantry")
            }
        }
    }

    BusyIndicator {
        objectName: "pantryLoading"
        anchors.centerIn: parent
        visible: !screen.loaded
        running: visible
    }

    Flickable {
        id: scroller

        objectName: "pantryScroll"
        anchors.fill: parent
        visible: screen.loaded
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            x: Math.max(16, (scroller.width - width) / 2)
            y: 8
            width: Math.min(760, scroller.width - 32)
            spacing: 12

            Rectangle {
                objectName: "pantryInfoCard"
                Layout.fillWidth: true
                implicitHeight: infoRow.implicitHeight + 24
                radius: 12
                color: screen.colors.selectedFill

                RowLayout {
                    id: infoRow

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "info_outline"
                        size: 20
                        color: screen.colors.primary
                    }
                    Text {
                        objectName: "pantryInfoMessage"
                        Layout.fillWidth: true
                        text: L10n.pantryInfoMessage
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.text
                        font: screen.colors.typography.bodyMedium
                    }
                }
            }

            ItemDelegate {
                id: seeRecipes

                objectName: "pantrySeeRecipes"
                Layout.fillWidth: true
                visible: screen.services !== null && screen.services.canCookFromPantry
                leftPadding: 12
                rightPadding: 8
                Accessible.name: L10n.pantryCookSeeRecipes
                onClicked: {
                    // Out of the settings pane, or off the router's stack, then to the cooking.
                    if (screen.SettingsPaneHost.inPane)
                        screen.SettingsPaneHost.close(screen.router);
                    else if (screen.router.canPop)
                        screen.router.pop();
                    screen.router.push("/pantry-cooking");
                }
                background: Rectangle {
                    radius: 12
                    color: seeRecipes.hovered ? screen.colors.hoverFill : "transparent"
                    border.width: 1
                    border.color: screen.colors.hairline
                }

                contentItem: RowLayout {
                    spacing: 12

                    AppIcon {
                        name: "restaurant_menu"
                        size: 20
                        color: screen.colors.primary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.pantryCookSeeRecipes
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: screen.colors.text
                        font: screen.colors.typography.titleSmall
                    }
                    AppIcon {
                        name: "chevron_right"
                        size: 20
                        color: screen.colors.textSecondary
                    }
                }
            }

            PantryQuickAdd {
                Layout.fillWidth: true
                services: screen.services
                showOnHand: true
                searchable: true
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                implicitHeight: 1
                color: screen.colors.hairline
            }

            PantryBasicsEditor {
                Layout.fillWidth: true
                services: screen.services
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The ingredient layout of "/settings/ingredient-layout": two cards, inline and columnar, each with a
// live sample; a tap stores the choice at once, and the selection follows the stored setting, which
// the recipe screen, the shopping list generator and the printed recipe read as well.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property ShellState shell: App.shell
    property AppRouter router: App.router
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)
    readonly property IngredientLayoutModel layout: layoutModel
    readonly property Appearance colors: App.appearance

    objectName: "ingredientLayoutSettingsScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    IngredientLayoutModel {
        id: layoutModel

        shell: screen.shell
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
                objectName: "ingredientLayoutBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: L10n.settingsIngredientLayout
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
        }
    }

    ConstrainScrollable {
        id: cap

        anchors.fill: parent
        maxWidth: 760
        minSidePadding: 16
        topPadding: 8
        bottomPadding: 24

        Flickable {
            id: list

            objectName: "ingredientLayoutList"
            anchors.fill: parent
            contentWidth: list.width
            contentHeight: content.implicitHeight + cap.insets.top + cap.insets.bottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: content

                x: cap.insets.left
                y: cap.insets.top
                width: Math.max(0, list.width - cap.insets.left - cap.insets.right)
                spacing: 16

                Text {
                    Layout.fillWidth: true
                    text: L10n.settingsIngredientLayoutDescription
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: screen.colors.textSecondary
                    font: screen.colors.typography.bodyMedium
                }

                LayoutOptionCard {
                    objectName: "inlineLayoutCard"
                    Layout.fillWidth: true
                    title: L10n.ingredientLayoutInline
                    description: L10n.ingredientLayoutInlineDescription
                    columnar: false
                    selected: !layoutModel.columnar
                    lines: layoutModel.sampleLines
                    onClicked: layoutModel.choose(false)
                }

                LayoutOptionCard {
                    objectName: "columnarLayoutCard"
                    Layout.fillWidth: true
                    title: L10n.ingredientLayoutColumnar
                    description: L10n.ingredientLayoutColumnarDescription
                    columnar: true
                    selected: layoutModel.columnar
                    lines: layoutModel.sampleLines
                    onClicked: layoutModel.choose(true)
                }

                Rectangle {
                    objectName: "ingredientLayoutInfo"
                    Layout.fillWidth: true
                    implicitHeight: info.implicitHeight + 24
                    radius: 12
                    color: Qt.rgba(screen.colors.scheme.primaryContainer.r, screen.colors.scheme.primaryContainer.g, screen.colors.scheme.primaryContainer.b, 0.3)

                    RowLayout {
                        id: info

                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 12

                        AppIcon {
                            Layout.alignment: Qt.AlignTop
                            name: "info_outline"
                            size: 20
                            color: screen.colors.primary
                        }
                        Text {
                            Layout.fillWidth: true
                            text: L10n.ingredientLayoutInfoText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: screen.colors.text
                            font: screen.colors.typography.bodySmall
                        }
                    }
                }
            }
        }
    }
}

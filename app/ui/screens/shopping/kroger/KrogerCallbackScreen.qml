import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The page of the route "/kroger-callback", where the grocery service's sign-in comes back: it
// exchanges the code, then shows the linked or the failed state.
Page {
    id: page

    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines
    // The page's services; the program's own unless a test hands others in.
    property GroceryLinkServices services: App.groceryLink

    readonly property Appearance colors: App.appearance
    readonly property KrogerCallbackModel model: callback

    objectName: "krogerCallbackScreen"

    background: Rectangle {
        color: page.colors.background
    }

    KrogerCallbackModel {
        id: callback

        services: page.services
        parameters: page.routeArguments ? page.routeArguments : ({})
        shown: page.StackView.view === null || page.StackView.status !== StackView.Inactive
        onShoppingRequested: App.router.go("/shopping")
    }

    Component.onCompleted: callback.start()

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 64)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column

            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 480)
            spacing: 0

            ColumnLayout {
                objectName: "krogerProcessing"
                visible: callback.processing
                Layout.fillWidth: true
                spacing: 0

                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 56
                    Layout.preferredHeight: 56
                    running: callback.processing
                }
                Label {
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.krogerConnecting
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: page.colors.typography.titleLarge
                    color: page.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.krogerExchanging
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: page.colors.typography.bodyMedium
                    color: page.colors.textSecondary
                }
            }

            ColumnLayout {
                objectName: "krogerOutcome"
                visible: !callback.processing
                Layout.fillWidth: true
                spacing: 0

                AppIcon {
                    objectName: "krogerOutcomeIcon"
                    Layout.alignment: Qt.AlignHCenter
                    name: callback.success ? "check_circle" : "error_outline"
                    size: 64
                    color: callback.success ? "#43b02a" : page.colors.error
                }
                Label {
                    objectName: "krogerTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    horizontalAlignment: Text.AlignHCenter
                    text: callback.success ? L10n.krogerConnectedTitle : L10n.krogerConnectionFailed
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: page.colors.typography.titleLarge.family
                    font.pointSize: page.colors.typography.titleLarge.pointSize
                    font.bold: true
                    color: page.colors.text
                }
                Label {
                    objectName: "krogerMessage"
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    horizontalAlignment: Text.AlignHCenter
                    text: callback.message
                    // The denial's error comes from whoever opened the link.
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: page.colors.typography.bodyLarge
                    color: page.colors.textSecondary
                }
                Button {
                    id: shoppingButton

                    objectName: "krogerGoToShopping"
                    visible: callback.success
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 32
                    highlighted: true
                    text: L10n.goToShoppingList
                    onClicked: App.router.go("/shopping")

                    contentItem: RowLayout {
                        spacing: 8

                        AppIcon {
                            name: "shopping_cart"
                            size: 18
                            color: shoppingButton.Material.primaryHighlightedTextColor
                        }
                        Text {
                            text: shoppingButton.text
                            textFormat: Text.PlainText
                            font: shoppingButton.font
                            color: shoppingButton.Material.primaryHighlightedTextColor
                        }
                    }
                }
                Button {
                    objectName: "krogerTryAgain"
                    visible: !callback.success
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 32
                    highlighted: true
                    text: L10n.actionTryAgain
                    onClicked: callback.tryAgain()
                }
                Button {
                    objectName: "krogerSkip"
                    visible: !callback.success
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 4
                    flat: true
                    text: L10n.skipForNow
                    onClicked: App.router.go("/shopping")
                }
            }
        }
    }
}

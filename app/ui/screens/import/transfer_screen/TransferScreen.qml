pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The device transfer: the picker of the two roles, the send view with the code, its QR code and what
// it carries, and the receive view with the code field and the finished claim. The model holds every
// state; this page shows it, cross-fading between the views, and asks its two questions in dialogs.
Page {
    id: screen

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property AppRouter router: App.router
    property TransferScreenServices services: App.transferScreen

    readonly property TransferScreenModel model: transferModel
    readonly property Appearance colors: App.appearance
    // The receive card's accent: the theme's tertiary colour, its secondary one where it has none.
    // What the send view shows: a failure with its retry, or the created code.
    readonly property bool sendFailed: !transferModel.preparing && transferModel.sendFailureText.length > 0
    readonly property bool showsCode: !transferModel.preparing && !screen.sendFailed && transferModel.sent
    readonly property color receiveAccent: screen.colors.scheme.tertiary.a > 0 ? screen.colors.scheme.tertiary : screen.colors.secondary

    function close() {
        if (screen.router && screen.router.canPop)
            screen.router.pop();
    }
    function goBack() {
        if (!transferModel.back())
            screen.close();
    }

    objectName: "transferScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    TransferScreenModel {
        id: transferModel

        services: screen.services
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4

            ToolbarIconButton {
                objectName: "transferBack"
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                onClicked: screen.goBack()
            }
            TouchPageTitle {
                Layout.fillWidth: true
                text: L10n.transferTitle
            }
        }
    }

    // A rounded card of the picker: the icon in a tinted square, the title, the subtitle and a chevron.
    component ModeCard: ItemDelegate {
        id: card

        required property string iconName
        required property string title
        required property string subtitle
        required property color accent

        Layout.fillWidth: true
        padding: 16
        background: Rectangle {
            radius: 16
            color: card.hovered ? screen.colors.hoverFill : screen.colors.surface
            border.color: screen.colors.border
            border.width: 1
        }
        contentItem: RowLayout {
            spacing: 16

            Rectangle {
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                radius: 12
                color: Qt.alpha(card.accent, 0.12)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.iconName
                    color: card.accent
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: card.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.bold: true
                    font.pixelSize: screen.colors.typography.titleMedium.pixelSize
                    color: screen.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: card.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: screen.colors.typography.bodyMedium
                    color: screen.colors.textMuted
                }
            }
            AppIcon {
                name: "chevron_right"
                color: screen.colors.textMuted
            }
        }
    }

    // A tinted panel with an icon and a text: the warnings and notes of both views.
    component NotePanel: Rectangle {
        id: note

        required property string iconName
        required property string text
        property color accent: "#E8A860"

        Layout.fillWidth: true
        implicitHeight: noteRow.implicitHeight + 24
        radius: 12
        color: Qt.alpha(note.accent, 0.12)

        RowLayout {
            id: noteRow

            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            AppIcon {
                Layout.alignment: Qt.AlignTop
                name: note.iconName
                color: note.accent
                size: 20
            }
            Label {
                Layout.fillWidth: true
                text: note.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: screen.colors.typography.bodyMedium
                color: screen.colors.text
            }
        }
    }

    // A filled button in the theme's primary colour.
    component FilledButton: Button {
        id: filled

        // An icon before the text; none when empty.
        property string iconName

        highlighted: true
        Material.background: screen.colors.primary

        contentItem: FilledButtonLabel {
            iconName: filled.iconName
            text: filled.text
            font: filled.font
            color: screen.colors.onPrimary
        }
    }

    // One view of the body, shown while its mode is; the views cross-fade.
    component View: ScrollView {
        id: view

        required property string mode
        default property alias content: column.data

        anchors.fill: parent
        contentWidth: availableWidth
        opacity: transferModel.mode === view.mode ? 1 : 0
        visible: opacity > 0
        enabled: transferModel.mode === view.mode

        Behavior on opacity {
            NumberAnimation {
                duration: 300
            }
        }

        Item {
            width: view.availableWidth
            implicitHeight: column.implicitHeight + 48

            ColumnLayout {
                id: column

                anchors.horizontalCenter: parent.horizontalCenter
                y: 24
                width: Math.min(600, parent.width - 32)
                spacing: 16
            }
        }
    }

    Item {
        id: body

        anchors.fill: parent

        View {
            objectName: "transferPicker"
            mode: "picker"

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                name: "swap_horiz"
                size: 72
                color: screen.colors.primary
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: L10n.transferYourRecipes
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: screen.colors.typography.headlineSmall
                color: screen.colors.text
            }
            Label {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                horizontalAlignment: Text.AlignHCenter
                text: L10n.transferExplanation(L10n.transferDeviceDesktop, L10n.transferDeviceMobileApp)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: screen.colors.typography.bodyLarge
                color: screen.colors.textSecondary
            }
            ModeCard {
                objectName: "transferSendCard"
                iconName: "upload"
                accent: screen.colors.primary
                title: L10n.transferSendFrom(L10n.transferDeviceDesktop)
                subtitle: L10n.transferSendSubtitle(L10n.transferDeviceMobileApp)
                onClicked: transferModel.startSend()
            }
            ModeCard {
                objectName: "transferReceiveCard"
                iconName: "download"
                accent: screen.receiveAccent
                title: L10n.transferReceiveOn(L10n.transferDeviceDesktop)
                subtitle: L10n.transferEnterCode
                onClicked: transferModel.showReceive()
            }
        }

        View {
            objectName: "transferSend"
            mode: "send"

            // Preparing.
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 48
                visible: transferModel.preparing
                running: visible
            }
            Label {
                objectName: "transferPreparing"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: transferModel.preparing
                text: L10n.transferPreparing
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.textSecondary
            }

            // A failed send.
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 48
                visible: screen.sendFailed
                name: "error_outline"
                size: 56
                color: screen.colors.error
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: screen.sendFailed
                text: L10n.transferFailed
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: screen.colors.typography.titleLarge.pixelSize
                color: screen.colors.text
            }
            Label {
                objectName: "transferSendFailure"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: screen.sendFailed
                text: transferModel.sendFailureText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.textSecondary
            }
            FilledButton {
                objectName: "transferRetry"
                Layout.alignment: Qt.AlignHCenter
                visible: screen.sendFailed
                iconName: "refresh"
                text: L10n.actionRetry
                onClicked: transferModel.retrySend()
            }

            // The code.
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                visible: screen.showsCode
                implicitWidth: 180
                implicitHeight: 180
                radius: 12
                color: "white"
                clip: true

                QrCode {
                    id: qrCode

                    objectName: "transferQrCode"
                    anchors.fill: parent
                    anchors.margins: 2
                    text: transferModel.code
                    quietZone: 10
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: screen.showsCode
                text: L10n.transferScanDesc
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.textSecondary
            }
            RowLayout {
                Layout.fillWidth: true
                visible: screen.showsCode
                spacing: 8

                Label {
                    objectName: "transferCode"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: transferModel.code
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    font.family: "monospace"
                    font.bold: true
                    font.pixelSize: 40
                    font.letterSpacing: 6
                    color: screen.colors.text
                }
                ToolbarIconButton {
                    objectName: "transferCopy"
                    icon: "content_copy"
                    tooltip: L10n.actionCopy
                    boxSize: 40
                    iconSize: 22
                    onClicked: transferModel.copyCode()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: screen.showsCode
                implicitHeight: readyColumn.implicitHeight + 32
                radius: 16
                color: screen.colors.surface
                border.color: screen.colors.border

                ColumnLayout {
                    id: readyColumn

                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12

                    Label {
                        Layout.fillWidth: true
                        text: L10n.transferReady
                        textFormat: Text.PlainText
                        font.bold: true
                        color: screen.colors.text
                    }
                    // The two figures share the panel's width equally.
                    Row {
                        id: figures

                        Layout.fillWidth: true

                        Repeater {
                            model: [
                                { "icon": "restaurant", "count": transferModel.recipesSent, "label": L10n.recipesTitle, "name": "transferRecipesSent" },
                                { "icon": "menu_book", "count": transferModel.cookbooksSent, "label": L10n.navCookbooks, "name": "transferCookbooksSent" }
                            ]

                            delegate: ColumnLayout {
                                id: figure

                                required property var modelData

                                width: figures.width / 2
                                spacing: 4

                                AppIcon {
                                    Layout.alignment: Qt.AlignHCenter
                                    name: figure.modelData.icon
                                    color: screen.colors.primary
                                }
                                Label {
                                    objectName: figure.modelData.name
                                    Layout.alignment: Qt.AlignHCenter
                                    text: String(figure.modelData.count)
                                    font.bold: true
                                    font.pixelSize: screen.colors.typography.headlineSmall.pixelSize
                                    color: screen.colors.text
                                }
                                Label {
                                    Layout.alignment: Qt.AlignHCenter
                                    text: figure.modelData.label
                                    textFormat: Text.PlainText
                                    color: screen.colors.textSecondary
                                }
                            }
                        }
                    }
                }
            }
            NotePanel {
                objectName: "transferPhotosLeftOut"
                visible: screen.showsCode && transferModel.photosLeftOut > 0
                iconName: "warning_amber"
                text: L10n.transferPhotosLeftOut(transferModel.photosLeftOut)
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                visible: screen.showsCode && transferModel.expiryText.length > 0
                spacing: 8

                AppIcon {
                    name: "schedule"
                    size: 18
                    color: screen.colors.textSecondary
                }
                Label {
                    objectName: "transferExpiry"
                    text: transferModel.expiryText
                    textFormat: Text.PlainText
                    color: screen.colors.textSecondary
                }
            }
        }

        View {
            objectName: "transferReceive"
            mode: "receive"

            // Before a finished claim.
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: !transferModel.received
                text: L10n.transferEnterCode
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: screen.colors.typography.titleLarge.pixelSize
                color: screen.colors.text
            }
            TextField {
                id: codeField

                objectName: "transferCodeField"
                Layout.fillWidth: true
                visible: !transferModel.received
                horizontalAlignment: TextInput.AlignHCenter
                placeholderText: "------"
                inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                font.family: "monospace"
                font.bold: true
                font.pixelSize: 32
                font.letterSpacing: 6
                color: screen.colors.text
                onTextEdited: {
                    // The formatter decides what stays; the field then shows its answer.
                    const cursor = transferModel.editCode(codeField.text, codeField.cursorPosition);
                    if (codeField.text !== transferModel.codeText)
                        codeField.text = transferModel.codeText;
                    codeField.cursorPosition = cursor;
                }
                onAccepted: transferModel.submitCode()
            }
            Label {
                objectName: "transferReceiveFailure"
                Layout.fillWidth: true
                visible: !transferModel.received && transferModel.receiveFailureText.length > 0
                text: transferModel.receiveFailureText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 20
                elide: Text.ElideRight
                color: screen.colors.error
            }
            FilledButton {
                id: importButton

                objectName: "transferImport"
                Layout.fillWidth: true
                visible: !transferModel.received
                enabled: !transferModel.receiving
                text: transferModel.receiving ? "" : L10n.settingsImport
                onClicked: transferModel.submitCode()

                BusyIndicator {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    visible: transferModel.receiving
                    running: visible
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: !transferModel.received
                implicitHeight: movesColumn.implicitHeight + 32
                radius: 16
                color: screen.colors.surface
                border.color: screen.colors.border

                ColumnLayout {
                    id: movesColumn

                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 10

                    Label {
                        Layout.fillWidth: true
                        text: L10n.transferWhatMoves
                        textFormat: Text.PlainText
                        font.bold: true
                        color: screen.colors.text
                    }
                    Repeater {
                        model: [
                            { "icon": "restaurant", "text": L10n.recipesTitle },
                            { "icon": "menu_book", "text": L10n.transferItemCookbooks },
                            { "icon": "calendar_month", "text": L10n.transferItemMealPlans },
                            { "icon": "shopping_cart", "text": L10n.transferItemShoppingLists }
                        ]

                        delegate: RowLayout {
                            id: line

                            required property var modelData

                            Layout.fillWidth: true
                            spacing: 12

                            AppIcon {
                                name: line.modelData.icon
                                size: 20
                                color: screen.colors.primary
                            }
                            Label {
                                Layout.fillWidth: true
                                text: line.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: screen.colors.text
                            }
                        }
                    }
                }
            }
            NotePanel {
                visible: !transferModel.received
                iconName: "info_outline"
                text: L10n.transferMergeNote
            }

            // A finished claim.
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                visible: transferModel.received
                implicitWidth: 80
                implicitHeight: 80
                radius: 40
                color: Qt.alpha("#2E7D32", 0.15)

                AppIcon {
                    anchors.centerIn: parent
                    name: "check"
                    size: 48
                    color: "#2E7D32"
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: transferModel.received
                text: L10n.transferComplete
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: screen.colors.typography.titleLarge.pixelSize
                color: screen.colors.text
            }
            Label {
                objectName: "transferImported"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: transferModel.received
                text: L10n.transferImportedSuccess(transferModel.importedCount)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.text
            }
            Label {
                objectName: "transferAlreadyHere"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: transferModel.received && transferModel.alreadyHereCount > 0
                text: L10n.transferAlreadyHere(transferModel.alreadyHereCount)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.textSecondary
            }
            Label {
                objectName: "transferRowsLeftOut"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: transferModel.received && transferModel.leftOutCount > 0
                text: L10n.transferRowsLeftOut(transferModel.leftOutCount)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.error
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                visible: transferModel.received && transferModel.accountSignedIn
                spacing: 8

                AppIcon {
                    name: "account_circle"
                    size: 20
                    color: screen.colors.primary
                }
                Label {
                    objectName: "transferAccountSynced"
                    text: L10n.transferAccountSynced
                    textFormat: Text.PlainText
                    color: screen.colors.text
                }
            }
            FilledButton {
                objectName: "transferDone"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                visible: transferModel.received
                text: L10n.actionDone
                onClicked: screen.close()
            }
        }
    }


    // The two questions: each dialog opens while the model asks it, and any way of closing it other
    // than its yes button answers no.
    component QuestionDialog: Dialog {
        id: dialog

        required property string kind
        required property string yesText
        required property string noText
        property string body

        readonly property bool wanted: transferModel.question === dialog.kind
        property bool answered: false

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(440, (parent ? parent.width : 440) - 48)
        modal: true
        padding: 24
        onWantedChanged: {
            if (dialog.wanted) {
                dialog.answered = false;
                dialog.open();
            } else {
                dialog.close();
            }
        }
        onClosed: {
            if (!dialog.answered && dialog.wanted)
                transferModel.answerQuestion(false);
        }

        background: Rectangle {
            radius: 24
            color: screen.colors.components.dialog
        }
        // The title on the dialog's own colour: the style's header bar, with its nearly square
        // corners, would cut the rounded top corners off.
        header: Label {
            text: dialog.title
            textFormat: Text.PlainText
            padding: 24
            bottomPadding: 0
            wrapMode: Text.Wrap
            font.bold: true
            font.pixelSize: 16
            color: screen.colors.text
        }

        ScrollView {
            anchors.fill: parent
            contentWidth: availableWidth
            implicitHeight: Math.min(bodyText.implicitHeight, 320)

            DialogMessage {
                id: bodyText

                width: parent.width
                text: dialog.body
                color: screen.colors.textSecondary
                font: screen.colors.typography.bodyMedium
            }
        }

        footer: DialogButtonBox {
            padding: 16

            background: Item {}

            Button {
                objectName: dialog.objectName + "No"
                flat: true
                text: dialog.noText
                onClicked: {
                    dialog.answered = true;
                    transferModel.answerQuestion(false);
                }
            }
            FilledButton {
                objectName: dialog.objectName + "Yes"
                text: dialog.yesText
                onClicked: {
                    dialog.answered = true;
                    transferModel.answerQuestion(true);
                }
            }
        }
    }

    QuestionDialog {
        objectName: "transferPhotosDialog"
        kind: "photos"
        title: L10n.transferPhotosLeftOutTitle
        body: L10n.transferPhotosLeftOutAsk(transferModel.questionPhotos)
        noText: L10n.actionCancel
        yesText: L10n.transferSendWithoutPhotos
    }
    QuestionDialog {
        objectName: "transferAccountDialog"
        kind: "account"
        title: L10n.transferAccountQuestionTitle
        body: L10n.transferAccountQuestionBody(transferModel.questionAccount)
        noText: L10n.transferAccountNotNow
        yesText: L10n.transferAccountSignIn
    }
}

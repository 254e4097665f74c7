import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The route "/cookbooks/add-book": a printed cookbook added by its ISBN, in four stages (entry,
// looking up, details, added) that cross-fade into each other, centred at most 560 wide. The ISBN is
// typed, handed over by the route or, where the computer has a camera, scanned: while it scans, the
// entry stage shows the camera's picture with the viewfinder above the typing card.
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // Tests give services of their own.
    property CookbookScreens services: App.cookbookScreens

    readonly property Appearance colors: App.appearance
    readonly property CookbookIsbnModel model: isbn

    objectName: "cookbookIsbnScreen"
    // The scrolling body takes the page's size, so the page's own comes from nothing inside.
    implicitWidth: 800
    implicitHeight: 700

    background: Rectangle {
        color: page.colors.background
    }

    CookbookIsbnModel {
        id: isbn

        services: page.services
        onFocusReleased: page.forceActiveFocus()
        onHomeRequested: {
            App.shell.currentNavIndex = App.shell.homeTabIndex;
            App.router.go(App.router.homeLocation);
        }
    }

    readonly property string routeIsbn: page.routeArguments && page.routeArguments.isbn ? page.routeArguments.isbn : ""

    // A handed-over ISBN shows in the field at once; its look-up starts once the first frame is drawn,
    // so that the screen is laid out before the stage changes.
    Component.onCompleted: isbn.prefill(page.routeIsbn)

    Connections {
        id: firstFrame

        target: page.Window.window
        enabled: page.routeIsbn !== ""

        function onFrameSwapped() {
            firstFrame.enabled = false;
            Qt.callLater(() => isbn.start(page.routeIsbn)); // qmllint disable type
        }
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: page.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 12
            spacing: 8

            HeaderBackButton {
                objectName: "isbnBack"
            }
            Label {
                Layout.fillWidth: true
                text: L10n.isbnScreenTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: page.colors.text
                font: page.colors.typography.appBarTitle
            }
        }
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: body.implicitHeight + 48

        Item {
            id: body

            readonly property real cap: Math.min(560, scroll.availableWidth - 32)

            implicitHeight: Math.max(entry.visible ? entry.implicitHeight : 0, lookingUp.visible ? lookingUp.implicitHeight : 0,
                details.visible ? details.implicitHeight : 0, added.visible ? added.implicitHeight : 0)
            x: (scroll.availableWidth - body.cap) / 2
            y: 24
            width: body.cap

            // Entry: the ISBN typed in.
            ColumnLayout {
                id: entry

                objectName: "isbnEntry"
                width: parent.width
                spacing: 16
                visible: opacity > 0
                opacity: isbn.stage === CookbookIsbnModel.Entry ? 1 : 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: 200
                    }
                }

                IsbnIconBadge {
                    Layout.alignment: Qt.AlignHCenter
                    icon: "menu_book"
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.isbnAddFromBarcodeSubtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: page.colors.typography.titleMedium
                    color: page.colors.text
                }
                // The camera's scanner, only where the computer has a camera: its start button, and
                // after a failure the notice that the ISBN can still be typed.
                ColumnLayout {
                    objectName: "isbnScanner"
                    Layout.fillWidth: true
                    visible: isbn.canScan && !isbn.scanning
                    spacing: 8

                    Button {
                        objectName: "isbnStartScanning"
                        Layout.alignment: Qt.AlignHCenter
                        text: L10n.isbnAddFromBarcode
                        onClicked: isbn.startScanning()
                    }
                    Label {
                        objectName: "isbnCameraUnavailable"
                        Layout.fillWidth: true
                        visible: isbn.cameraFailed
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.isbnCameraUnavailable
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: page.colors.typography.bodyMedium
                        color: page.colors.error
                    }
                }
                // The camera's picture while scanning.
                Loader {
                    objectName: "isbnCamera"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 340
                    active: isbn.scanning
                    visible: active

                    // Read through the context: qmllint asks for a bound component, which Qt 6.4's Loader
                    // cannot make.
                    sourceComponent: IsbnCameraView {
                        screenModel: isbn // qmllint disable unqualified
                    }
                }
                IsbnCard {
                    Layout.fillWidth: true

                    ColumnLayout {
                        width: parent.width
                        spacing: 12

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            AppIcon {
                                name: "keyboard"
                                size: 20
                                color: page.colors.textSecondary
                            }
                            Label {
                                Layout.fillWidth: true
                                text: L10n.isbnTypeHelp
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: page.colors.typography.bodyMedium
                                color: page.colors.textSecondary
                            }
                        }
                        Label {
                            text: L10n.isbnTypeLabel
                            textFormat: Text.PlainText
                            font: page.colors.typography.labelMedium
                            color: page.colors.textSecondary
                        }
                        TextField {
                            id: isbnField

                            objectName: "isbnField"
                            Layout.fillWidth: true
                            text: isbn.isbnText
                            placeholderText: L10n.isbnTypeHint
                            leftPadding: 40
                            inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
                            focus: isbn.stage === CookbookIsbnModel.Entry
                            onTextEdited: isbn.isbnText = text
                            onAccepted: isbn.lookup(text)
                            Component.onCompleted: isbnField.forceActiveFocus()

                            AppIcon {
                                x: 10
                                anchors.verticalCenter: parent.verticalCenter
                                name: "qr_code"
                                size: 20
                                color: page.colors.textSecondary
                            }
                        }
                        Label {
                            objectName: "isbnError"
                            Layout.fillWidth: true
                            visible: isbn.error !== ""
                            text: isbn.error
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            font: page.colors.typography.bodySmall
                            color: page.colors.error
                        }
                        Button {
                            objectName: "isbnLookUpButton"
                            Layout.alignment: Qt.AlignRight
                            highlighted: true
                            text: L10n.isbnLookUp
                            onClicked: isbn.lookup(isbnField.text)
                        }
                    }
                }
            }

            // Looking up.
            IsbnCard {
                id: lookingUp

                objectName: "isbnLookingUp"
                width: parent.width
                visible: opacity > 0
                opacity: isbn.stage === CookbookIsbnModel.LookingUp ? 1 : 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: 200
                    }
                }

                ColumnLayout {
                    width: parent.width
                    spacing: 16

                    BusyIndicator {
                        Layout.alignment: Qt.AlignHCenter
                        running: lookingUp.visible
                    }
                    Label {
                        objectName: "isbnLookingUpText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.isbnLookingUp
                        textFormat: Text.PlainText
                        font: page.colors.typography.bodyLarge
                        color: page.colors.text
                    }
                    IsbnMetaChip {
                        objectName: "isbnLookingUpChip"
                        Layout.alignment: Qt.AlignHCenter
                        visible: isbn.isbn !== ""
                        icon: "qr_code"
                        text: "ISBN " + isbn.isbn
                    }
                }
            }

            // Details: the book as found, corrected before it is added.
            ColumnLayout {
                id: details

                objectName: "isbnDetails"
                width: parent.width
                spacing: 12
                visible: opacity > 0
                opacity: isbn.stage === CookbookIsbnModel.Details ? 1 : 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: 200
                    }
                }

                IsbnNotice {
                    objectName: "isbnNotFoundNotice"
                    Layout.fillWidth: true
                    visible: !isbn.bookFound
                    icon: "info_outline"
                    text: L10n.isbnNotFound
                }
                IsbnNotice {
                    objectName: "isbnAlreadyAddedNotice"
                    Layout.fillWidth: true
                    visible: isbn.existingCookbookId !== ""
                    icon: "bookmark"
                    text: L10n.isbnAlreadyAdded
                }
                IsbnCard {
                    Layout.fillWidth: true

                    ColumnLayout {
                        width: parent.width
                        spacing: 12

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 16

                            IsbnCover {
                                Layout.alignment: Qt.AlignTop
                                path: isbn.coverUrl
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4

                                Label {
                                    text: L10n.isbnTitleLabel
                                    textFormat: Text.PlainText
                                    font: page.colors.typography.labelMedium
                                    color: page.colors.textSecondary
                                }
                                TextArea {
                                    objectName: "isbnTitleField"
                                    Layout.fillWidth: true
                                    text: isbn.title
                                    wrapMode: TextEdit.Wrap
                                    onTextChanged: {
                                        if (text !== isbn.title)
                                            isbn.title = text;
                                    }
                                }
                                Label {
                                    Layout.topMargin: 4
                                    text: L10n.isbnAuthorLabel
                                    textFormat: Text.PlainText
                                    font: page.colors.typography.labelMedium
                                    color: page.colors.textSecondary
                                }
                                TextField {
                                    objectName: "isbnAuthorField"
                                    Layout.fillWidth: true
                                    text: isbn.author
                                    onTextEdited: isbn.author = text
                                }
                            }
                        }
                        Flow {
                            objectName: "isbnChips"
                            Layout.fillWidth: true
                            spacing: 8

                            IsbnMetaChip {
                                visible: isbn.publisher !== ""
                                icon: "business"
                                text: isbn.publisher
                            }
                            IsbnMetaChip {
                                visible: isbn.year !== ""
                                icon: "event"
                                text: isbn.year
                            }
                            IsbnMetaChip {
                                visible: isbn.pages > 0
                                icon: "menu_book"
                                text: L10n.isbnPages(isbn.pages)
                            }
                            IsbnMetaChip {
                                icon: "qr_code"
                                text: "ISBN " + isbn.isbn
                            }
                        }
                    }
                }
                IsbnWideButton {
                    objectName: "isbnAddButton"
                    Layout.fillWidth: true
                    visible: isbn.existingCookbookId === ""
                    enabled: isbn.canAdd
                    busy: isbn.adding
                    iconName: "library_add"
                    text: L10n.isbnAddToLibrary
                    onClicked: isbn.add()
                }
                IsbnWideButton {
                    objectName: "isbnOpenExistingButton"
                    Layout.fillWidth: true
                    visible: isbn.existingCookbookId !== ""
                    iconName: "menu_book"
                    text: L10n.isbnOpenCookbook
                    onClicked: isbn.openCookbook(isbn.existingCookbookId)
                }
                Button {
                    objectName: "isbnScanAnotherButton"
                    Layout.alignment: Qt.AlignHCenter
                    flat: true
                    text: L10n.isbnScanAnother
                    onClicked: isbn.reset()
                }
            }

            // Added.
            ColumnLayout {
                id: added

                objectName: "isbnAdded"
                width: parent.width
                spacing: 12
                visible: opacity > 0
                opacity: isbn.stage === CookbookIsbnModel.Added ? 1 : 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: 200
                    }
                }

                Item {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: addedCover.width + 12
                    implicitHeight: addedCover.height + 12

                    IsbnCover {
                        id: addedCover

                        path: isbn.coverUrl
                    }
                    Rectangle {
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        width: 32
                        height: 32
                        radius: 16
                        color: page.colors.primary
                        border.width: 2
                        border.color: page.colors.background

                        AppIcon {
                            anchors.centerIn: parent
                            name: "check"
                            size: 18
                            color: page.colors.onPrimary
                        }
                    }
                }
                Label {
                    objectName: "isbnAddedTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.isbnAddedTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: page.colors.typography.titleLarge
                    color: page.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.isbnAddedBody
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: page.colors.typography.bodyMedium
                    color: page.colors.textSecondary
                }
                IsbnWideButton {
                    objectName: "isbnAddRecipesButton"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    iconName: "add"
                    text: L10n.isbnAddRecipes
                    onClicked: isbn.addRecipes()
                }
                IsbnWideButton {
                    objectName: "isbnOpenCreatedButton"
                    Layout.fillWidth: true
                    outlined: true
                    iconName: "menu_book"
                    text: L10n.isbnOpenCookbook
                    onClicked: isbn.openCookbook(isbn.createdId)
                }
                Button {
                    objectName: "isbnAddedScanAnother"
                    Layout.alignment: Qt.AlignHCenter
                    flat: true
                    text: L10n.isbnScanAnother
                    onClicked: isbn.reset()
                }
            }
        }
    }
}

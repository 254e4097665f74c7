import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The page of the route "/s/:code", which share links open on any device: what the link holds (one
// recipe in full, a cookbook's recipes as tiles, or a shopping list) with who shared it and how long
// the link is valid, or the panel of why it cannot be shown. The model decides every text and what the
// buttons do; this page lays them out and carries out where they lead.
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The page's services and router; the program's own unless a test hands others in.
    property ShareViewerServices services: App.shareViewer
    property AppRouter router: App.router

    readonly property ShareViewerModel model: viewerModel
    readonly property Appearance colors: App.appearance
    readonly property bool loaded: !viewerModel.loading && viewerModel.error.length === 0

    function go(location) {
        if (page.router)
            page.router.go(location);
    }

    function showChooser() {
        const sheet = page.Responsive.showAdaptiveSheet(chooserBody, {
            desktopMaxWidth: 420,
            desktopMaxHeight: 520
        });
        if (sheet === null) {
            viewerModel.dismissChooser();
            return;
        }
        page.chooserSheet = sheet;
        // The sheet may outlive the page; its answer then goes nowhere.
        const model = viewerModel;
        sheet.finished.connect(result => { // qmllint disable type
            if (!model)
                return;
            if (typeof result === "string" && result.length > 0)
                model.chooseCookbook(result);
            else
                model.dismissChooser();
        });
    }

    // The chooser while it is shown, closed with the page.
    property var chooserSheet: null

    Component.onDestruction: {
        if (page.chooserSheet)
            page.chooserSheet.close();
    }

    objectName: "shareViewerScreen"

    background: Rectangle {
        color: page.colors.background
    }

    ShareViewerModel {
        id: viewerModel

        services: page.services
        code: page.routeArguments && typeof page.routeArguments.code === "string" ? page.routeArguments.code : ""
        onNavigationRequested: location => page.go(location)
        onAnotherLinkRequested: App.shell.requestJoinWithLink("", true)
        onChooserRequested: page.showChooser()
    }

    Component.onCompleted: viewerModel.load()

    header: ToolBar {
        Material.elevation: 0
        Material.background: page.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4

            ToolbarIconButton {
                objectName: "shareViewerClose"
                icon: "close"
                tooltip: L10n.closeTooltip
                onClicked: page.go("/")
            }
            TouchPageTitle {
                objectName: "shareViewerTitle"
                Layout.fillWidth: true
                text: viewerModel.title
            }
        }
    }

    footer: Item {
        objectName: "shareViewerBottomBar"
        visible: viewerModel.bottomBar.length > 0
        implicitHeight: visible ? 52 + 24 : 0

        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: page.colors.hairline
        }
        ShareViewerActionButton {
            objectName: "shareViewerBottomButton"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, page.Responsive.maxContentWidth !== undefined ? page.Responsive.maxContentWidth - 32 : parent.width - 32)
            iconName: viewerModel.bottomBarIcon
            busy: viewerModel.busy
            text: viewerModel.bottomBarLabel
            onClicked: viewerModel.activateBottomBar()
        }
    }

    BusyIndicator {
        objectName: "shareViewerLoading"
        anchors.centerIn: parent
        visible: viewerModel.loading
        running: viewerModel.loading
    }

    // The panel of a link that cannot be shown.
    Flickable {
        id: errorScroller

        objectName: "shareViewerErrorScroll"
        anchors.fill: parent
        visible: !viewerModel.loading && viewerModel.error.length > 0
        contentWidth: width
        contentHeight: Math.max(height, errorPanel.implicitHeight + 64)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: errorPanel

            objectName: "shareViewerErrorPanel"
            anchors.centerIn: parent
            width: Math.min(errorScroller.width - 48, 420)
            spacing: 0

            AppIcon {
                objectName: "shareViewerErrorIcon"
                Layout.alignment: Qt.AlignHCenter
                name: viewerModel.errorIcon
                size: 72
                color: page.colors.textMuted
            }
            Label {
                objectName: "shareViewerErrorMessage"
                Layout.fillWidth: true
                Layout.topMargin: 20
                horizontalAlignment: Text.AlignHCenter
                text: viewerModel.errorMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: page.colors.typography.titleLarge.family
                font.pixelSize: page.colors.typography.titleLarge.pixelSize
                font.bold: true
                color: page.colors.text
            }
            Label {
                objectName: "shareViewerErrorHint"
                visible: viewerModel.errorHint.length > 0
                Layout.fillWidth: true
                Layout.topMargin: 10
                horizontalAlignment: Text.AlignHCenter
                text: viewerModel.errorHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: page.colors.typography.bodyMedium
                color: page.colors.textSecondary
            }
            Button {
                objectName: "shareViewerErrorAction"
                Layout.fillWidth: true
                Layout.topMargin: 28
                highlighted: true
                text: viewerModel.errorActionLabel
                onClicked: viewerModel.activateErrorAction()
            }
            Button {
                objectName: "shareViewerGoHome"
                visible: viewerModel.goHomeLabel.length > 0
                Layout.fillWidth: true
                Layout.topMargin: 4
                flat: true
                text: viewerModel.goHomeLabel
                onClicked: viewerModel.goHome()
            }
        }
    }

    // What the link holds.
    Flickable {
        id: scroller

        objectName: "shareViewerScroll"
        anchors.fill: parent
        visible: page.loaded
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content

            objectName: "shareViewerContent"
            readonly property real cap: page.Responsive.maxContentWidth !== undefined ? page.Responsive.maxContentWidth : scroller.width

            x: (scroller.width - width) / 2
            y: 16
            width: Math.min(scroller.width, cap) - 32
            spacing: 16

            // Who shared it and, but for a list, how long the link is valid.
            Rectangle {
                objectName: "shareViewerSharedBy"
                Layout.fillWidth: true
                implicitHeight: bannerRow.implicitHeight + 24
                radius: 12
                color: page.colors.surfaceHigh

                RowLayout {
                    id: bannerRow

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12

                    Rectangle {
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        Layout.alignment: Qt.AlignTop
                        radius: 20
                        color: page.colors.scheme.primaryContainer

                        AppIcon {
                            visible: avatar.status !== RoundedPicture.Ready
                            anchors.centerIn: parent
                            name: "person"
                            size: 22
                            color: page.colors.scheme.onPrimaryContainer
                        }
                        RoundedPicture {
                            id: avatar

                            objectName: "shareViewerAvatar"
                            anchors.fill: parent
                            visible: status === RoundedPicture.Ready
                            source: viewerModel.avatarSource
                            radius: width / 2
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        spacing: 8

                        Label {
                            objectName: "shareViewerSharedByText"
                            width: Math.min(implicitWidth, parent.width)
                            height: Math.max(implicitHeight, 26)
                            verticalAlignment: Text.AlignVCenter
                            text: viewerModel.sharedByText
                            // The sharer's name comes from another account.
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: page.colors.typography.bodyLarge
                            color: page.colors.text
                        }
                        Rectangle {
                            objectName: "shareViewerExpiry"
                            visible: !viewerModel.showsList && viewerModel.expiryText.length > 0
                            width: expiryLabel.implicitWidth + 20
                            height: 26
                            radius: 13
                            color: page.colors.selectedFill

                            Label {
                                id: expiryLabel

                                anchors.centerIn: parent
                                text: viewerModel.expiryText
                                textFormat: Text.PlainText
                                font: page.colors.typography.labelMedium
                                color: page.colors.primary
                            }
                        }
                    }
                }
            }

            // One recipe in full.
            FullRecipeView {
                objectName: "shareViewerFullRecipe"
                visible: viewerModel.singleRecipe !== null
                Layout.fillWidth: true
                recipe: viewerModel.singleRecipe
            }

            // A cookbook's recipes, or any other number of them.
            Label {
                objectName: "shareViewerCount"
                visible: viewerModel.countText.length > 0
                Layout.fillWidth: true
                text: viewerModel.countText
                textFormat: Text.PlainText
                font.family: page.colors.typography.titleMedium.family
                font.pixelSize: page.colors.typography.titleMedium.pixelSize
                font.bold: true
                color: page.colors.text
            }
            Repeater {
                model: viewerModel.singleRecipe === null ? viewerModel.recipes : []

                delegate: MultiRecipeTile {
                    id: tile

                    required property var modelData
                    required property int index

                    objectName: "shareViewerTile" + index
                    Layout.fillWidth: true
                    recipe: tile.modelData
                    busy: viewerModel.busy // qmllint disable unqualified
                    onSaveRequested: viewerModel.saveRecipeAt(tile.index) // qmllint disable unqualified
                }
            }

            // A shopping list.
            ColumnLayout {
                objectName: "shareViewerList"
                visible: viewerModel.showsList
                Layout.fillWidth: true
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    AppIcon {
                        name: "shopping_cart"
                        size: 26
                        color: page.colors.primary
                    }
                    Label {
                        objectName: "shareViewerListName"
                        Layout.fillWidth: true
                        text: viewerModel.listName
                        // The list's name comes from another account.
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: page.colors.typography.headlineSmall.family
                        font.pixelSize: page.colors.typography.headlineSmall.pixelSize
                        font.bold: true
                        color: page.colors.text
                    }
                }
                Label {
                    objectName: "shareViewerListSubtitle"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    text: viewerModel.listSubtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: page.colors.typography.bodyMedium
                    color: page.colors.textSecondary
                }
                Repeater {
                    model: viewerModel.listItems

                    delegate: Rectangle {
                        id: itemRow

                        required property var modelData
                        required property int index

                        objectName: "shareViewerItem" + index
                        Layout.fillWidth: true
                        implicitHeight: Math.max(48, itemLine.implicitHeight + 16)
                        color: "transparent"

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: page.colors.hairline // qmllint disable unqualified
                        }
                        RowLayout {
                            id: itemLine

                            anchors.fill: parent
                            anchors.leftMargin: 4
                            anchors.rightMargin: 4
                            spacing: 12

                            AppIcon {
                                name: itemRow.modelData.checked ? "check_circle" : "radio_button_unchecked"
                                size: 22
                                color: itemRow.modelData.checked ? page.colors.primary : page.colors.textMuted
                            }
                            Label {
                                Layout.fillWidth: true
                                text: itemRow.modelData.name
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: page.colors.typography.bodyLarge // qmllint disable unqualified
                                color: page.colors.text // qmllint disable unqualified
                            }
                            Label {
                                visible: text.length > 0
                                Layout.maximumWidth: itemLine.width * 0.4
                                text: itemRow.modelData.amount
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: page.colors.typography.bodyMedium // qmllint disable unqualified
                                color: page.colors.textSecondary // qmllint disable unqualified
                            }
                        }
                    }
                }
                ShareViewerActionButton {
                    objectName: "shareViewerListAction"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    iconName: viewerModel.listActionIcon
                    busy: viewerModel.busy
                    text: viewerModel.listActionLabel
                    onClicked: viewerModel.activateListAction()
                }
            }
        }
    }

    // The chooser of the cookbook a recipe is saved into.
    Component {
        id: chooserBody

        // As tall as its rows; they scroll when the sheet cannot hold them all.
        Item {
            id: chooser

            objectName: "shareViewerChooser"
            implicitHeight: chooserRows.implicitHeight

            Flickable {
                anchors.fill: parent
                contentHeight: chooserRows.implicitHeight
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollIndicator.vertical: ScrollIndicator {}

                Column {
                    id: chooserRows

                    width: chooser.width
                    bottomPadding: 12

                    SheetHandle {
                        width: parent.width
                        topGap: 8
                        bottomGap: 8
                    }
                    Label {
                        objectName: "shareViewerChooserTitle"
                        width: chooser.width
                        leftPadding: 20
                        rightPadding: 20
                        bottomPadding: 8
                        text: viewerModel.chooserTitle // qmllint disable unqualified
                        // The recipe's title comes from another account.
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: page.colors.typography.titleMedium.family // qmllint disable unqualified
                        font.pixelSize: page.colors.typography.titleMedium.pixelSize // qmllint disable unqualified
                        font.bold: true
                        color: page.colors.text // qmllint disable unqualified
                    }
                    Repeater {
                        model: viewerModel.chooserCookbooks // qmllint disable unqualified

                        delegate: ItemDelegate {
                            id: choice

                            required property var modelData
                            required property int index

                            objectName: "shareViewerChooserRow" + index
                            width: chooser.width // qmllint disable unqualified
                            onClicked: chooser.Sheet.close(choice.modelData.id) // qmllint disable unqualified

                            contentItem: RowLayout {
                                spacing: 14

                                AppIcon {
                                    name: "menu_book"
                                    size: 22
                                    color: page.colors.primary // qmllint disable unqualified
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: choice.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: page.colors.typography.bodyLarge // qmllint disable unqualified
                                    color: page.colors.text // qmllint disable unqualified
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

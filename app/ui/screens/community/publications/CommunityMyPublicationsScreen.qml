import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The list's footer is a component the list makes in its own place, which cannot be bound to this
// file's context, so its reads of the screen's ids are unqualified.
// qmllint disable unqualified

// "My Publications" ("/community/my-publications"): the user's cookbooks and recipes in the community,
// live, in review or removed, each with its figures, the "Changed" mark of a cookbook whose copy here
// changed since it was published, and its edit, push update and unpublish. Above the list the
// background publish's banner, then the update-all panel, else the bar of changed cookbooks, else the
// line of the running check. The publish button sits in the app bar from 900 logical pixels, below as
// a floating button that hides while the list scrolls down. The body is capped at the content width
// and at 760 pixels; while the list loads it is a spinner alone.
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // Tests give services of their own, the covers' beside the screen's.
    property CommunityScreens services: App.community
    property CommunityWidgetServices widgetServices: App.communityWidgets

    readonly property MyPublicationsState publications: publicationsState
    readonly property UpdateAllPanelModel panel: panelModel
    readonly property UploadProgressModel upload: uploadModel
    readonly property Appearance colors: App.appearance
    readonly property bool wide: page.Responsive.useExpandedSidebar
    // The content width, and within it a column a card's 16:9 cover fits on a desktop's screen.
    readonly property real bodyWidth: Math.min(page.width, page.Responsive.maxContentWidth !== undefined ? page.Responsive.maxContentWidth : page.width, 760)
    readonly property alias unpublishDialog: unpublishDialog
    readonly property alias republishDialog: republishDialog
    readonly property alias updateAllDialog: updateAllDialog
    readonly property alias editPage: editPage

    objectName: "communityMyPublicationsScreen"

    background: Rectangle {
        color: page.colors.background
    }

    MyPublicationsState {
        id: publicationsState

        services: page.services
    }

    UpdateAllPanelModel {
        id: panelModel

        services: page.services
    }

    UploadProgressModel {
        id: uploadModel

        services: page.services
    }

    // The pull's reload, answered once the list has come.
    property var refreshDone: null

    function refresh() {
        return new Promise(resolve => {
            page.refreshDone = resolve;
            publicationsState.load();
        });
    }

    Connections {
        target: publicationsState

        function onLoadingChanged() {
            if (!publicationsState.loading && page.refreshDone) {
                const done = page.refreshDone;
                page.refreshDone = null;
                done();
            }
        }
    }

    function confirmUnpublish(publicationId: string) {
        unpublishDialog.publicationId = publicationId;
        unpublishDialog.open();
    }
    function confirmRepublish(publicationId: string) {
        republishDialog.publicationId = publicationId;
        republishDialog.open();
    }
    function confirmUpdateAll() {
        updateAllDialog.open();
    }

    PublicationDialog {
        id: unpublishDialog

        property string publicationId

        objectName: "unpublishDialog"
        title: L10n.communityUnpublishDialogTitle
        message: L10n.communityUnpublishDialogMessage
        confirmLabel: L10n.communityUnpublish
        destructive: true
        onConfirmed: publicationsState.unpublish(unpublishDialog.publicationId)
    }

    PublicationDialog {
        id: republishDialog

        property string publicationId

        objectName: "republishDialog"
        title: L10n.communityRepublishRecipes
        message: L10n.communityRepublishRecipesBody
        confirmLabel: L10n.communityRepublishRecipesAction
        onConfirmed: publicationsState.republish(republishDialog.publicationId)
    }

    PublicationDialog {
        id: updateAllDialog

        objectName: "updateAllDialog"
        title: L10n.publicationsUpdateAllConfirmTitle(publicationsState.changedCount)
        message: L10n.publicationsUpdateAllConfirmBody
        confirmLabel: L10n.communityRepublishRecipesAction
        onConfirmed: publicationsState.updateAllChanged()
    }

    PublicationEditPage {
        id: editPage

        onSaveRequested: (publicationId, description, tags) => publicationsState.saveEdit(publicationId, description, tags)
    }

    // The publish button's label and icon, in the app bar and floating.
    readonly property string publishLabel: publicationsState.uploading ? L10n.communityUploading : L10n.communityPublish
    readonly property string publishGlyph: publicationsState.uploading ? "hourglass_empty" : "publish"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "myPublicationsAppBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.maximumHeight: 56
            Layout.leftMargin: 8
            Layout.rightMargin: 12
            spacing: 8

            ToolbarIconButton {
                objectName: "myPublicationsBack"
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                boxSize: 40
                iconSize: 22
                onClicked: page.services.back()
            }
            Text {
                objectName: "myPublicationsTitle"
                Layout.fillWidth: true
                text: L10n.communityMyPublications
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: page.colors.text
                font.family: page.colors.typography.titleLarge.family
                font.pointSize: page.colors.typography.titleLarge.pointSize
                font.weight: Font.Bold
            }
            PublicationButton {
                objectName: "appBarPublish"
                visible: page.wide
                glyph: page.publishGlyph
                text: page.publishLabel
                enabled: !publicationsState.busy
                onClicked: publicationsState.openPublish()
            }
        }

        Item {
            id: body

            objectName: "myPublicationsBody"
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "myPublicationsSpinner"
                anchors.centerIn: parent
                visible: publicationsState.loading
                running: visible
                Material.accent: page.colors.primary
            }

            ColumnLayout {
                objectName: "myPublicationsColumn"
                x: (body.width - width) / 2
                width: page.bodyWidth
                height: body.height
                visible: !publicationsState.loading
                spacing: 12

                UploadProgressBanner {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 4
                    visible: uploadModel.shown
                    model: uploadModel
                }
                UpdateAllPanel {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    visible: panelModel.shown
                    model: panelModel
                }
                UpdateAllBar {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    visible: !panelModel.shown && publicationsState.changedCount > 0
                    changedCount: publicationsState.changedCount
                    actionEnabled: publicationsState.updateAllEnabled
                    onUpdateAllRequested: page.confirmUpdateAll()
                }
                CheckingLine {
                    Layout.leftMargin: 20
                    visible: !panelModel.shown && publicationsState.changedCount === 0 && publicationsState.showCheckingLine
                    done: publicationsState.checkDone
                    total: publicationsState.checkTotal
                }

                Item {
                    id: content

                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    // Nothing listed: why, and what to do.
                    ColumnLayout {
                        objectName: "myPublicationsEmpty"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 48, 420)
                        visible: publicationsState.count === 0
                        spacing: 12

                        readonly property string view: publicationsState.loadFailed ? "failed" : (publicationsState.signedIn ? "empty" : "signedOut")

                        AppIcon {
                            Layout.alignment: Qt.AlignHCenter
                            name: parent.view === "failed" ? "cloud_off" : (parent.view === "signedOut" ? "login" : "upload")
                            size: 56
                            color: page.colors.textMuted
                        }
                        Text {
                            objectName: "emptyTitle"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: parent.view === "failed" ? L10n.communityLoadFailed : (parent.view === "signedOut" ? L10n.communitySignInToPublish : L10n.communityNoPublicationsYet)
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: page.colors.text
                            font.pointSize: TextSizes.points((parent.view === "failed" ? 15 : 18) * page.colors.textScale)
                            font.weight: parent.view === "failed" ? Font.Normal : Font.DemiBold
                        }
                        Text {
                            objectName: "emptyMessage"
                            Layout.fillWidth: true
                            visible: parent.view !== "failed"
                            horizontalAlignment: Text.AlignHCenter
                            text: parent.view === "signedOut" ? L10n.communitySignInToPublishMessage : L10n.communityNoPublicationsMessage
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: page.colors.textSecondary
                            font.pointSize: TextSizes.points(14 * page.colors.textScale)
                        }
                        PublicationButton {
                            objectName: "retryButton"
                            Layout.alignment: Qt.AlignHCenter
                            visible: parent.view === "failed"
                            glyph: "refresh"
                            text: L10n.actionRetry
                            onClicked: publicationsState.load()
                        }
                    }

                    AppRefreshIndicator {
                        objectName: "myPublicationsRefresher"
                        anchors.fill: parent
                        visible: publicationsState.count > 0
                        refresh: () => page.refresh()

                        ListView {
                            id: list

                            property real lastY: 0

                            objectName: "myPublicationsList"
                            clip: true
                            leftMargin: 16
                            rightMargin: 16
                            topMargin: 4
                            // Room below the last item, so that the floating button covers none of it.
                            bottomMargin: 100
                            spacing: 16
                            boundsBehavior: Flickable.DragOverBounds
                            model: publicationsState.publications
                            footer: publishAnotherFooter
                            // The user's scroll direction only: moving toward later items hides the
                            // floating button, toward earlier ones shows it again.
                            onContentYChanged: {
                                const delta = list.contentY - list.lastY;
                                list.lastY = list.contentY;
                                if (list.moving && delta !== 0)
                                    publicationsState.scrolled(delta > 0);
                            }

                            delegate: PublicationCard {
                                id: card

                                required property string description
                                required property var tagList
                                required property int index

                                objectName: "publicationCard" + card.index
                                width: list.width - list.leftMargin - list.rightMargin
                                services: page.widgetServices
                                pushUpdateEnabled: !publicationsState.updateAllRunning
                                onEditRequested: {
                                    editPage.pageTop = page.mapToItem(null, 0, 0).y;
                                    editPage.openFor(card.publicationId, card.description, card.tagList);
                                }
                                onPushUpdateRequested: page.confirmRepublish(card.publicationId)
                                onUnpublishRequested: page.confirmUnpublish(card.publicationId)
                            }
                        }
                    }
                }
            }
        }
    }

    // After the last card of one to four publications: the invitation to publish another.
    Component {
        id: publishAnotherFooter

        Item {
            width: list.width - list.leftMargin - list.rightMargin
            height: publicationsState.showPublishAnother ? tile.height + 16 : 0

            AbstractButton {
                id: tile

                objectName: "publishAnotherTile"
                y: 16
                width: parent.width
                height: tileRow.implicitHeight + 32
                visible: publicationsState.showPublishAnother
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: L10n.communityPublishAnotherCookbook
                onClicked: publicationsState.openPublishAnother()

                background: Rectangle {
                    radius: 16
                    color: tile.hovered ? page.colors.hoverFill : "transparent"
                    border.width: 1.5
                    border.color: "#FFC107"
                }
                RowLayout {
                    id: tileRow

                    x: 16
                    width: parent.width - 32
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            objectName: "publishAnotherTitle"
                            Layout.fillWidth: true
                            text: L10n.communityPublishAnotherCookbook
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: page.colors.text
                            font.pointSize: TextSizes.points(15 * page.colors.textScale)
                            font.weight: Font.DemiBold
                        }
                        Text {
                            objectName: "publishAnotherSubtitle"
                            Layout.fillWidth: true
                            text: L10n.communityShareMoreWithCommunity
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: page.colors.textSecondary
                            font.pointSize: TextSizes.points(13 * page.colors.textScale)
                        }
                    }
                    AppIcon {
                        name: "arrow_forward"
                        size: 22
                        color: "#FFC107"
                    }
                }
            }
        }
    }

    AccentFab {
        id: fab

        objectName: "publishFab"
        visible: !page.wide
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: page.height - fab.height - 16 + (publicationsState.publishButtonVisible ? 0 : fab.height * 2)
        opacity: publicationsState.publishButtonVisible ? 1 : 0
        enabled: !publicationsState.busy
        accented: !publicationsState.busy
        icon: page.publishGlyph
        label: page.publishLabel
        extended: true
        onClicked: publicationsState.openPublish()

        Behavior on y {
            NumberAnimation {
                duration: 200
            }
        }
        Behavior on opacity {
            NumberAnimation {
                duration: 200
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The list's header and the sheets are components that the list and the sheet hosts make in their own
// places, so their reads of this file's ids are unqualified.
// qmllint disable unqualified

// One publication ("/community/<id>"): while it loads a spinner; when it cannot be read the error
// page (not found without Retry); else a scrolling page, at most 1000 logical pixels wide, under a
// 220-pixel cover header that collapses with a parallax as it scrolls, with the back, edit (the own
// publication) and report buttons; below it the title, the creator, the description, the counts, the
// tags, the rating, the download, and the recipes in their sub-recipe order. In selection mode the rows
// tick and a download bar floats at the bottom.
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // Tests give services of their own, the photos' beside the page's.
    property CommunityScreens services: App.community
    property CommunityWidgetServices widgetServices: App.communityWidgets

    readonly property CommunityDetailState detail: detailState
    readonly property Appearance colors: App.appearance
    readonly property bool rail: page.Responsive.useNavRail
    readonly property real columnWidth: Math.min(page.width, 1000)
    readonly property real columnX: Math.max(0, (page.width - page.columnWidth) / 2)
    // How far the page has scrolled from its top.
    readonly property real scrolled: recipeList.contentY - recipeList.originY
    readonly property real headerHeight: Math.max(56, 220 - Math.max(0, page.scrolled))

    objectName: "communityDetailScreen"

    background: Rectangle {
        color: page.colors.background
    }

    CommunityDetailState {
        id: detailState

        services: page.services
        publicationId: page.routeArguments && page.routeArguments.id ? page.routeArguments.id : ""
    }

    // The download: its choices in the sheets, its progress on the section's button and in the
    // page's state, which ends selection mode once a download starts.
    CommunityDownloadFlow {
        id: downloadFlow

        services: page.services
        detail: detailState.detail
        publicationId: detailState.publicationId
        onReloadRequested: detailState.load()
        onDownloadingChanged: detailState.downloading = downloadFlow.downloading
        onStatusTextChanged: detailState.downloadStatus = downloadFlow.statusText
    }

    readonly property CommunityDownloadFlow download: downloadFlow

    function showReportSheet() {
        return page.Responsive.showAdaptiveSheet(reportSheet, {});
    }
    function showEditSheet() {
        return page.Responsive.showAdaptiveSheet(editSheet, {});
    }
    // A tap on a recipe outside selection mode: its preview, from which the full page opens at once.
    function showRecipePreview(position: int) {
        const recipe = detailState.recipeAt(position);
        if (recipe === undefined)
            return null;
        const dialog = previewDialog.createObject(page, {
            "recipe": recipe,
            "publicationId": detailState.publicationId,
            "position": position
        });
        page.openPreview = dialog;
        dialog.open();
        return dialog;
    }

    // A page at its top stays there while its header grows with what arrives: a list keeps its first
    // row in place when its header changes height, which would scroll the header away.
    property bool atTop: true

    // The recipe preview on show, else null.
    property Dialog openPreview: null

    Component {
        id: previewDialog

        CommunityRecipePreviewDialog {
            id: dialog

            services: page.widgetServices
            onOpenFullRequested: page.services.openFullRecipe(dialog.publicationId, dialog.recipe, dialog.position)
            onClosed: {
                if (page.openPreview === dialog)
                    page.openPreview = null;
                dialog.destroy();
            }
        }
    }

    Component {
        id: reportSheet

        CommunityReportSheet {
            detail: detailState
        }
    }
    Component {
        id: editSheet

        CommunityEditSheet {
            detail: detailState
        }
    }

    // A white icon on a circle of black at 35 %.
    component HeaderButton: AbstractButton {
        id: headerButton

        required property string glyph
        required property string tooltip

        implicitWidth: 40
        implicitHeight: 40
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: headerButton.tooltip
        AppToolTip {
            text: headerButton.tooltip
            delay: 500
            visible: headerButton.hovered
        }
        background: Rectangle {
            radius: 20
            color: Qt.rgba(0, 0, 0, headerButton.pressed ? 0.5 : 0.35)
        }
        contentItem: Item {
            AppIcon {
                anchors.centerIn: parent
                name: headerButton.glyph
                size: 22
                color: "white"
            }
        }
    }

    // The loading and error pages: an empty bar with the back button over the spinner or the message.
    Item {
        objectName: "detailStatePage"
        anchors.fill: parent
        visible: detailState.content !== CommunityDetailState.Page

        ToolButton {
            objectName: "stateBackButton"
            x: 8
            y: 8
            icon.name: "back"
            Accessible.name: L10n.backButtonTooltip
            contentItem: AppIcon {
                name: "arrow_back"
                size: 24
                color: page.colors.text
            }
            onClicked: detailState.back()
        }
        BusyIndicator {
            objectName: "detailSpinner"
            anchors.centerIn: parent
            running: detailState.content === CommunityDetailState.Loading
            visible: running
        }
        ColumnLayout {
            objectName: "detailError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 480)
            visible: detailState.content === CommunityDetailState.Error
            spacing: 16

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: detailState.notFound ? "search_off" : "cloud_off"
                size: 48
                color: page.colors.scheme.outline
            }
            Label {
                objectName: "detailErrorTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: detailState.notFound ? L10n.communityPublicationNotFound : L10n.communityLoadFailed
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: page.colors.text
            }
            Button {
                id: retryButton

                objectName: "detailRetry"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 44
                visible: !detailState.notFound
                text: L10n.actionRetry
                onClicked: detailState.load()
                background: Rectangle {
                    implicitWidth: 120
                    radius: 6
                    color: page.colors.primary
                    opacity: retryButton.down ? 0.85 : 1
                }
                contentItem: Row {
                    spacing: 8
                    leftPadding: 8
                    rightPadding: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "refresh"
                        size: 20
                        color: page.colors.onPrimary
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: retryButton.text
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: page.colors.onPrimary
                    }
                }
            }
        }
    }

    ListView {
        id: recipeList

        objectName: "detailRecipeList"
        anchors.fill: parent
        visible: detailState.content === CommunityDetailState.Page
        model: detailState.rows
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        reuseItems: true
        spacing: 8
        bottomMargin: detailState.selectionMode ? 80 : 24
        header: pageHeader
        onContentYChanged: page.atTop = recipeList.contentY - recipeList.originY <= 1

        delegate: Item {
            id: row

            required property string title
            required property string caption
            required property string imagePath
            required property int depth
            required property int indent
            required property int rating
            required property int position
            required property bool hasChildren
            required property bool selected

            width: recipeList.width
            height: card.implicitHeight

            RecipePreviewCard {
                id: card

                x: page.columnX + 16
                width: page.columnWidth - 32
                publicationId: detailState.publicationId
                title: row.title
                caption: row.caption
                imagePath: row.imagePath
                depth: row.depth
                indent: row.indent
                rating: row.rating
                hasChildren: row.hasChildren
                selected: row.selected
                selectionMode: detailState.selectionMode
                services: page.widgetServices
                onClicked: {
                    if (detailState.selectionMode)
                        detailState.toggleSelected(row.position);
                    else
                        page.showRecipePreview(row.position);
                }
            }
        }
    }

    Component {
        id: pageHeader

        Item {
            objectName: "detailPageHeader"
            width: recipeList.width
            height: body.y + body.implicitHeight + 8
            onHeightChanged: {
                if (page.atTop)
                    recipeList.positionViewAtBeginning();
            }

            ColumnLayout {
                id: body

                x: page.columnX + 16
                y: 220 + 16
                width: page.columnWidth - 32
                spacing: 12

                TextEdit {
                    objectName: "detailTitle"
                    Layout.fillWidth: true
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    text: detailState.title
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    color: page.colors.text
                    selectionColor: page.colors.scheme.primaryContainer
                    selectedTextColor: page.colors.text
                }
                Item {
                    id: creatorRow

                    objectName: "creatorRow"
                    Layout.fillWidth: true
                    implicitHeight: 32
                    Accessible.role: detailState.creatorAvailable ? Accessible.Button : Accessible.StaticText
                    Accessible.name: L10n.bylineByAuthor(detailState.creatorName)
                    Accessible.onPressAction: detailState.openCreator()

                    // The row opens the creator's page only where that page is built.
                    HoverHandler {
                        id: creatorHover

                        enabled: detailState.creatorAvailable
                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        enabled: detailState.creatorAvailable
                        onTapped: detailState.openCreator()
                    }
                    RowLayout {
                        anchors.fill: parent
                        spacing: 8

                        // A failing picture leaves the initial.
                        MemberAvatar {
                            objectName: "creatorAvatar"
                            size: 28
                            ringColor: "transparent"
                            initial: detailState.creatorInitial
                            source: detailState.creatorAvatar !== "" && page.widgetServices ? page.widgetServices.avatarSource(detailState.creatorAvatar) : ""
                        }
                        Label {
                            objectName: "creatorByline"
                            Layout.fillWidth: true
                            text: L10n.bylineByAuthor(detailState.creatorName)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 14
                            font.underline: creatorHover.hovered
                            color: page.colors.text
                        }
                        Label {
                            objectName: "publishedAgo"
                            text: detailState.publishedAgo
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: page.colors.textSecondary
                        }
                    }
                }
                TextEdit {
                    objectName: "detailDescription"
                    Layout.fillWidth: true
                    visible: detailState.description !== ""
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    text: detailState.description
                    font.pixelSize: 14
                    color: page.colors.textSecondary
                    selectionColor: page.colors.scheme.primaryContainer
                    selectedTextColor: page.colors.text
                }
                MetaLine {
                    objectName: "detailMeta"
                    Layout.fillWidth: true
                    pieces: detailState.meta
                }
                DetailTagChips {
                    Layout.fillWidth: true
                    visible: detailState.tagLabels.length > 0
                    labels: detailState.tagLabels
                }
                RatingSection {
                    Layout.fillWidth: true
                    averageRating: detailState.averageRating
                    averageText: detailState.averageText
                    ratingCount: detailState.ratingCount
                    ownRating: detailState.ownRating
                    ratingInProgress: detailState.ratingInProgress
                    own: detailState.own
                    onRate: stars => detailState.rate(stars)
                }
                DownloadSection {
                    Layout.fillWidth: true
                    visible: !detailState.selectionMode
                    detail: detailState.detail
                    flow: downloadFlow
                    onSelectIndividually: detailState.startSelection()
                }
                RowLayout {
                    objectName: "recipesHeader"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    spacing: 4

                    Label {
                        objectName: "recipesHeading"
                        Layout.fillWidth: true
                        text: detailState.selectionMode ? L10n.communityRecipesSelected(detailState.selectedCount, detailState.rows.count) : L10n.recipesTitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: detailState.selectionMode ? 15 : 18
                        font.weight: Font.Bold
                        color: page.colors.text
                    }
                    Button {
                        objectName: "selectAllButton"
                        visible: detailState.selectionMode
                        flat: true
                        text: detailState.allSelected ? L10n.communityDeselectAllRecipes : L10n.communitySelectAllRecipes
                        onClicked: detailState.selectAllOrNone()
                    }
                    Button {
                        objectName: "cancelSelectionButton"
                        visible: detailState.selectionMode
                        flat: true
                        text: L10n.actionCancel
                        onClicked: detailState.cancelSelection()
                    }
                }
                Label {
                    objectName: "tapToPreviewHint"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 4
                    visible: !detailState.selectionMode && !page.rail
                    text: L10n.communityTapToPreview
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: page.colors.scheme.outline
                }
            }
        }
    }

    // The cover header, pinned at the top and collapsing as the page scrolls.
    Item {
        id: coverHeader

        objectName: "detailCoverHeader"
        visible: detailState.content === CommunityDetailState.Page
        x: page.columnX
        width: page.columnWidth
        height: page.headerHeight
        clip: true

        // What scrolls under the collapsed header is hidden by it.
        Rectangle {
            anchors.fill: parent
            color: page.colors.background
        }
        CommunityImage {
            objectName: "detailCover"
            x: 0
            // Parallax: the cover moves up at half the speed of the page.
            y: -Math.min(Math.max(0, page.scrolled), 164) / 2
            width: coverHeader.width
            height: 220
            publicationId: detailState.publicationId
            photoPath: detailState.coverPath
            decodeWidth: 1200
            themedPlaceholder: true
            services: page.widgetServices
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop {
                    position: 0.3
                    color: "transparent"
                }
                GradientStop {
                    position: 1.0
                    color: Qt.rgba(0, 0, 0, 0.75)
                }
            }
        }
        HeaderButton {
            objectName: "detailBackButton"
            x: 12
            y: 8
            glyph: "arrow_back"
            tooltip: L10n.backButtonTooltip
            onClicked: detailState.back()
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 8
            spacing: 8

            HeaderButton {
                objectName: "detailEditButton"
                visible: detailState.own
                glyph: "edit"
                tooltip: L10n.communityEditTooltip
                onClicked: page.showEditSheet()
            }
            HeaderButton {
                objectName: "detailReportButton"
                glyph: "outlined_flag"
                tooltip: L10n.communityReport
                onClicked: page.showReportSheet()
            }
        }
    }

    // The download bar of selection mode.
    Button {
        objectName: "selectionDownloadBar"
        visible: detailState.content === CommunityDetailState.Page && detailState.selectionMode
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(page.width - 32, 480)
        height: 52
        highlighted: true
        enabled: detailState.selectedCount > 0
        text: L10n.communityDownloadRecipes(detailState.selectedCount)
        icon.name: "download"
        onClicked: downloadSheets.openForSelection(detailState.selectionCopy())
        background: Rectangle {
            radius: 14
            color: parent.enabled ? page.colors.primary : page.colors.surfaceHigh
        }
        contentItem: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            AppIcon {
                name: "download"
                size: 20
                color: page.colors.onPrimary
            }
            Label {
                text: L10n.communityDownloadRecipes(detailState.selectedCount)
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: page.colors.onPrimary
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }

    CommunityDownloadSheets {
        id: downloadSheets

        anchors.fill: parent
        flow: downloadFlow
    }
}

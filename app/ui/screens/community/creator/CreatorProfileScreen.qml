import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The grid's header and the report sheet are components that the grid and the sheet host make in
// their own places, so their reads of this file's ids are unqualified.
// qmllint disable unqualified

// A creator's public profile ("/community/creator/<id>"): while it loads a spinner; when it cannot be
// read "Creator not found" without Retry; else a page at most 900 logical pixels wide under a header
// that collapses into an app bar as it scrolls, with the avatar, the name, the membership month and,
// signed in on another's profile, Follow and the report menu; below it the four figures, and the
// creator's publications as a grid of cards, each opening its publication.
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

    readonly property CreatorProfileState profile: profileState
    readonly property Appearance colors: App.appearance
    readonly property real columnWidth: Math.min(page.width, 900)
    readonly property real columnX: Math.max(0, (page.width - page.columnWidth) / 2)
    readonly property real innerWidth: page.columnWidth - 32
    readonly property real barHeight: 56
    // How far the page has scrolled from its top, and how far the header has collapsed (0 to 1).
    readonly property real scrolled: grid.contentY - grid.originY
    readonly property real headerHeight: Math.max(page.barHeight, profileState.headerHeight - Math.max(0, page.scrolled))
    readonly property real collapse: Math.min(1, Math.max(0, page.scrolled) / (profileState.headerHeight - page.barHeight))

    objectName: "creatorProfileScreen"

    background: Rectangle {
        color: page.colors.background
    }

    CreatorProfileState {
        id: profileState

        services: page.services
        userId: page.routeArguments && page.routeArguments.userId ? page.routeArguments.userId : ""
    }

    function showReportSheet() {
        return page.Responsive.showAdaptiveSheet(reportSheet, {});
    }
    function showMenu() {
        return ContextMenus.showAppContextMenu(page, moreButton.mapToGlobal(moreButton.width - 240, moreButton.height + 4), [reportEntry]);
    }

    ContextMenuItem {
        id: reportEntry

        icon: "flag"
        label: L10n.reportAccount
        destructive: true
        onTriggered: page.showReportSheet()
    }

    Component {
        id: reportSheet

        AccountReportSheet {
            profile: profileState
        }
    }

    // The loading and not-found pages: an empty bar with the back button over the spinner or the text.
    Item {
        objectName: "creatorStatePage"
        anchors.fill: parent
        visible: profileState.content !== CreatorProfileState.Profile

        ToolButton {
            objectName: "stateBackButton"
            x: 8
            y: 8
            Accessible.name: L10n.backButtonTooltip
            contentItem: AppIcon {
                name: "arrow_back"
                size: 24
                color: page.colors.text
            }
            onClicked: profileState.back()
        }
        BusyIndicator {
            objectName: "creatorSpinner"
            anchors.centerIn: parent
            running: profileState.content === CreatorProfileState.Loading
            visible: running
        }
        Label {
            objectName: "creatorNotFound"
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 480)
            visible: profileState.content === CreatorProfileState.NotFound
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: L10n.creatorNotFound
            font.pixelSize: 16
            color: page.colors.scheme.outline
        }
    }

    // The sides of a wide window scroll the page too.
    WheelHandler {
        enabled: grid.visible
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            const delta = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 60;
            const top = grid.originY;
            const bottom = Math.max(top, grid.originY + grid.contentHeight + grid.topMargin + grid.bottomMargin - grid.height);
            grid.contentY = Math.min(bottom, Math.max(top, grid.contentY - delta));
        }
    }

    GridView {
        id: grid

        readonly property int columns: Math.max(1, page.Responsive.cookbookColumns)

        objectName: "creatorGrid"
        x: page.columnX + 16
        width: page.innerWidth + 6
        height: parent.height
        visible: profileState.content === CreatorProfileState.Profile
        model: profileState.publications
        // Always scrollable, so a short profile still collapses its header under a pull.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: false
        reuseItems: true
        bottomMargin: 24
        // The cards 6 apart, each 0.78 as wide as high; a cell holds a card and the gap after it.
        cellWidth: Math.floor((page.innerWidth + 6) / grid.columns)
        cellHeight: (grid.cellWidth - 6) / 0.78 + 6
        header: pageHeader

        delegate: Item {
            id: cell

            required property var item
            required property string itemId

            width: grid.cellWidth
            height: grid.cellHeight

            CreatorCookbookCard {
                objectName: "creatorCookbookCard"
                width: cell.width - 6
                height: cell.height - 6
                item: cell.item
                services: page.widgetServices
                onTapped: profileState.openPublication(cell.itemId)
            }
        }
    }

    Component {
        id: pageHeader

        Item {
            objectName: "creatorPageHeader"
            width: grid.width
            height: body.y + body.implicitHeight + 12

            ColumnLayout {
                id: body

                y: profileState.headerHeight + 16
                width: page.innerWidth
                spacing: 16

                Item {
                    id: stats

                    readonly property bool spread: page.Responsive.useNavRail
                    readonly property real used: followersStat.width + followingStat.width + recipesStat.width + downloadsStat.width
                    // From 600 the four reach the row's edges, below it each has the same room around it.
                    readonly property real gap: Math.max(0, stats.spread ? (stats.width - stats.used) / 3 : (stats.width - stats.used) / 4)

                    objectName: "creatorStats"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(520, page.innerWidth)
                    implicitHeight: followersStat.implicitHeight

                    StatItem {
                        id: followersStat

                        objectName: "statFollowers"
                        x: stats.spread ? 0 : stats.gap / 2
                        value: profileState.followersText
                        label: L10n.followers
                    }
                    StatItem {
                        id: followingStat

                        objectName: "statFollowing"
                        x: followersStat.x + followersStat.width + stats.gap
                        value: profileState.followingText
                        label: L10n.followingLabel
                    }
                    StatItem {
                        id: recipesStat

                        objectName: "statRecipes"
                        x: followingStat.x + followingStat.width + stats.gap
                        value: profileState.recipesText
                        label: L10n.creatorStatRecipes
                    }
                    StatItem {
                        id: downloadsStat

                        objectName: "statDownloads"
                        x: recipesStat.x + recipesStat.width + stats.gap
                        value: profileState.downloadsText
                        label: L10n.creatorStatDownloads
                    }
                }
                Label {
                    objectName: "creatorPublishedHeading"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    text: L10n.creatorPublishedCookbooks
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    color: page.colors.text
                }
                Label {
                    objectName: "creatorNoCookbooks"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    visible: profileState.publications.count === 0
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: L10n.creatorNoCookbooksYet
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: page.colors.scheme.outline
                }
            }
        }
    }

    // The collapsing header, pinned at the top as the app bar once the page has scrolled under it.
    Item {
        id: profileHeader

        objectName: "creatorHeader"
        visible: profileState.content === CreatorProfileState.Profile
        x: page.columnX
        width: page.columnWidth
        height: page.headerHeight
        clip: true

        // What scrolls under the collapsed header is hidden by it.
        Rectangle {
            anchors.fill: parent
            color: page.colors.background
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Qt.rgba(page.colors.primary.r, page.colors.primary.g, page.colors.primary.b, 0.22)
                }
                GradientStop {
                    position: 1
                    color: page.colors.background
                }
            }
        }

        ColumnLayout {
            id: headerBody

            objectName: "creatorHeaderBody"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 32, 480)
            // Centred below the bar's row, and rising at half the page's speed as it scrolls.
            y: Math.max(page.barHeight - 16, (profileState.headerHeight - headerBody.implicitHeight) / 2 + 16) - Math.max(0, page.scrolled) / 2
            opacity: Math.max(0, 1 - page.collapse * 1.6)
            visible: opacity > 0
            spacing: 6

            // A failing picture leaves the plain circle with the initial.
            MemberAvatar {
                objectName: "creatorAvatar"
                Layout.alignment: Qt.AlignHCenter
                size: 80
                ringColor: "transparent"
                color: Qt.rgba(page.colors.primary.r, page.colors.primary.g, page.colors.primary.b, 0.18)
                initial: profileState.initial
                source: profileState.avatar
            }
            Label {
                objectName: "creatorName"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: profileState.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 22
                font.weight: Font.Bold
                color: page.colors.text
            }
            Label {
                objectName: "creatorMemberSince"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: profileState.memberSince
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: page.colors.textSecondary
            }
            Button {
                id: followButton

                objectName: "followButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 6
                Layout.minimumWidth: 120
                Layout.minimumHeight: 36
                visible: profileState.canFollow
                text: profileState.following ? L10n.following : L10n.follow
                Accessible.name: followButton.text
                // Presses while a change runs are ignored by the state; the button stays enabled.
                onClicked: profileState.toggleFollow()
                background: Rectangle {
                    implicitWidth: 120
                    implicitHeight: 36
                    radius: 18
                    color: profileState.following ? page.colors.primary : "transparent"
                    border.width: profileState.following ? 0 : 1
                    border.color: page.colors.primary
                    opacity: followButton.down ? 0.85 : 1
                }
                contentItem: Row {
                    spacing: 6
                    leftPadding: 12
                    rightPadding: 12

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: profileState.following ? "check" : "person_add"
                        size: 18
                        color: profileState.following ? page.colors.onPrimary : page.colors.primary
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: followButton.text
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: profileState.following ? page.colors.onPrimary : page.colors.primary
                    }
                }
            }
        }

        ToolButton {
            id: backButton

            objectName: "creatorBackButton"
            x: 8
            y: 8
            Accessible.name: L10n.backButtonTooltip
            contentItem: AppIcon {
                name: "arrow_back"
                size: 24
                color: page.colors.text
            }
            onClicked: profileState.back()
        }
        // The collapsed bar's title.
        Label {
            objectName: "creatorBarTitle"
            x: 64
            width: parent.width - 128
            anchors.verticalCenter: backButton.verticalCenter
            opacity: Math.max(0, page.collapse * 2 - 1)
            visible: opacity > 0
            text: profileState.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: page.colors.text
        }
        ToolButton {
            id: moreButton

            objectName: "creatorMenuButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 8
            visible: profileState.canFollow
            Accessible.name: L10n.moreLabel
            contentItem: AppIcon {
                name: "more_vert"
                size: 24
                color: page.colors.text
            }
            onClicked: page.showMenu()
        }
    }
}

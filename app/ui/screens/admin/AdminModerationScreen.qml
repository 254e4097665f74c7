pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The moderators' screen, pushed by the feed over itself (it has no route): how many items wait in
// each of the four review queues, one card per item, and the decisions on them. Its state keeps the
// queues for as long as the screen is open and nowhere else. The back arrow shows one second after
// opening; a queue that could not be read shows the failure view with Retry instead of the lists.
Page {
    id: screen

    // Tests give services of their own.
    property CommunityScreens services: App.community

    readonly property ModerationState moderation: moderationState
    readonly property ModerationConfirmDialog confirmDialog: confirm
    readonly property Appearance colors: App.appearance
    readonly property var cap: screen.Responsive.maxContentWidth

    // The back arrow: the page that pushed this one takes it away.
    signal closeRequested

    objectName: "adminModerationScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    ModerationState {
        id: moderationState

        services: screen.services
    }

    ModerationConfirmDialog {
        id: confirm

        moderation: moderationState
    }

    function close() {
        moderationState.close();
        screen.closeRequested();
    }

    // A card's button: the removing decisions ask first, the others are sent at once.
    function decide(decision: int, itemId: string, itemTitle: string) {
        if (moderationState.asksFirst(decision))
            confirm.ask(decision, itemId, itemTitle);
        else
            moderationState.decide(decision, itemId, itemTitle);
    }

    // The pull's reload, answered once the queues have come.
    property var refreshDone: null

    function refresh() {
        return new Promise(resolve => {
            screen.refreshDone = resolve;
            moderationState.load();
        });
    }

    Connections {
        target: moderationState

        function onChanged() {
            if (!moderationState.loading && screen.refreshDone) {
                const done = screen.refreshDone;
                screen.refreshDone = null;
                done();
            }
        }
    }

    Keys.onEscapePressed: event => {
        if (moderationState.backShown) {
            screen.close();
            event.accepted = true;
        }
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
                objectName: "moderationBack"
                visible: moderationState.backShown
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                onClicked: screen.close()
            }
            TouchPageTitle {
                objectName: "moderationTitle"
                Layout.fillWidth: true
                Layout.leftMargin: moderationState.backShown ? 0 : 12
                text: L10n.adminModerationPanel
            }
            ToolbarIconButton {
                objectName: "moderationRefresh"
                icon: "refresh"
                tooltip: L10n.actionRefresh
                onClicked: moderationState.load()
            }
        }
    }

    BusyIndicator {
        objectName: "moderationSpinner"
        anchors.centerIn: parent
        visible: moderationState.content === ModerationState.Loading
        running: visible
    }

    AppRefreshIndicator {
        objectName: "moderationRefresher"
        anchors.fill: parent
        visible: moderationState.content !== ModerationState.Loading
        refresh: () => screen.refresh()

        Flickable {
            id: list

            objectName: "moderationList"
            contentWidth: width
            contentHeight: Math.max(height + 1, body.implicitHeight + 32)
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: body

                width: screen.cap !== undefined ? Math.min(list.width - 32, screen.cap) : list.width - 32
                x: (list.width - body.width) / 2
                y: 16
                spacing: 8

                ModerationCardFrame {
                    objectName: "moderationChips"
                    Layout.fillWidth: true

                    Flow {
                        Layout.fillWidth: true
                        spacing: 8

                        StatChip {
                            objectName: "chipPendingReview"
                            label: L10n.adminPendingReview
                            count: moderationState.publications.count
                            counted: moderationState.counted
                            tone: "#FF9800"
                        }
                        StatChip {
                            objectName: "chipPendingFlags"
                            label: L10n.adminPendingFlags
                            count: moderationState.flags.count
                            counted: moderationState.counted
                            tone: "#F44336"
                        }
                        StatChip {
                            objectName: "chipPendingReports"
                            label: L10n.adminPendingReports
                            count: moderationState.reports.count
                            counted: moderationState.counted
                            tone: "#673AB7"
                        }
                        StatChip {
                            objectName: "chipAccountReports"
                            label: L10n.pendingAccountReports
                            count: moderationState.accountReports.count
                            counted: moderationState.counted
                            tone: "#009688"
                        }
                    }
                }

                Heading {
                    objectName: "headingPendingReview"
                    visible: moderationState.publications.count > 0
                    text: L10n.adminPendingReview
                }
                Repeater {
                    model: moderationState.publications

                    delegate: PendingPubCard {
                        id: pubCard

                        Layout.fillWidth: true
                        onApproveRequested: screen.decide(ModerationState.ApprovePublication, pubCard.itemId, pubCard.title)
                        onRemoveRequested: screen.decide(ModerationState.RemovePublication, pubCard.itemId, pubCard.title)
                    }
                }

                Heading {
                    objectName: "headingUserReports"
                    visible: moderationState.reports.count > 0
                    text: L10n.adminUserReports
                }
                Repeater {
                    model: moderationState.reports

                    delegate: PendingReportCard {
                        id: reportCard

                        Layout.fillWidth: true
                        onRemoveRequested: screen.decide(ModerationState.RemoveReported, reportCard.itemId, reportCard.title)
                        onDismissRequested: screen.decide(ModerationState.DismissReport, reportCard.itemId, reportCard.title)
                        onPublicationRequested: publicationId => moderationState.openPublication(publicationId)
                    }
                }

                Heading {
                    objectName: "headingPendingFlags"
                    visible: moderationState.flags.count > 0
                    text: L10n.adminPendingFlags
                }
                Repeater {
                    model: moderationState.flags

                    delegate: PendingFlagCard {
                        id: flagCard

                        Layout.fillWidth: true
                        onUpholdRequested: screen.decide(ModerationState.ApproveFlag, flagCard.itemId, flagCard.title)
                        onDismissRequested: screen.decide(ModerationState.RejectFlag, flagCard.itemId, flagCard.title)
                    }
                }

                Heading {
                    objectName: "headingAccountReports"
                    visible: moderationState.accountReports.count > 0
                    text: L10n.pendingAccountReports
                }
                Repeater {
                    model: moderationState.accountReports

                    delegate: PendingAccountReportCard {
                        id: accountCard

                        Layout.fillWidth: true
                        onResolveRequested: screen.decide(ModerationState.ResolveAccountReport, accountCard.itemId, accountCard.title)
                        onDismissRequested: screen.decide(ModerationState.DismissAccountReport, accountCard.itemId, accountCard.title)
                    }
                }

                // Nothing waits in any queue.
                ColumnLayout {
                    objectName: "moderationAllClear"
                    Layout.fillWidth: true
                    Layout.topMargin: 48
                    visible: moderationState.content === ModerationState.AllClear
                    spacing: 8

                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "check_circle"
                        size: 64
                        color: screen.colors.primary
                    }
                    Text {
                        objectName: "allClearTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.adminAllClear
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.text
                        font: screen.colors.typography.titleLarge
                    }
                    Text {
                        objectName: "allClearHint"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.adminNoPendingItems
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.scheme.outline
                        font: screen.colors.typography.bodyMedium
                    }
                }

                // A queue could not be read: nothing is claimed about any of them.
                ColumnLayout {
                    objectName: "moderationFailed"
                    Layout.fillWidth: true
                    Layout.topMargin: 48
                    visible: moderationState.content === ModerationState.Failed
                    spacing: 8

                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "cloud_off"
                        size: 56
                        color: screen.colors.textMuted
                    }
                    Text {
                        objectName: "failedTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.communityLoadFailed
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.text
                        font.family: screen.colors.typography.titleMedium.family
                        font.pointSize: screen.colors.typography.titleMedium.pointSize
                        font.weight: Font.Bold
                    }
                    Button {
                        objectName: "moderationRetry"
                        Layout.alignment: Qt.AlignHCenter
                        highlighted: true
                        icon.name: "refresh"
                        text: L10n.actionRetry
                        onClicked: moderationState.load()
                    }
                }
            }
        }
    }

    component Heading: Text {
        Layout.fillWidth: true
        Layout.topMargin: 12
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: App.appearance.text
        font.family: App.appearance.typography.titleMedium.family
        font.pointSize: App.appearance.typography.titleMedium.pointSize
        font.bold: true
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The craving wizard ("/craving"), pushed over the screen that opens it: four pages side by side that
// cannot be swiped and move in 200 ms: the moods, the narrower choices, where to look, and the results
// ten to a page. The title bar's leading button closes the wizard on the first page and goes back one
// page on the others; a thin bar under it shows the progress of the first three.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The wizard's services; tests give their own.
    property CravingServices services: App.craving

    readonly property Appearance colors: App.appearance
    readonly property alias wizard: wizard

    objectName: "cravingScreen"

    CravingWizardModel {
        id: wizard

        services: screen.services
    }

    background: Rectangle {
        color: screen.colors.background
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 16
            spacing: 8

            ToolbarIconButton {
                objectName: "cravingLeading"
                icon: wizard.step === 0 ? "close" : "arrow_back"
                tooltip: wizard.step === 0 ? L10n.closeTooltip : L10n.backButtonTooltip
                boxSize: 40
                iconSize: 22
                onClicked: wizard.leave()
            }
            Label {
                objectName: "cravingTitle"
                Layout.fillWidth: true
                text: wizard.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
        }
    }

    Rectangle {
        id: progress

        objectName: "cravingProgress"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 4
        visible: wizard.step < 3
        color: screen.colors.components.progressTrack

        Rectangle {
            height: parent.height
            width: parent.width * Math.min(wizard.step + 1, 3) / 3
            color: screen.colors.primary
            Behavior on width {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    Item {
        id: pages

        anchors.top: progress.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        // Only the page shown is visible once the pages have come to rest.
        Item {
            x: -wizard.step * pages.width
            width: pages.width * 4
            height: pages.height
            Behavior on x {
                NumberAnimation {
                    id: slide

                    duration: 200
                    easing.type: Easing.InOutQuad
                }
            }

            // Step 0: the moods.
            ColumnLayout {
                objectName: "cravingMoodStep"
                x: 0
                visible: wizard.step === 0 || slide.running
                width: pages.width
                height: pages.height
                spacing: 12

                StepHeader {
                    hint: L10n.cravingPickOneOrMore
                    status: wizard.moodStatus
                    active: wizard.moodStatusActive
                }
                Item {
                    id: moodArea

                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    // Two columns of tiles 1.2 times as wide as high, within 640 and the height left.
                    readonly property real tileWidth: Math.max(80, Math.min((Math.min(moodArea.width - 40, 640) - 12) / 2, (moodArea.height - 24) / 3 * 1.2))

                    Grid {
                        objectName: "cravingMoodGrid"
                        anchors.horizontalCenter: parent.horizontalCenter
                        columns: 2
                        spacing: 12

                        Repeater {
                            model: wizard.moods

                            CravingMoodTile {
                                id: moodTile

                                required property cravingChoice row

                                objectName: "cravingMood-" + moodTile.row.key
                                width: moodArea.tileWidth
                                height: moodArea.tileWidth / 1.2
                                emoji: moodTile.row.emoji
                                label: moodTile.row.label
                                selected: moodTile.row.selected
                                onClicked: wizard.toggleMood(moodTile.row.key)
                            }
                        }
                    }
                }
                CravingStepBar {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.bottomMargin: 16
                    showSkip: true
                    showBack: false
                    nextLabel: L10n.cravingNext
                    nextEnabled: true
                    onSkip: wizard.skip()
                    onNext: wizard.next()
                }
            }

            // Step 1: the narrower choices.
            ColumnLayout {
                objectName: "cravingCategoryStep"
                x: 1 * pages.width
                visible: wizard.step === 1 || slide.running
                width: pages.width
                height: pages.height
                spacing: 12

                StepHeader {
                    hint: L10n.cravingCategoryHint
                    status: wizard.optionStatus
                    active: wizard.optionStatusActive
                }
                Flickable {
                    id: optionScroll

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentHeight: optionFlow.implicitHeight + 16
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds

                    Flow {
                        id: optionFlow

                        objectName: "cravingOptionFlow"
                        x: Math.max(20, (optionScroll.width - width) / 2)
                        width: Math.min(optionScroll.width - 40, 640)
                        spacing: 10

                        Repeater {
                            model: wizard.options

                            CravingCategoryChip {
                                id: optionChip

                                required property cravingChoice row

                                objectName: "cravingOption-" + optionChip.row.key
                                emoji: optionChip.row.emoji
                                label: optionChip.row.label
                                selected: optionChip.row.selected
                                onClicked: wizard.toggleOption(optionChip.row.key)
                            }
                        }
                    }
                }
                CravingStepBar {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.bottomMargin: 16
                    showSkip: true
                    showBack: true
                    nextLabel: L10n.cravingNext
                    nextEnabled: true
                    onSkip: wizard.skip()
                    onBack: wizard.back()
                    onNext: wizard.next()
                }
            }

            // Step 2: where to look.
            ColumnLayout {
                objectName: "cravingSourceStep"
                x: 2 * pages.width
                visible: wizard.step === 2 || slide.running
                width: pages.width
                height: pages.height
                spacing: 14

                Item {
                    Layout.preferredHeight: 12
                }
                Repeater {
                    model: wizard.sources

                    CravingSourceCard {
                        id: sourceCard

                        required property cravingSourceCard row

                        objectName: "cravingSource-" + sourceCard.row.key
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: Math.min(pages.width - 40, 640)
                        emoji: sourceCard.row.emoji
                        title: sourceCard.row.title
                        subtitle: sourceCard.row.subtitle
                        selected: sourceCard.row.selected
                        onClicked: wizard.chooseSource(sourceCard.row.key)
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
                CravingStepBar {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.bottomMargin: 16
                    showSkip: false
                    showBack: true
                    nextLabel: L10n.cravingFindRecipes
                    nextEnabled: wizard.canFind
                    onBack: wizard.back()
                    onNext: wizard.next()
                }
            }

            // Step 3: the results.
            Item {
                objectName: "cravingResultsStep"
                x: 3 * pages.width
                visible: wizard.step === 3 || slide.running
                width: pages.width
                height: pages.height

                BusyIndicator {
                    objectName: "cravingLoading"
                    anchors.centerIn: parent
                    visible: wizard.loading
                    running: visible
                    Material.accent: screen.colors.primary
                }
                EmptyState {
                    objectName: "cravingFailed"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 40, 480)
                    visible: wizard.failed && !wizard.loading
                    icon: "error_outline"
                    title: L10n.errorGeneric
                    message: ""
                    actionLabel: L10n.actionRetry
                    action: () => wizard.retry()
                }
                EmptyState {
                    objectName: "cravingEmpty"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 40, 480)
                    visible: wizard.empty && wizard.step === 3
                    icon: "search_off"
                    title: L10n.cravingNothingFound
                    message: L10n.cravingTryBroader
                    actionLabel: L10n.cravingAdjustFilters
                    action: () => wizard.adjustFilters()
                }
                // The results' header: the chips with "Reshuffle", and the count.
                ColumnLayout {
                    id: resultsHeader

                    visible: resultList.visible
                    x: Math.max(16, (parent.width - width) / 2)
                    width: Math.min(parent.width - 32, 700)
                    spacing: 8

                    Item {
                        Layout.preferredHeight: 4
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        Flickable {
                            Layout.fillWidth: true
                            Layout.preferredHeight: chipRow.implicitHeight
                            contentWidth: chipRow.implicitWidth
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds

                            Row {
                                id: chipRow

                                objectName: "cravingFilterChips"
                                spacing: 6

                                Repeater {
                                    model: wizard.filterChips

                                    CravingFilterChip {
                                        required property string modelData

                                        label: modelData
                                    }
                                }
                            }
                        }
                        Button {
                            objectName: "cravingReshuffle"
                            flat: true
                            Material.foreground: screen.colors.primary
                            onClicked: wizard.reshuffle()

                            contentItem: RowLayout {
                                spacing: 4

                                AppIcon {
                                    name: "shuffle"
                                    size: 18
                                    color: screen.colors.primary
                                }
                                Text {
                                    text: L10n.cravingReshuffle
                                    textFormat: Text.PlainText
                                    font.pixelSize: Math.round(14 * screen.colors.textScale)
                                    font.weight: Font.DemiBold
                                    color: screen.colors.primary
                                }
                            }
                        }
                    }
                    Text {
                        objectName: "cravingFound"
                        Layout.fillWidth: true
                        Layout.bottomMargin: 4
                        text: wizard.foundText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Math.round(12 * screen.colors.textScale)
                        color: screen.colors.scheme.outline
                    }
                }
                ListView {
                    id: resultList

                    objectName: "cravingResults"
                    anchors.top: resultsHeader.bottom
                    anchors.topMargin: 8
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    visible: !wizard.loading && !wizard.failed && !wizard.empty
                    model: wizard.cards
                    spacing: 12
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    bottomMargin: 24

                    delegate: Item {
                        id: slot

                        required property cravingCard row

                        width: resultList.width
                        height: resultCard.height

                        CravingResultCard {
                            id: resultCard

                            objectName: "cravingCard-" + slot.row.key
                            x: Math.max(16, (slot.width - width) / 2)
                            width: Math.min(slot.width - 32, 700)
                            height: implicitHeight
                            card: slot.row
                            opacity: slot.row.appeared ? 1 : 0
                            transform: Translate {
                                y: slot.row.appeared ? 0 : resultCard.height * 0.05
                                Behavior on y {
                                    NumberAnimation {
                                        duration: 300
                                        easing.type: Easing.OutCubic
                                    }
                                }
                            }
                            Behavior on opacity {
                                NumberAnimation {
                                    duration: 300
                                    easing.type: Easing.OutCubic
                                }
                            }
                            onToggle: wizard.toggleCard(slot.row.id)
                            onOpenRecipe: wizard.openCard(slot.row.id)
                        }
                    }
                }
            }
        }
    }

    // A step's header: the hint in the outline colour over the status line, which cross-fades when
    // its text changes.
    component StepHeader: ColumnLayout {
        id: stepHeader

        required property string hint
        required property string status
        required property bool active

        Layout.fillWidth: true
        Layout.topMargin: 20
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        spacing: 4

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: stepHeader.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Math.round(15 * screen.colors.textScale)
            color: screen.colors.scheme.outline
        }
        Text {
            id: statusLine

            objectName: "cravingStatus"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: stepHeader.status
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Math.round(14 * screen.colors.textScale)
            font.weight: stepHeader.active ? Font.DemiBold : Font.Normal
            color: stepHeader.active ? screen.colors.primary : screen.colors.textMuted
            Behavior on text {
                SequentialAnimation {
                    NumberAnimation {
                        target: statusLine
                        property: "opacity"
                        to: 0
                        duration: 100
                    }
                    PropertyAction {}
                    NumberAnimation {
                        target: statusLine
                        property: "opacity"
                        to: 1
                        duration: 100
                    }
                }
            }
        }
    }
}

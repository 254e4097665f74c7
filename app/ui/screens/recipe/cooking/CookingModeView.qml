pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// What cooking mode shows once its recipe is read, from top to bottom: the top bar, the listening
// strip, the nutrition strip, a bar per running timer, the step pages or the checklist, and the bottom
// bar; below the expanded-sidebar width a floating button switches voice control.
Item {
    id: view

    required property CookingModeModel model

    readonly property Appearance colors: App.appearance
    readonly property bool expandedSidebar: view.Responsive.useExpandedSidebar
    readonly property real fontScale: App.recipeFontScale.scale
    readonly property alias pager: pager

    signal timerPickerRequested
    signal textSizeRequested

    Connections {
        target: view.model

        function onPageRequested(index: int) {
            pager.currentIndex = index;
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The top bar.
        RowLayout {
            objectName: "cookingTopBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 4

            ToolbarIconButton {
                objectName: "cookingClose"
                icon: "close"
                tooltip: L10n.closeTooltip
                boxSize: 40
                iconSize: 24
                onClicked: view.model.leave()
            }
            Text {
                objectName: "cookingTitle"
                Layout.fillWidth: true
                text: view.model.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                color: view.colors.text
                font.bold: true
                font.pointSize: TextSizes.points(16)
            }
            ToolbarIconButton {
                objectName: "nutritionToggle"
                visible: view.model.hasNutrition
                icon: "local_fire_department"
                tooltip: L10n.nutritionTitle
                selected: view.model.nutritionShown
                boxSize: 40
                iconSize: 24
                onClicked: view.model.toggleNutrition()
            }
            ToolbarIconButton {
                objectName: "voiceToggle"
                visible: view.expandedSidebar
                icon: view.model.listening ? "mic" : "mic_off"
                tooltip: L10n.cookModeVoiceTitle
                selected: view.model.listening
                boxSize: 40
                iconSize: 24
                onClicked: view.model.toggleVoice()
            }
            ToolbarIconButton {
                objectName: "textSizeButton"
                icon: "text_fields"
                tooltip: L10n.fontSizeTitle
                boxSize: 40
                iconSize: 24
                onClicked: view.textSizeRequested()
            }
            ToolbarIconButton {
                objectName: "ingredientsToggle"
                icon: view.model.ingredientsShown ? "format_list_numbered" : "list"
                tooltip: view.model.ingredientsShown ? L10n.tabInstructions : L10n.ingredientsTitle
                selected: view.model.ingredientsShown
                boxSize: 40
                iconSize: 24
                onClicked: view.model.toggleIngredients()
            }
        }

        // The listening strip.
        Rectangle {
            objectName: "listeningStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            visible: view.model.listening
            color: Qt.rgba(view.colors.primary.r, view.colors.primary.g, view.colors.primary.b, 0.18)

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 8

                AppIcon {
                    name: "equalizer"
                    size: 20
                    color: view.colors.primary
                }
                Text {
                    objectName: "listeningText"
                    Layout.fillWidth: true
                    text: view.model.voiceStripText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: view.colors.text
                    font.pointSize: TextSizes.points(14)
                }
            }
        }

        NutritionBanner {
            objectName: "nutritionBanner"
            Layout.fillWidth: true
            visible: view.model.nutritionShown && view.model.hasNutrition
            pills: view.model.nutritionPills
        }

        Repeater {
            model: view.model.timers

            CookingTimerBar {
                Layout.fillWidth: true
                onStopRequested: view.model.stopTimer(timerId)
            }
        }

        // The main area: the pages and the checklist both stay, so the pages keep their place.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            // One page a step, swiped or moved one at a time. The view makes each page when it
            // comes into reach, at the view's size: a SwipeView fed by a Repeater that fills only
            // once the recipe is read leaves its later pages where they were made, all drawn over
            // the first one.
            ListView {
                id: pager

                objectName: "cookingPager"
                anchors.fill: parent
                visible: !view.model.ingredientsShown && view.model.stepCount > 0
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                preferredHighlightBegin: 0
                preferredHighlightEnd: 0
                highlightMoveDuration: 300
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: false
                maximumFlickVelocity: 4 * pager.width
                model: view.model.stepPages
                onCurrentIndexChanged: view.model.showPage(pager.currentIndex)

                delegate: CookingStepView {
                    required property var modelData
                    required property int index

                    width: pager.width
                    height: pager.height
                    header: modelData.header
                    text: modelData.text
                    pills: modelData.pills
                    timers: modelData.timers
                    fontScale: view.fontScale
                    onTimerRequested: seconds => view.model.startStepTimer(index, seconds)
                }
            }

            Text {
                objectName: "instructionsEmpty"
                anchors.centerIn: parent
                visible: !view.model.ingredientsShown && view.model.stepCount === 0
                text: L10n.instructionsEmpty
                textFormat: Text.PlainText
                color: view.colors.textMuted
                font.pointSize: TextSizes.points(18)
            }

            CookingChecklist {
                objectName: "cookingChecklist"
                anchors.fill: parent
                visible: view.model.ingredientsShown
                checklist: view.model.checklist
                fontScale: view.fontScale
            }
        }

        // The bottom bar.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 80

            RowLayout {
                objectName: "cookingBottomBar"
                anchors.centerIn: parent
                width: Math.min(520, parent.width - 32)

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 56

                    ToolbarIconButton {
                        objectName: "previousButton"
                        anchors.centerIn: parent
                        enabled: view.model.canGoBack
                        icon: "arrow_back"
                        tooltip: L10n.cookingModePrevious
                        boxSize: 56
                        iconSize: 32
                        onClicked: view.model.previousStep()
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 56

                    ToolbarIconButton {
                        objectName: "timerButton"
                        anchors.centerIn: parent
                        icon: "timer"
                        tooltip: L10n.cookingSetTimer
                        boxSize: 56
                        iconSize: 32
                        onClicked: view.timerPickerRequested()
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 56

                    ToolbarIconButton {
                        objectName: "nextButton"
                        anchors.centerIn: parent
                        visible: !view.model.onLastStep
                        enabled: view.model.canGoNext
                        icon: "arrow_forward"
                        tooltip: L10n.cookingModeNext
                        boxSize: 56
                        iconSize: 32
                        onClicked: view.model.nextStep()
                    }
                    Button {
                        id: finishButton

                        objectName: "finishButton"
                        anchors.centerIn: parent
                        visible: view.model.onLastStep
                        focusPolicy: Qt.NoFocus
                        Accessible.name: L10n.cookingFinish
                        onClicked: view.model.finish()

                        contentItem: Row {
                            spacing: 8

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "check"
                                size: 20
                                color: view.colors.onPrimary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: L10n.cookingFinish
                                textFormat: Text.PlainText
                                color: view.colors.onPrimary
                                font.bold: true
                                font.pointSize: TextSizes.points(15)
                            }
                        }
                        background: Rectangle {
                            implicitHeight: 44
                            radius: 22
                            color: finishButton.pressed ? Qt.darker(view.colors.primary, 1.1) : view.colors.primary
                        }
                        leftPadding: 20
                        rightPadding: 24
                    }
                }
            }
        }
    }

    AccentFab {
        objectName: "voiceFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 16
        anchors.bottomMargin: 96
        visible: !view.expandedSidebar
        icon: view.model.listening ? "mic" : "mic_off"
        label: L10n.cookModeVoiceTitle
        accented: view.model.listening
        onClicked: view.model.toggleVoice()
    }
}

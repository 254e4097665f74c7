pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Brindlewick

// The open book: parchment with its grain, a vignette and a thin frame, and over it the heading, the
// endlessly swiped pages and the card with the two choices.
Item {
    id: viewer

    required property BookIntroViewModel viewModel
    required property real textScale
    // Small windows get smaller pictures and type.
    readonly property bool compact: viewer.Window.height > 0 && viewer.Window.height < 700
    readonly property real shortestSide: Math.min(viewer.width, viewer.height)

    // The add button's content: the wand, or a spinner while the recipes are being added, and the label.
    component AddButtonLabel: Item {
        id: label

        required property bool adding
        required property real textScale

        // From the label's own width, so that a label longer than the button can be elided to it.
        implicitWidth: 18 + row.spacing + caption.implicitWidth
        implicitHeight: Math.max(row.implicitHeight, 20)

        Row {
            id: row

            anchors.centerIn: parent
            spacing: 8

            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                padding: 0
                visible: label.adding
                running: label.adding
                Material.accent: "#DAA520"
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: !label.adding
                name: "auto_fix_high"
                size: 18
                color: "#DAA520"
            }
            Text {
                id: caption

                objectName: "addLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, label.width - 18 - row.spacing)
                text: label.adding ? L10n.onboardingSummoning : L10n.onboardingAddStarter
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "#DAA520"
                font.pixelSize: Math.round(15 * label.textScale)
                font.weight: Font.DemiBold
            }
        }
    }

    // The parchment: lightest a little above the middle, darker toward the edges.
    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillGradient: RadialGradient {
                centerX: viewer.width / 2
                centerY: viewer.height * 0.4
                centerRadius: viewer.shortestSide * 1.35
                focalX: viewer.width / 2
                focalY: viewer.height * 0.4

                GradientStop {
                    position: 0
                    color: "#F3E7C8"
                }
                GradientStop {
                    position: 0.55
                    color: "#EDDCB4"
                }
                GradientStop {
                    position: 1
                    color: "#DEC99A"
                }
            }
            startX: 0
            startY: 0

            PathLine {
                x: viewer.width
                y: 0
            }
            PathLine {
                x: viewer.width
                y: viewer.height
            }
            PathLine {
                x: 0
                y: viewer.height
            }
            PathLine {
                x: 0
                y: 0
            }
        }
    }

    ParchmentGrain {
        anchors.fill: parent
    }

    // The vignette darkens only the outer rim.
    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillGradient: RadialGradient {
                centerX: viewer.width / 2
                centerY: viewer.height / 2
                centerRadius: viewer.shortestSide * 1.35
                focalX: viewer.width / 2
                focalY: viewer.height / 2

                GradientStop {
                    position: 0
                    color: "transparent"
                }
                GradientStop {
                    position: 0.7
                    color: "transparent"
                }
                GradientStop {
                    position: 1
                    color: "#595A3C19"
                }
            }
            startX: 0
            startY: 0

            PathLine {
                x: viewer.width
                y: 0
            }
            PathLine {
                x: viewer.width
                y: viewer.height
            }
            PathLine {
                x: 0
                y: viewer.height
            }
            PathLine {
                x: 0
                y: 0
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 10
        color: "transparent"
        radius: 6
        border.color: "#59785528"
        border.width: 1
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: viewer.compact ? 20 : 30
        anchors.bottomMargin: viewer.compact ? 18 : 26
        width: Math.min(520, viewer.width - 40)
        spacing: viewer.compact ? 8 : 12

        Text {
            objectName: "heading"
            Layout.fillWidth: true
            text: L10n.onboardingBrindlewickAwaits
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: "#8E4A21"
            font.family: "Uncial Antiqua"
            font.pixelSize: Math.round(12.5 * viewer.textScale)
            font.letterSpacing: 3
            font.capitalization: Font.AllUppercase
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: pageView

                // True while the book turns a page by itself.
                readonly property bool turning: turn.running

                objectName: "pageView"
                anchors.fill: parent
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                preferredHighlightBegin: 0
                preferredHighlightEnd: pageView.width
                highlightMoveDuration: 600
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                // Without end in practice: the pages repeat, ten to a round. None before the view has
                // a width, which would fill it with pages of no width.
                model: pageView.width > 0 ? viewer.viewModel.pageCount * 100000 : 0
                cacheBuffer: pageView.width

                delegate: BookRecipePage {
                    required property int index

                    width: pageView.width
                    height: pageView.height
                    recipe: viewer.viewModel.pages[index % viewer.viewModel.pageCount]
                    compact: viewer.compact
                    textScale: viewer.textScale
                }

                onCurrentIndexChanged: viewer.viewModel.showIndex(pageView.currentIndex)

                // The turn over 600 ms; a swipe during it takes over.
                NumberAnimation {
                    id: turn

                    target: pageView
                    property: "contentX"
                    duration: 600
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
                }

                onMovementStarted: turn.stop()

                Connections {
                    target: viewer.viewModel

                    function onPageTurnRequested(index: int) {
                        turn.stop();
                        turn.from = pageView.contentX;
                        turn.to = pageView.originX + index * pageView.width;
                        turn.start();
                    }
                }
            }

            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: -14
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_left"
                size: 22
                color: "#5A785528"
            }
            AppIcon {
                anchors.right: parent.right
                anchors.rightMargin: -14
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 22
                color: "#5A785528"
            }
        }

        Rectangle {
            id: card

            Layout.fillWidth: true
            implicitHeight: choices.implicitHeight + 2 * (viewer.compact ? 10 : 14)
            radius: 14
            color: "#1F8B6914"
            border.color: "#2E8B6914"
            border.width: 1

            ColumnLayout {
                id: choices

                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 4

                Button {
                    id: addButton

                    objectName: "addButton"
                    Layout.alignment: Qt.AlignHCenter
                    // A longer label widens the button up to the card.
                    Layout.preferredWidth: Math.min(Math.max(260, addButton.implicitContentWidth + addButton.leftPadding + addButton.rightPadding), choices.width)
                    enabled: !viewer.viewModel.adding
                    hoverEnabled: true
                    padding: 12
                    topInset: 0
                    bottomInset: 0
                    onClicked: viewer.viewModel.addStarterRecipes()

                    background: Rectangle {
                        radius: height / 2
                        color: addButton.hovered && addButton.enabled ? "#5A3A24" : "#4A2E1C"
                        border.color: "#DAA520"
                        border.width: 1.2
                    }
                    contentItem: AddButtonLabel {
                        adding: viewer.viewModel.adding
                        textScale: viewer.textScale
                    }
                }

                Button {
                    id: emptyButton

                    objectName: "emptyButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: choices.width
                    flat: true
                    enabled: !viewer.viewModel.adding
                    onClicked: viewer.viewModel.startEmpty()

                    contentItem: Text {
                        text: L10n.onboardingBlankBrindlewick
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        color: "#5D4037"
                        opacity: emptyButton.enabled ? 1 : 0.5
                        font.pixelSize: Math.round(14 * viewer.textScale)
                        font.underline: true
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}

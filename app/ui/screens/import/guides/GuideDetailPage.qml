import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// One guide step by step, with its web page behind the app bar's button and the button at the end.
Page {
    id: page

    required property var guide
    // Called without arguments to go back to the guides.
    required property var goBack
    // Called with the guide's id to open its web page.
    required property var openWeb
    // Called with a picture's path.
    required property var openPicture
    required property real sideMargin
    // A guide's page has its time, difficulty and web links; a how-to's only its step count, and its
    // placeholders show just what the picture should show.
    property bool guideMeta: true

    readonly property Appearance colors: App.appearance
    readonly property color accent: page.guide.color

    background: Rectangle {
        color: page.colors.background
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: page.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4

            ToolbarIconButton {
                objectName: "detailBack"
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                onClicked: {
                    // Called through a local: the property holds the caller's function, not a method of this type.
                    const back = page.goBack;
                    back();
                }
            }
            TouchPageTitle {
                Layout.fillWidth: true
                text: page.guide.title
            }
            ToolButton {
                objectName: "webButton"
                visible: page.guideMeta
                text: L10n.importGuideWebButton
                icon.source: ""
                flat: true
                onClicked: {
                    const open = page.openWeb;
                    open(page.guide.id);
                }
                contentItem: RowLayout {
                    spacing: 4
                    AppIcon {
                        name: "open_in_browser"
                        size: 18
                        color: page.colors.primary
                    }
                    Label {
                        text: L10n.importGuideWebButton
                        textFormat: Text.PlainText
                        color: page.colors.primary
                    }
                }
            }
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            readonly property real cap: page.Responsive.maxContentWidth !== undefined ? page.Responsive.maxContentWidth : flick.width
            width: Math.min(flick.width, column.cap) - 2 * page.sideMargin
            x: (flick.width - column.width) / 2
            y: 16
            spacing: 16

            Rectangle {
                objectName: "guideHeader"
                Layout.fillWidth: true
                implicitHeight: headerColumn.implicitHeight + 32
                radius: 16
                color: Qt.rgba(page.accent.r, page.accent.g, page.accent.b, 0.08)

                ColumnLayout {
                    id: headerColumn

                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 8

                    Rectangle {
                        implicitWidth: 52
                        implicitHeight: 52
                        radius: 14
                        color: Qt.rgba(page.accent.r, page.accent.g, page.accent.b, 0.16)

                        AppIcon {
                            anchors.centerIn: parent
                            name: page.guide.icon
                            size: 28
                            color: page.accent
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: page.guide.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.bold: true
                        font.pixelSize: 20
                        color: page.colors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: page.guide.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: page.colors.textSecondary
                    }
                    Flow {
                        objectName: "metaPills"
                        Layout.fillWidth: true
                        spacing: 8

                        GuideMetaPill {
                            visible: page.guideMeta
                            icon: "timer"
                            text: page.guide.time ?? ""
                            accent: page.accent
                        }
                        GuideMetaPill {
                            visible: page.guideMeta
                            icon: "signal_cellular_alt"
                            text: page.guide.difficulty ?? ""
                            accent: page.accent
                        }
                        GuideMetaPill {
                            icon: "format_list_numbered"
                            text: page.guide.stepsLabel
                            accent: page.accent
                        }
                    }
                }
            }

            Repeater {
                model: page.guide.steps

                delegate: GuideStepCard {
                    required property var modelData
                    required property int index

                    objectName: "stepCard_" + index
                    Layout.fillWidth: true
                    step: modelData
                    accent: page.accent // qmllint disable unqualified
                    last: index === page.guide.steps.length - 1 // qmllint disable unqualified
                    openPicture: page.openPicture // qmllint disable unqualified
                    compactPicture: !page.guideMeta // qmllint disable unqualified
                }
            }

            Button {
                objectName: "followButton"
                visible: page.guideMeta
                Layout.alignment: Qt.AlignHCenter
                flat: false
                highlighted: false
                Material.background: "transparent"
                text: L10n.importGuideFollowInBrowser
                onClicked: {
                    const open = page.openWeb;
                    open(page.guide.id);
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: "transparent"
                    border.color: page.accent
                }
                contentItem: RowLayout {
                    spacing: 6
                    AppIcon {
                        name: "open_in_browser"
                        size: 18
                        color: page.accent
                    }
                    Label {
                        text: L10n.importGuideFollowInBrowser
                        textFormat: Text.PlainText
                        color: page.accent
                    }
                }
            }
        }
    }
}

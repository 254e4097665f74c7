import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The help destination: the community chat, a mail to support, the import guides, the FAQ and the
// website, and under the feedback caption a suggestion and a bug report. Wide windows (with the
// expanded sidebar) get cards on a capped, left-aligned list; narrower ones the touch-style groups.
// A link that cannot be opened is reported in an error banner.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The desktop's opener; tests give a FakeUrlLauncher.
    property UrlLauncher launcher: App.urlLauncher

    readonly property bool wide: screen.Responsive.useExpandedSidebar
    readonly property HelpSupportModel entries: helpModel
    readonly property Appearance colors: App.appearance

    function accentColor(accent: string): color {
        switch (accent) {
        case "community":
            return "#5865F2";
        case "schemePrimary":
            return screen.colors.scheme.primary;
        case "error":
            return screen.colors.error;
        }
        return screen.colors.primary;
    }

    background: Rectangle {
        color: screen.colors.background
    }

    HelpSupportModel {
        id: helpModel

        language: L10n.language
        launcher: screen.launcher

        onPushRequested: location => App.router.push(location)
        onFailed: message => App.snackbar.error(message)
    }

    header: screen.wide ? wideHeader : touchHeader

    ToolBar {
        id: wideHeader

        visible: screen.wide
        Material.elevation: 0
        Material.background: screen.colors.background

        Label {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            text: L10n.menuHelpSupport
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: screen.colors.text
            font: screen.colors.typography.appBarTitle
        }
    }

    ToolBar {
        id: touchHeader

        visible: !screen.wide
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: App.router.canPop ? 4 : 20
            spacing: 0

            HeaderBackButton {
                visible: App.router.canPop
            }
            TouchPageTitle {
                Layout.fillWidth: true
                text: L10n.menuHelpSupport
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: screen.wide ? wideBody : touchBody
    }

    Component {
        id: wideBody

        Flickable {
            id: list

            objectName: "wideHelpList"

            // The content is at most 720 wide and stays at the left.
            readonly property real contentLeft: 28
            readonly property real contentRight: Math.max(28, list.width - 28 - 720)

            contentWidth: list.width
            contentHeight: cards.implicitHeight + 8 + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: cards

                objectName: "wideHelpContent"
                x: list.contentLeft
                y: 8
                width: Math.max(0, list.width - list.contentLeft - list.contentRight)
                spacing: 0

                HelpHeroCard {
                    Layout.fillWidth: true
                }
                Repeater {
                    model: helpModel.helpEntries

                    delegate: WideEntry {
                        Layout.topMargin: index === 0 ? 24 : 10
                    }
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    text: helpModel.feedbackCaption
                    textFormat: Text.PlainText
                    color: screen.colors.scheme.outline
                    font.family: screen.colors.typography.labelSmall.family
                    font.pixelSize: screen.colors.typography.labelSmall.pixelSize
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.8
                }
                Repeater {
                    model: helpModel.feedbackEntries

                    delegate: WideEntry {
                        Layout.topMargin: 10
                    }
                }
                Item {
                    Layout.preferredHeight: 32
                }
            }
        }
    }

    component WideEntry: SupportCard {
        required property var modelData
        required property int index

        objectName: "helpEntry_" + modelData.id
        Layout.fillWidth: true
        iconName: modelData.icon
        accent: screen.accentColor(modelData.accent)
        title: modelData.title
        subtitle: modelData.subtitle
        onClicked: helpModel.activate(modelData.id)
    }

    Component {
        id: touchBody

        Rectangle {
            color: screen.colors.background

            ConstrainScrollable {
                id: cap

                anchors.fill: parent
                maxWidth: 760

                Flickable {
                    id: list

                    objectName: "touchHelpList"
                    anchors.fill: parent
                    contentWidth: list.width
                    contentHeight: groups.implicitHeight + cap.insets.top + 32
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    ScrollBar.vertical: ScrollBar {}

                    ColumnLayout {
                        id: groups

                        x: cap.insets.left
                        y: cap.insets.top
                        width: Math.max(0, list.width - cap.insets.left - cap.insets.right)
                        spacing: 0

                        RowLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: 20
                            Layout.topMargin: 8
                            Layout.rightMargin: 20
                            Layout.bottomMargin: 20
                            spacing: 16

                            Rectangle {
                                Layout.preferredWidth: 48
                                Layout.preferredHeight: 48
                                radius: 24
                                color: screen.colors.selectedFill

                                AppIcon {
                                    anchors.centerIn: parent
                                    name: "support_agent"
                                    size: 26
                                    color: screen.colors.primary
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2

                                Text {
                                    Layout.fillWidth: true
                                    text: L10n.menuHowCanWeHelp
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: screen.colors.text
                                    font.family: screen.colors.typography.titleLarge.family
                                    font.pointSize: TextSizes.points(20 * screen.colors.textScale)
                                    font.weight: Font.DemiBold
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: L10n.menuGetInTouch
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: screen.colors.textSecondary
                                    font.pointSize: TextSizes.points(13.5 * screen.colors.textScale)
                                }
                            }
                        }

                        TouchGroup {
                            Layout.fillWidth: true
                            rows: [
                                TouchEntry {
                                    entry: helpModel.helpEntries[0]
                                },
                                TouchEntry {
                                    entry: helpModel.helpEntries[1]
                                },
                                TouchEntry {
                                    entry: helpModel.helpEntries[2]
                                },
                                TouchEntry {
                                    entry: helpModel.helpEntries[3]
                                },
                                TouchEntry {
                                    entry: helpModel.helpEntries[4]
                                }
                            ]
                        }
                        TouchGroupLabel {
                            Layout.fillWidth: true
                            text: L10n.settingsFeedback
                        }
                        TouchGroup {
                            Layout.fillWidth: true
                            rows: [
                                TouchEntry {
                                    entry: helpModel.feedbackEntries[0]
                                },
                                TouchEntry {
                                    entry: helpModel.feedbackEntries[1]
                                }
                            ]
                        }
                    }
                }
            }
        }
    }

    component TouchEntry: TouchRow {
        required property var entry

        objectName: "helpEntry_" + entry.id
        icon: entry.outlinedIcon
        title: entry.title
        subtitle: entry.subtitle
        chevron: true
        onClicked: helpModel.activate(entry.id)
    }
}

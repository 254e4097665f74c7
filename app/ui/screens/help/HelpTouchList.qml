pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The body of the help screen in narrow windows: the greeting, the help entries and, under the feedback
// caption, the feedback entries as touch-style groups on a capped list.
Rectangle {
    id: body

    // The screen's entries, which the rows show and activate.
    required property HelpSupportModel entries
    readonly property Appearance colors: App.appearance

    color: body.colors.background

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
                        color: body.colors.selectedFill

                        AppIcon {
                            anchors.centerIn: parent
                            name: "support_agent"
                            size: 26
                            color: body.colors.primary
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
                            color: body.colors.text
                            font.family: body.colors.typography.titleLarge.family
                            font.pointSize: TextSizes.points(20 * body.colors.textScale)
                            font.weight: Font.DemiBold
                        }
                        Text {
                            Layout.fillWidth: true
                            text: L10n.menuGetInTouch
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: body.colors.textSecondary
                            font.pointSize: TextSizes.points(13.5 * body.colors.textScale)
                        }
                    }
                }

                TouchGroup {
                    Layout.fillWidth: true
                    rows: [
                        TouchEntry {
                            entry: body.entries.helpEntries[0]
                        },
                        TouchEntry {
                            entry: body.entries.helpEntries[1]
                        },
                        TouchEntry {
                            entry: body.entries.helpEntries[2]
                        },
                        TouchEntry {
                            entry: body.entries.helpEntries[3]
                        },
                        TouchEntry {
                            entry: body.entries.helpEntries[4]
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
                            entry: body.entries.feedbackEntries[0]
                        },
                        TouchEntry {
                            entry: body.entries.feedbackEntries[1]
                        }
                    ]
                }
            }
        }
    }

    component TouchEntry: TouchRow {
        id: touchEntry

        required property var entry

        objectName: "helpEntry_" + touchEntry.entry.id
        icon: touchEntry.entry.outlinedIcon
        title: touchEntry.entry.title
        subtitle: touchEntry.entry.subtitle
        chevron: true
        onClicked: body.entries.activate(touchEntry.entry.id)
    }
}

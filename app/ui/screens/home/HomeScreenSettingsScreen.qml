pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The home screen's settings of "/settings/home-screen" and "/settings/quick-access": a switch for each
// section of the homes and for the craving button in three groups, under the jump-back-in switch its
// three parts and how many recently viewed recipes it holds, on one list at most 760 wide. Every switch
// goes straight to the settings, and the switches show what the settings then hold.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property HomeServices services: App.home
    property AppRouter router: App.router
    // A way out: the settings pane the page lies in, or a page below it on the router.
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)

    readonly property HomeSettingsModel settings: settingsModel
    readonly property Appearance colors: App.appearance

    objectName: "homeScreenSettingsScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    HomeSettingsModel {
        id: settingsModel

        services: screen.services
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose ? 4 : 20
            anchors.rightMargin: 16
            spacing: 4

            HeaderBackButton {
                objectName: "homeSettingsBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: settingsModel.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
        }
    }

    // A switch whose value is what the settings hold for its key: a click stores the other value, and
    // the switch then shows what was stored, not where the click left it.
    component SettingSwitch: Switch {
        id: toggle

        required property string key
        readonly property bool stored: settingsModel.values[toggle.key] === true

        objectName: toggle.key
        checked: toggle.stored
        onToggled: {
            settingsModel.setSwitch(toggle.key, toggle.checked);
            toggle.checked = Qt.binding(() => toggle.stored);
        }
    }

    // A section's switch row: the icon, the title with the subtitle under it and the switch at the end;
    // a press anywhere on the row changes the switch.
    component SectionRow: ItemDelegate {
        id: sectionRow

        required property var modelData
        readonly property bool stored: settingsModel.values[sectionRow.modelData.key] === true

        objectName: "homeSettingsRow"
        Layout.fillWidth: true
        leftPadding: 16
        rightPadding: 8
        topPadding: 8
        bottomPadding: 8
        Accessible.name: sectionRow.modelData.title
        onClicked: settingsModel.setSwitch(sectionRow.modelData.key, !sectionRow.stored)

        contentItem: RowLayout {
            spacing: 16

            AppIcon {
                objectName: "homeSettingsIcon"
                Layout.alignment: Qt.AlignVCenter
                name: sectionRow.modelData.icon
                size: 24
                color: screen.colors.textSecondary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "homeSettingsTitle"
                    Layout.fillWidth: true
                    text: sectionRow.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: screen.colors.text
                    font.pointSize: TextSizes.points(15 * screen.colors.textScale)
                }
                Text {
                    objectName: "homeSettingsSubtitle"
                    Layout.fillWidth: true
                    text: sectionRow.modelData.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: screen.colors.textSecondary
                    font.pointSize: TextSizes.points(13 * screen.colors.textScale)
                }
            }
            SettingSwitch {
                Layout.alignment: Qt.AlignVCenter
                key: sectionRow.modelData.key
                Accessible.name: sectionRow.modelData.title
            }
        }
    }

    // A jump-back-in part: a compact switch row without icon or subtitle, 72 in from the start.
    component PartRow: ItemDelegate {
        id: partRow

        required property var modelData
        readonly property bool stored: settingsModel.values[partRow.modelData.key] === true

        objectName: "homeSettingsPart"
        Layout.fillWidth: true
        leftPadding: 72
        rightPadding: 8
        topPadding: 0
        bottomPadding: 0
        implicitHeight: Math.max(40, partRow.implicitContentHeight)
        Accessible.name: partRow.modelData.title
        onClicked: settingsModel.setSwitch(partRow.modelData.key, !partRow.stored)

        contentItem: RowLayout {
            spacing: 16

            Text {
                objectName: "homeSettingsPartTitle"
                Layout.fillWidth: true
                text: partRow.modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.text
                font.pointSize: TextSizes.points(14 * screen.colors.textScale)
            }
            SettingSwitch {
                Layout.alignment: Qt.AlignVCenter
                key: partRow.modelData.key
                Accessible.name: partRow.modelData.title
            }
        }
    }

    // The switch rows of a group, one under the other.
    component SwitchRows: ColumnLayout {
        id: switchRows

        required property var rows

        Layout.fillWidth: true
        spacing: 0

        Repeater {
            model: switchRows.rows

            SectionRow {}
        }
    }

    // A group: its title in the primary colour, then its switch rows, then whatever it holds besides.
    component SwitchGroup: ColumnLayout {
        id: switchGroup

        required property var group

        objectName: "homeSettingsGroup"
        Layout.fillWidth: true
        spacing: 0

        Text {
            objectName: "homeSettingsGroupTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            Layout.bottomMargin: 4
            text: switchGroup.group.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: screen.colors.primary
            font.pointSize: TextSizes.points(13 * screen.colors.textScale)
            font.weight: Font.Bold
        }
        SwitchRows {
            rows: switchGroup.group.rows
        }
    }

    // The jump-back-in parts, then the count row while the recently viewed part is on.
    component JumpBackInParts: ColumnLayout {
        objectName: "jumpBackInParts"
        spacing: 0

        Repeater {
            model: settingsModel.jumpBackInParts

            PartRow {}
        }

        RowLayout {
            objectName: "jumpBackInCountRow"
            Layout.fillWidth: true
            Layout.leftMargin: 72
            Layout.rightMargin: 16
            Layout.bottomMargin: 4
            visible: settingsModel.countShown
            spacing: 8

            Text {
                objectName: "jumpBackInCountTitle"
                Layout.fillWidth: true
                text: settingsModel.countTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.textSecondary
                font.pointSize: TextSizes.points(13 * screen.colors.textScale)
            }
            Slider {
                id: countSlider

                // What the slider's label shows while it is held: the stored count, also
                // beyond the slider's ends.
                readonly property string label: settingsModel.countText
                readonly property ToolTip labelTip: tip

                objectName: "jump-back-in-count"
                Layout.preferredWidth: 180
                from: settingsModel.countFrom
                to: settingsModel.countTo
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: settingsModel.countPosition
                Accessible.name: settingsModel.countTitle
                onMoved: settingsModel.moveCount(countSlider.value)

                ToolTip {
                    id: tip

                    objectName: "jumpBackInCountLabel"
                    parent: countSlider.handle
                    visible: countSlider.pressed
                    text: countSlider.label
                }
            }
            Text {
                objectName: "jumpBackInCountValue"
                Layout.preferredWidth: 28
                text: settingsModel.countText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                color: screen.colors.text
                font.pointSize: TextSizes.points(14 * screen.colors.textScale)
            }
        }
    }

    ConstrainScrollable {
        id: cap

        anchors.fill: parent
        maxWidth: 760
        minSidePadding: 0
        topPadding: 8
        bottomPadding: 32

        Flickable {
            id: list

            objectName: "homeSettingsList"
            anchors.fill: parent
            contentWidth: list.width
            contentHeight: content.implicitHeight + cap.insets.top + cap.insets.bottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: content

                x: cap.insets.left
                y: cap.insets.top
                width: Math.max(0, list.width - cap.insets.left - cap.insets.right)
                spacing: 0

                Text {
                    objectName: "homeSettingsIntro"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    text: settingsModel.intro
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: screen.colors.textSecondary
                    font.pointSize: TextSizes.points(14 * screen.colors.textScale)
                }

                SwitchGroup {
                    group: settingsModel.groups[0]
                }
                SwitchGroup {
                    group: settingsModel.groups[1]

                    // The jump-back-in parts and the count, under the jump-back-in switch while that
                    // section shows.
                    JumpBackInParts {
                        Layout.fillWidth: true
                        visible: settingsModel.partsShown
                    }
                    SwitchRows {
                        rows: settingsModel.groups[1].rowsAfterParts
                    }
                }
                SwitchGroup {
                    group: settingsModel.groups[2]
                }
            }
        }
    }
}

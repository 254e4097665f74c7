pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The allergy screen's first tab: what the warning is for, how many allergens are chosen, and a tile
// per allergen, the nine major ones first, on one list at most 820 wide and centred. The space at the
// end keeps the floating save button off the last tile.
Flickable {
    id: tab

    required property AllergySettingsModel model
    readonly property Appearance colors: App.appearance
    // The orange of a chosen allergen: dark on light themes, lighter on dark ones.
    readonly property color warnColor: tab.colors.dark ? "#FFB74D" : "#E65100"

    objectName: "allergenChoiceTab"
    clip: true
    contentWidth: tab.width
    contentHeight: column.implicitHeight + 100
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    component SectionHeading: Column {
        id: heading

        required property string title
        required property string subtitle

        width: parent ? parent.width : 0
        topPadding: 16
        bottomPadding: 4
        spacing: 2

        Text {
            width: heading.width
            text: heading.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: tab.colors.primary
            font.weight: Font.DemiBold
            font.pointSize: TextSizes.points(16 * tab.colors.textScale)
        }
        Text {
            width: heading.width
            text: heading.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: tab.colors.textSecondary
            font.pointSize: TextSizes.points(12 * tab.colors.textScale)
        }
    }

    component AllergenTile: AbstractButton {
        id: tile

        required property var modelData
        readonly property bool ticked: tab.model.selectedKeys.indexOf(tile.modelData.key) >= 0

        objectName: "allergenTile_" + tile.modelData.key
        width: parent ? parent.width : 0
        implicitHeight: Math.max(56, implicitContentHeight + 16)
        hoverEnabled: true
        Accessible.role: Accessible.CheckBox
        Accessible.name: tile.modelData.name
        Accessible.checked: tile.ticked
        onClicked: tab.model.toggle(tile.modelData.key)

        background: Rectangle {
            radius: 8
            color: tile.pressed ? tab.colors.selectedFill : tile.hovered ? tab.colors.hoverFill : "transparent"
        }

        contentItem: RowLayout {
            spacing: 12

            AppIcon {
                Layout.leftMargin: 8
                name: "warning_amber"
                size: 22
                color: tab.warnColor
                opacity: tile.ticked ? 1 : 0
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "allergenTitle"
                    Layout.fillWidth: true
                    text: tile.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: tab.colors.text
                    font.pointSize: TextSizes.points(15 * tab.colors.textScale)

                    // The emoji leads the name, larger. The tile defers its content item, so the emoji is
                    // reached as the name's child rather than by id.
                    leftPadding: children[0].width + 8

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.modelData.emoji
                        textFormat: Text.PlainText
                        font.pixelSize: 20
                    }
                }
                Text {
                    objectName: "allergenWillWarn"
                    Layout.fillWidth: true
                    visible: tile.ticked
                    text: L10n.allergyWillWarn
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: tab.warnColor
                    font.pointSize: TextSizes.points(12 * tab.colors.textScale)
                }
            }
            CheckBox {
                objectName: "allergenCheck"
                // The box shows the choice and tells its taps as the tile does.
                checkable: false
                checked: tile.ticked
                focusPolicy: Qt.NoFocus
                onClicked: tab.model.toggle(tile.modelData.key)
            }
        }
    }

    Column {
        id: column

        x: (tab.width - column.width) / 2
        width: Math.min(820, tab.width - 32)
        topPadding: 16
        spacing: 4

        // What the warning does.
        Rectangle {
            width: column.width
            height: infoRow.implicitHeight + 24
            radius: 12
            color: Qt.rgba(tab.colors.primary.r, tab.colors.primary.g, tab.colors.primary.b, 0.08)

            RowLayout {
                id: infoRow

                anchors.fill: parent
                anchors.margins: 12
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "info_outline"
                    size: 22
                    color: tab.colors.primary
                }
                Text {
                    objectName: "allergyInfo"
                    Layout.fillWidth: true
                    text: L10n.allergyInfoText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: tab.colors.text
                    font.pointSize: TextSizes.points(13 * tab.colors.textScale)
                }
            }
        }
        Text {
            objectName: "allergyCount"
            width: column.width
            topPadding: 12
            text: tab.model.countText
            textFormat: Text.PlainText
            color: tab.colors.textSecondary
            font.weight: Font.DemiBold
            font.pointSize: TextSizes.points(13 * tab.colors.textScale)
        }
        SectionHeading {
            title: L10n.allergyMajorTitle
            subtitle: L10n.allergyMajorSubtitle
        }
        Repeater {
            model: tab.model.majorAllergens

            AllergenTile {}
        }
        Rectangle {
            width: column.width
            height: 1
            color: tab.colors.hairline
        }
        SectionHeading {
            title: L10n.allergyAdditionalTitle
            subtitle: L10n.allergyAdditionalSubtitle
        }
        Repeater {
            model: tab.model.additionalAllergens

            AllergenTile {}
        }
    }
}

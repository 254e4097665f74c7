pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// A collapsible group of the touch layout's ingredient and step lists: a header row (a check when
// done, the title, the count while collapsed, a chevron that turns sideways when collapsed) over a
// hairline, and below it while expanded one row per model entry, made from the delegate, with short
// dividers between them when asked.
Column {
    id: section

    // Empty for a group without header.
    property string title: ""
    property bool done: false
    property bool collapsed: false
    property int count: 0
    property bool dividers: false
    // The rows: a model and the row made for each of its entries (given modelData: an array's entry,
    // or a list model's roles, and index).
    property var model: []
    property Component delegate: null
    // Rows given as children instead, each drawing its own divider.
    default property alias rows: childRows.data

    readonly property Appearance colors: App.appearance

    signal toggle

    bottomPadding: 16

    AbstractButton {
        id: headerRow

        objectName: "touchSectionHeader"
        visible: section.title.length > 0
        width: section.width
        height: Math.max(24, titleText.implicitHeight) + 20
        hoverEnabled: true
        onClicked: section.toggle()
        background: Rectangle {
            radius: 8
            color: Qt.rgba(section.colors.text.r, section.colors.text.g, section.colors.text.b, headerRow.pressed ? 0.08 : 0)
        }

        Row {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            AppIcon {
                visible: section.done
                anchors.verticalCenter: parent.verticalCenter
                name: "check_circle"
                size: 18
                color: section.colors.primary
            }
            Item {
                visible: section.done
                width: 8
                height: 1
            }
            Text {
                id: titleText

                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (section.done ? 26 : 0) - (countLabel.visible ? countLabel.implicitWidth + 4 : 0) - 24
                text: section.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: section.done ? section.colors.textMuted : section.colors.text
                font.family: section.colors.typography.titleLarge.family
                font.pixelSize: 18
                font.weight: Font.DemiBold
                font.strikeout: section.done
            }
            RowCount {
                id: countLabel

                visible: section.collapsed
                anchors.verticalCenter: parent.verticalCenter
                count: section.count
            }
            Item {
                visible: countLabel.visible
                width: 4
                height: 1
            }
            AppIcon {
                objectName: "touchSectionChevron"
                anchors.verticalCenter: parent.verticalCenter
                name: "expand_more"
                size: 24
                color: section.colors.textMuted
                rotation: section.collapsed ? -90 : 0

                Behavior on rotation {
                    NumberAnimation {
                        duration: 120
                        easing.type: Easing.Linear
                    }
                }
            }
        }
    }
    Rectangle {
        visible: section.title.length > 0
        width: section.width
        height: 1
        color: section.colors.hairline
    }
    Item {
        visible: section.title.length > 0 && !section.collapsed
        width: 1
        height: 4
    }
    Column {
        id: rowsColumn

        objectName: "touchSectionRows"
        visible: !section.collapsed
        width: section.width

        Repeater {
            model: section.collapsed ? [] : section.model

            Item {
                id: rowSlot

                // The entry's roles; an array's entry is its modelData.
                required property var model
                required property int index

                width: rowsColumn.width
                height: rowLoader.height

                Loader {
                    id: rowLoader

                    width: rowSlot.width
                    sourceComponent: section.delegate
                    onLoaded: {
                        rowLoader.item.width = Qt.binding(() => rowSlot.width);
                        if ("modelData" in rowLoader.item)
                            rowLoader.item.modelData = Qt.binding(() => !rowSlot.model ? {} : rowSlot.model.modelData !== undefined ? rowSlot.model.modelData : rowSlot.model);
                        if ("index" in rowLoader.item)
                            rowLoader.item.index = rowSlot.index;
                    }
                }
                Rectangle {
                    objectName: "touchSectionDivider"
                    visible: section.dividers && rowSlot.index > 0
                    x: 32
                    width: rowSlot.width - 32
                    height: 1
                    color: Qt.rgba(section.colors.text.r, section.colors.text.g, section.colors.text.b, 0.09)
                }
            }
        }
    }
    Column {
        id: childRows

        objectName: "touchSectionChildRows"
        visible: !section.collapsed
        width: section.width
    }
}

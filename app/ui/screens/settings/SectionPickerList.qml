pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The body of a sheet that chooses the section an ingredient goes to: the title (with "Reset" beside
// it for an ingredient the user placed), then one row per section with its emoji on a tint of its
// colour, its name and a check on the current one. Closes with { categoryId } for a section, with
// { reset: true } for Reset.
Item {
    id: sheetBody

    required property string title
    // { categoryId, emoji, name, sectionColor } per section.
    required property var sections
    property string currentId: ""
    property bool showReset: false

    readonly property Appearance colors: App.appearance

    objectName: "sectionPicker"
    implicitWidth: 420
    // A bottom sheet leaves some of the page above it in sight.
    implicitHeight: Math.min(heading.implicitHeight + choices.contentHeight + 40, Math.max(320, sheetBody.Sheet.availableHeight * (sheetBody.Sheet.isBottomSheet ? 0.85 : 1)))
    width: parent ? parent.width : 420

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: 8
        spacing: 0

        SheetHandle {
            Layout.fillWidth: true
            topGap: 8
            bottomGap: 8
        }
        RowLayout {
            id: heading

            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 12
            spacing: 8

            Text {
                objectName: "pickerTitle"
                Layout.fillWidth: true
                text: sheetBody.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: sheetBody.colors.text
                font.bold: true
                font.pointSize: TextSizes.points(16 * sheetBody.colors.textScale)
            }
            Button {
                objectName: "resetMapping"
                visible: sheetBody.showReset
                flat: true
                text: L10n.actionReset
                onClicked: sheetBody.Sheet.close({
                    reset: true
                })
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.preferredHeight: 1
            color: sheetBody.colors.hairline
        }
        ListView {
            id: choices

            objectName: "sectionChoices"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: sheetBody.sections

            delegate: ItemDelegate {
                id: choice

                required property var modelData

                objectName: "section_" + choice.modelData.categoryId
                width: ListView.view.width
                onClicked: sheetBody.Sheet.close({
                    categoryId: choice.modelData.categoryId
                })

                contentItem: RowLayout {
                    spacing: 14

                    Rectangle {
                        Layout.leftMargin: 4
                        Layout.preferredWidth: 36
                        Layout.preferredHeight: 36
                        radius: 18
                        color: Qt.alpha(choice.modelData.sectionColor, 0.15)

                        Text {
                            anchors.centerIn: parent
                            text: choice.modelData.emoji
                            textFormat: Text.PlainText
                            font.pointSize: TextSizes.points(16)
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: choice.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: sheetBody.colors.text
                        font.pointSize: TextSizes.points(15 * sheetBody.colors.textScale)
                    }
                    AppIcon {
                        objectName: "currentMark"
                        visible: choice.modelData.categoryId === sheetBody.currentId
                        Layout.rightMargin: 8
                        name: "check"
                        size: 22
                        color: sheetBody.colors.primary
                    }
                }
            }
        }
    }
}

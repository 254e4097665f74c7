pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The tag filter's sheet: every tag as a check row (its icon, a dot in its colour, its name, the tick
// in its colour), "Clear" while any tag is chosen; the list follows every tick at once.
Item {
    id: sheet

    required property RecipeListView view

    readonly property Appearance colors: App.appearance
    readonly property var rows: sheet.view.tagRows

    implicitWidth: 420
    implicitHeight: Math.max(240, sheet.Responsive.height * 0.5)
    Material.accent: sheet.colors.primary

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 8
        }
        // As high with Clear as without it, so that its coming takes no room from the tags below.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 12
            Layout.preferredHeight: clearButton.implicitHeight

            Text {
                Layout.fillWidth: true
                text: L10n.tagsTitle
                textFormat: Text.PlainText
                color: sheet.colors.text
                font.pointSize: TextSizes.points(18 * sheet.colors.textScale)
                font.weight: Font.Bold
            }
            Button {
                id: clearButton

                objectName: "clearTagsButton"
                visible: sheet.view.model !== null && sheet.view.model.selectedTagIds.length > 0
                flat: true
                text: L10n.actionClear
                onClicked: sheet.view.model.clearTags()
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: sheet.view.tagsLoading
                running: visible
            }
            Text {
                objectName: "noTags"
                anchors.centerIn: parent
                visible: !sheet.view.tagsLoading && sheet.rows.length === 0
                text: L10n.tagsNoTags
                textFormat: Text.PlainText
                color: sheet.colors.textMuted
            }
            ListView {
                id: tagList

                objectName: "tagRows"
                anchors.fill: parent
                clip: true
                // Rows kept across ticks: a script array would rebuild the list and scroll it back
                // to its top under the finger at every tick.
                model: VariantRowsModel {
                    values: sheet.rows
                }
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                delegate: ItemDelegate {
                    id: tagRow

                    required property var modelData
                    readonly property color tone: tagRow.modelData.color !== "" ? tagRow.modelData.color : sheet.colors.primary

                    objectName: "tagRow"
                    width: tagList.width
                    onClicked: sheet.view.model.toggleTag(tagRow.modelData.id)

                    contentItem: RowLayout {
                        spacing: 10

                        AppIcon {
                            visible: tagRow.modelData.icon !== ""
                            name: tagRow.modelData.icon
                            size: 16
                            color: tagRow.tone
                        }
                        Rectangle {
                            implicitWidth: 12
                            implicitHeight: 12
                            radius: 6
                            color: tagRow.tone
                        }
                        Text {
                            Layout.fillWidth: true
                            text: tagRow.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: sheet.colors.text
                            font.pointSize: TextSizes.points(14 * sheet.colors.textScale)
                        }
                        CheckBox {
                            objectName: "tagTick"
                            checked: tagRow.modelData.selected
                            Material.accent: tagRow.tone
                            onToggled: sheet.view.model.toggleTag(tagRow.modelData.id)
                        }
                    }
                }
            }
        }
    }
}

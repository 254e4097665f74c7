import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The recipes an assistant's answer holds, as cards to expand and, when there are several, to untick.
// The button closes the sheet with the chosen positions; any other way of closing it gives nothing.
// The sheet opens at 75 % of the height offered to it; its handle drags it between 50 % and 95 %, and
// dragged down to 50 % it closes.
Item {
    id: body

    required property AiPreviewRecipes recipes
    property color amber: "#E8A860"

    // The sheet's share of the offered height.
    property real size: 0.75
    readonly property real minSize: 0.5
    readonly property real maxSize: 0.95
    readonly property real room: body.Sheet.availableHeight > 0 ? body.Sheet.availableHeight : body.Responsive.height

    readonly property Appearance colors: App.appearance

    objectName: "aiPreviewSheet"
    implicitWidth: 560
    implicitHeight: body.size * body.room

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: resizeHandle

            objectName: "sheetResizeHandle"
            Layout.fillWidth: true
            implicitHeight: handleSlot.implicitHeight

            SheetHandle {
                id: handleSlot

                anchors.horizontalCenter: parent.horizontalCenter
                topGap: 8
                bottomGap: 8
            }
            // A dialog's frame draws no bar; this one shows that the sheet can be sized there too.
            GrabHandle {
                visible: !body.Sheet.isBottomSheet
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
            }
            HoverHandler {
                cursorShape: Qt.SizeVerCursor
            }
            // Where the press began: the drag below takes over only past its threshold, and its
            // centroid does not keep the press position.
            PointHandler {
                id: press

                onActiveChanged: {
                    if (press.active) {
                        resize.startSize = body.size;
                    }
                }
            }
            DragHandler {
                id: resize

                // The sheet's size when the press began, and whether the drag has closed it.
                property real startSize: 0
                property bool closing: false

                target: null
                xAxis.enabled: false
                // It takes the press from the sheet's item, but the bottom sheet's own drag down, which
                // would close it on a quick move, never takes the handle's drag.
                grabPermissions: PointerHandler.CanTakeOverFromItems | PointerHandler.CanTakeOverFromHandlersOfDifferentType
                // Measured in the window, because the handle moves with the sheet's edge.
                onCentroidChanged: {
                    if (!resize.active || resize.closing)
                        return;
                    const rise = press.point.scenePressPosition.y - resize.centroid.scenePosition.y;
                    const centred = !body.Sheet.isBottomSheet;
                    body.size = body.Responsive.draggedSheetSize(resize.startSize, rise, body.room, body.minSize, body.maxSize, centred);
                    if (body.Responsive.draggedSheetCloses(resize.startSize, rise, body.room, body.minSize, body.maxSize, centred)) {
                        resize.closing = true;
                        body.Sheet.close();
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 12
            spacing: 12

            AppIcon {
                Layout.alignment: Qt.AlignTop
                name: "auto_awesome"
                size: 26
                color: body.amber
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "recipesFound"
                    Layout.fillWidth: true
                    text: L10n.aiRecipesFound(body.recipes.count)
                    textFormat: Text.PlainText
                    font: body.colors.typography.titleLarge
                    color: body.colors.text
                }
                Text {
                    objectName: "selectionLine"
                    Layout.fillWidth: true
                    visible: body.recipes.multiple
                    text: body.recipes.selectionLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: body.colors.typography.bodySmall
                    color: body.colors.textSecondary
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: body.colors.hairline
        }
        ListView {
            id: cards

            objectName: "previewCards"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            topMargin: 12
            bottomMargin: 12
            model: body.recipes
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: ScrollBar {}

            delegate: AiRecipePreviewCard {
                width: cards.width - 32 // qmllint disable unqualified
                x: 16
                multiple: body.recipes.multiple // qmllint disable unqualified
                onToggled: (row, selected) => body.recipes.setSelected(row, selected) // qmllint disable unqualified
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: body.colors.hairline
        }
        Button {
            id: importButton

            objectName: "sheetImportButton"
            Layout.fillWidth: true
            Layout.margins: 16
            implicitHeight: 52
            enabled: body.recipes.canImport
            text: body.recipes.buttonText
            onClicked: body.Sheet.close(body.recipes.chosenPositions())

            background: Rectangle {
                radius: 12
                color: importButton.enabled ? body.amber : body.colors.scheme.surfaceContainer
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "add"
                        size: 20
                        color: importButton.enabled ? "#3A2A10" : body.colors.textMuted
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: importButton.text
                        textFormat: Text.PlainText
                        font: body.colors.typography.titleSmall
                        color: importButton.enabled ? "#3A2A10" : body.colors.textMuted
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Brindlewick

// The multi-selection action bar: below 900 of window width a bottom panel of equal cells (with a
// "More" cell when actions overflow and the trailing action after a divider), from 900 a floating
// toolbar with the count, every action inline, the trailing action and the clear button. The form
// follows the window on every change of its width, so the same published bar switches forms.
Item {
    id: bar

    required property SelectionBarModel model

    readonly property Appearance colors: App.appearance
    readonly property bool wide: bar.Responsive.useExpandedSidebar
    // The "More" sheet while it is open, else null.
    readonly property QtObject moreSheet: _private.sheet

    implicitWidth: bar.wide ? wideForm.implicitWidth : 320
    implicitHeight: bar.wide ? wideForm.implicitHeight : narrowForm.implicitHeight

    QtObject {
        id: _private

        property QtObject sheet: null

        function colorOf(destructive: bool): color {
            return destructive ? bar.colors.error : bar.colors.text;
        }

        // The sheet closes first; the chosen action runs once it has.
        function openMore() {
            const sheet = bar.Responsive.showAdaptiveSheet(moreSheet);
            if (sheet === null)
                return;
            _private.sheet = sheet;
            sheet.finished.connect(result => { // qmllint disable type
                _private.sheet = null;
                if (typeof result === "number")
                    bar.model.runMore(result);
            });
        }
    }

    // Narrow form.
    Rectangle {
        id: narrowForm

        objectName: "narrowForm"
        visible: !bar.wide
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.bottomMargin: 8
        implicitHeight: cellsRow.implicitHeight + 12
        radius: 14
        color: bar.colors.surface
        border.width: 1
        border.color: Qt.rgba(bar.colors.border.r, bar.colors.border.g, bar.colors.border.b, 0.4 * bar.colors.border.a)

        Row {
            id: cellsRow

            objectName: "cellsRow"
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: 4

            readonly property int cellCount: bar.model.cells.length + (bar.model.moreActions.length > 0 ? 1 : 0) + 1
            readonly property real cellWidth: (cellsRow.width - 1) / Math.max(1, cellsRow.cellCount)

            Repeater {
                model: bar.model.cells

                SelectionBarCell {
                    required property var modelData
                    required property int index

                    // Named by the action's icon, the same in every language.
                    objectName: "selectionAction_" + modelData.icon
                    width: cellsRow.cellWidth // qmllint disable unqualified
                    iconName: modelData.icon
                    label: modelData.label
                    destructive: modelData.destructive
                    onClicked: bar.model.runCell(index) // qmllint disable unqualified
                }
            }

            SelectionBarCell {
                objectName: "moreCell"
                visible: bar.model.moreActions.length > 0
                width: visible ? cellsRow.cellWidth : 0
                iconName: "more_horiz"
                label: L10n.moreLabel
                onClicked: _private.openMore()
            }

            Rectangle {
                objectName: "narrowDivider"
                width: 1
                height: 32
                anchors.verticalCenter: parent.verticalCenter
                color: Qt.rgba(bar.colors.border.r, bar.colors.border.g, bar.colors.border.b, 0.5 * bar.colors.border.a)
            }

            SelectionBarCell {
                objectName: "trailingCell"
                width: cellsRow.cellWidth
                iconName: bar.model.trailing.icon ?? "" // qmllint disable type
                label: bar.model.trailing.label ?? "" // qmllint disable type
                destructive: bar.model.trailing.destructive ?? false // qmllint disable type
                onClicked: bar.model.runTrailing()
            }
        }
    }

    // Wide form.
    Item {
        id: wideForm

        objectName: "wideForm"
        visible: bar.wide
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(implicitWidth, bar.width)
        implicitWidth: wideRow.implicitWidth + 16
        implicitHeight: wideRow.implicitHeight + 12

        BoxShadow {
            radius: 12
            offsetY: 8
            blur: 24
            // The theme's shadow colour at 16 %.
            color: Qt.rgba(bar.colors.scheme.shadow.r, bar.colors.scheme.shadow.g, bar.colors.scheme.shadow.b, 0.16)
        }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: bar.colors.background
            border.width: 1
            border.color: Qt.rgba(bar.colors.text.r, bar.colors.text.g, bar.colors.text.b, 0.14)
        }

        Flickable {
            anchors.fill: parent
            anchors.margins: 6
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            contentWidth: wideRow.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: wideRow.implicitWidth > width

            Row {
                id: wideRow

                objectName: "wideRow"
                spacing: 2
                height: parent.height

                Text {
                    objectName: "countText"
                    visible: bar.model.selectedCount >= 0
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 6
                    rightPadding: 8
                    text: bar.model.selectedCount >= 0 ? L10n.selectionCount(bar.model.selectedCount) : ""
                    textFormat: Text.PlainText
                    color: bar.colors.primary
                    font.pointSize: TextSizes.points(13 * bar.colors.textScale)
                    font.weight: Font.DemiBold
                }

                SelectionBarHairline {
                    visible: bar.model.selectedCount >= 0
                }

                Repeater {
                    model: bar.model.wideItems

                    SelectionBarButton {
                        required property var modelData
                        required property int index

                        objectName: "selectionAction_" + modelData.icon
                        iconName: modelData.icon
                        label: modelData.label
                        destructive: modelData.destructive
                        onClicked: bar.model.runWide(index) // qmllint disable unqualified
                    }
                }

                SelectionBarHairline {}

                SelectionBarButton {
                    objectName: "trailingButton"
                    iconName: bar.model.trailing.icon ?? "" // qmllint disable type
                    label: bar.model.trailing.label ?? "" // qmllint disable type
                    destructive: bar.model.trailing.destructive ?? false // qmllint disable type
                    onClicked: bar.model.runTrailing()
                }

                SelectionBarHairline {
                    visible: bar.model.clearable
                }

                SelectionBarButton {
                    objectName: "clearButton"
                    visible: bar.model.clearable
                    iconName: "close"
                    iconSize: 18
                    boxSize: 32
                    foreground: bar.colors.textSecondary
                    tooltip: bar.model.clearTooltip(L10n.selectionClear, L10n.keyEsc)
                    onClicked: bar.model.clear()
                }
            }
        }
    }

    Component {
        id: moreSheet

        Column {
            id: sheetBody

            objectName: "moreSheet"
            topPadding: 8
            bottomPadding: 8
            width: parent ? parent.width : 320

            Repeater {
                model: bar.model.moreActions // qmllint disable unqualified

                ItemDelegate {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "moreRow"
                    width: sheetBody.width // qmllint disable unqualified
                    onClicked: sheetBody.Sheet.close(row.index) // qmllint disable unqualified

                    contentItem: Row {
                        spacing: 16
                        leftPadding: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: row.modelData.icon
                            size: 22
                            color: _private.colorOf(row.modelData.destructive) // qmllint disable unqualified
                        }

                        Text {
                            objectName: "moreRowLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.label
                            textFormat: Text.PlainText
                            color: _private.colorOf(row.modelData.destructive) // qmllint disable unqualified
                            font.pointSize: TextSizes.points(15 * bar.colors.textScale) // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The side panel that adds items to one list beside it: a field with suggestions as it is typed, and
// what was added through the panel, each with a button that takes it off the list again. The shopping
// screen makes a new panel for every list, so what it lists belongs to its list.
Rectangle {
    id: panel

    required property ShoppingServices services
    required property string listId

    readonly property Appearance colors: App.appearance
    readonly property ShoppingAddModel model: addModel
    // The field, for focus.
    readonly property alias field: field

    signal closeRequested

    Material.accent: panel.colors.primary

    color: panel.colors.surface
    implicitWidth: panel.Responsive.useExpandedSidebar ? 400 : 340

    ShoppingAddModel {
        id: addModel

        services: panel.services
        listId: panel.listId
        suggestionLimit: 20
        recentLimit: 30
        onAdded: {
            field.clear();
            field.forceActiveFocus();
        }
    }

    function addTyped() {
        addModel.add(field.text);
    }

    // The panel's field takes the focus once it shows.
    Component.onCompleted: Qt.callLater(() => { // qmllint disable type
        if (panel && field)
            field.forceActiveFocus();
    })

    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: panel.colors.hairline
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 1
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            Layout.topMargin: 12
            Layout.bottomMargin: 8

            Text {
                Layout.fillWidth: true
                text: L10n.addItem
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: panel.colors.text
                font.bold: true
                font.pointSize: TextSizes.points(16 * panel.colors.textScale)
            }
            ToolbarIconButton {
                objectName: "closeQuickAdd"
                icon: "close"
                tooltip: ""
                boxSize: 32
                iconSize: 20
                onClicked: panel.closeRequested()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            spacing: 8

            TextField {
                id: field

                objectName: "quickAddField"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                leftPadding: 12
                rightPadding: 12
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                background: Rectangle {
                    radius: 10
                    color: Qt.rgba(panel.colors.text.r, panel.colors.text.g, panel.colors.text.b, 0.045)
                    border.width: field.activeFocus ? 1.5 : 1
                    border.color: field.activeFocus ? panel.colors.primary : panel.colors.hairline
                }
                placeholderText: L10n.quickAddHint
                inputMethodHints: Qt.ImhNoPredictiveText
                EnterKey.type: Qt.EnterKeyDone
                selectByMouse: true
                color: panel.colors.text
                placeholderTextColor: panel.colors.textMuted
                font.pointSize: TextSizes.points(13.5 * panel.colors.textScale)
                onTextChanged: addModel.query = field.text
                onAccepted: panel.addTyped()
            }
            AbstractButton {
                id: addButton

                objectName: "quickAddButton"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Accessible.role: Accessible.Button
                Accessible.name: L10n.addItem
                onClicked: panel.addTyped()

                background: Rectangle {
                    radius: 10
                    color: addButton.hovered ? Qt.darker(panel.colors.primary, 1.08) : panel.colors.primary
                }
                contentItem: AppIcon {
                    name: "add"
                    size: 22
                    color: panel.colors.onPrimary
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: panel.colors.hairline
        }

        // The suggestions while something is typed, else what was added, else the hint.
        ListView {
            id: suggestionList

            objectName: "quickAddSuggestions"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: field.text.trim().length > 0 && addModel.suggestions.length > 0
            clip: true
            model: addModel.suggestions
            boundsBehavior: Flickable.StopAtBounds

            delegate: Clickable {
                id: suggestion

                required property var modelData
                required property int index

                objectName: "quickAddSuggestion" + suggestion.index
                width: ListView.view.width
                height: 44
                semanticLabel: suggestion.modelData.name
                onClicked: addModel.add(suggestion.modelData.name)

                Rectangle {
                    anchors.fill: parent
                    visible: suggestion.highlighted
                    color: panel.colors.hoverFill
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 10

                    Text {
                        text: suggestion.modelData.emoji
                        textFormat: Text.PlainText
                        font.pointSize: TextSizes.points(16)
                    }
                    Text {
                        Layout.fillWidth: true
                        text: suggestion.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: panel.colors.text
                    }
                    AppIcon {
                        name: "add"
                        size: 18
                        color: panel.colors.textMuted
                    }
                }
            }
        }

        Text {
            objectName: "recentHeading"
            Layout.fillWidth: true
            visible: recentList.visible
            leftPadding: 16
            topPadding: 12
            bottomPadding: 6
            text: L10n.recentlyAdded.toUpperCase()
            textFormat: Text.PlainText
            color: panel.colors.textMuted
            font.bold: true
            font.letterSpacing: 0.6
            font.pointSize: TextSizes.points(11 * panel.colors.textScale)
        }

        ListView {
            id: recentList

            objectName: "quickAddRecent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !suggestionList.visible && addModel.recentCount > 0
            clip: true
            model: addModel.recent
            boundsBehavior: Flickable.StopAtBounds

            delegate: Item {
                id: record

                required property var modelData
                required property int index

                objectName: "quickAddRecord" + record.index
                width: ListView.view.width
                height: 40

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 8
                    spacing: 10

                    Text {
                        text: record.modelData.emoji
                        textFormat: Text.PlainText
                        font.pointSize: TextSizes.points(15)
                    }
                    Text {
                        objectName: "recordName"
                        Layout.fillWidth: true
                        text: record.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: panel.colors.text
                    }
                    ToolbarIconButton {
                        objectName: "removeRecord"
                        icon: "close"
                        tooltip: ""
                        boxSize: 28
                        iconSize: 16
                        onClicked: addModel.remove(record.modelData.id)
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !suggestionList.visible && !recentList.visible

            Text {
                objectName: "quickAddEmptyHint"
                anchors.centerIn: parent
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.quickAddHint
                textFormat: Text.PlainText
                color: panel.colors.textMuted
            }
        }
    }
}

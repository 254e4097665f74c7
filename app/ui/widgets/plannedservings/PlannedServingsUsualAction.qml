import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// Beside a servings stepper: "Our usual" when the count on show is the household's usual count,
// else a button that offers to save it as the usual one (saveRequested; the owner stores it and
// passes the new usual count). Nothing at all while no count is on show.
Item {
    id: action

    // The count on show, or null.
    required property var count
    // The household's usual count; 0 when none is set.
    required property int usual

    readonly property Appearance colors: App.appearance
    readonly property bool hasCount: action.count !== null && action.count !== undefined
    readonly property bool isUsual: action.hasCount && action.count === action.usual

    signal saveRequested(int count)

    visible: action.hasCount
    implicitWidth: !action.hasCount ? 0 : action.isUsual ? usualRow.implicitWidth : saveButton.implicitWidth
    implicitHeight: !action.hasCount ? 0 : action.isUsual ? usualRow.implicitHeight : saveButton.implicitHeight

    RowLayout {
        id: usualRow

        objectName: "plannedServingsUsual"
        anchors.verticalCenter: parent.verticalCenter
        visible: action.isUsual
        spacing: 4

        AppIcon {
            name: "check"
            size: 16
            color: action.colors.textMuted
        }
        Text {
            text: L10n.plannedServingsUsual
            textFormat: Text.PlainText
            color: action.colors.textMuted
            font: action.colors.typography.labelMedium
        }
    }
    AbstractButton {
        id: saveButton

        objectName: "plannedServingsSaveUsual"
        anchors.verticalCenter: parent.verticalCenter
        visible: action.hasCount && !action.isUsual
        leftPadding: 8
        rightPadding: 8
        topPadding: 6
        bottomPadding: 6
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: L10n.plannedServingsSaveUsual
        onClicked: action.saveRequested(action.count)

        background: Rectangle {
            radius: 8
            color: saveButton.hovered ? action.colors.hoverFill : "transparent"
        }
        contentItem: Text {
            text: L10n.plannedServingsSaveUsual
            textFormat: Text.PlainText
            color: action.colors.primary
            font: action.colors.typography.labelMedium
        }
    }
}

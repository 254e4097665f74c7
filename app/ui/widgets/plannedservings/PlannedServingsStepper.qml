import QtQuick
import QtQuick.Layouts
import Brindlewick

// How many people a meal is planned for: minus, the count on show and plus, in one rounded box. It
// keeps no count of its own: each press gives a selection click and emits picked with the new count
// (or null, back to the recipe's servings); the owner stores it and passes the new planned count.
Rectangle {
    id: stepper

    // The planned count, or null.
    required property var planned
    // The recipe's servings text, or null (the household setting's stepper).
    required property var recipeServings
    // The haptic feedback; the application's unless a test gives its own.
    property Haptics haptics: App.haptics

    readonly property Appearance colors: App.appearance

    signal picked(var count)

    implicitWidth: row.implicitWidth + 8
    implicitHeight: 44
    radius: 12
    color: "transparent"
    border.color: stepper.colors.hairline

    PlannedServingsStepperRules {
        id: rules

        planned: stepper.planned
        recipeServings: stepper.recipeServings
    }

    function press(count: var) {
        if (stepper.haptics)
            stepper.haptics.selectionClick();
        stepper.picked(count);
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 4

        ToolbarIconButton {
            objectName: "plannedServingsFewer"
            icon: "remove"
            tooltip: L10n.plannedServingsFewer
            boxSize: 36
            iconSize: 20
            enabled: rules.fewerEnabled
            onClicked: stepper.press(rules.fewer)
        }
        Item {
            Layout.fillWidth: true
            implicitWidth: middle.implicitWidth
            implicitHeight: middle.implicitHeight

            RowLayout {
                id: middle

                anchors.centerIn: parent
                width: Math.min(parent.width, implicitWidth)
                spacing: 6

                AppIcon {
                    name: "people"
                    size: 18
                    color: rules.highlighted ? stepper.colors.primary : stepper.colors.textMuted
                }
                Text {
                    objectName: "plannedServingsValue"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 72
                    Layout.maximumWidth: 170
                    text: rules.shown !== null ? L10n.plannedServingsPeople(rules.shown) : L10n.plannedServingsRecipeDefault
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: rules.highlighted ? stepper.colors.primary : stepper.colors.text
                    font.weight: Font.DemiBold
                }
            }
        }
        ToolbarIconButton {
            objectName: "plannedServingsMore"
            icon: "add"
            tooltip: L10n.plannedServingsMore
            boxSize: 36
            iconSize: 20
            enabled: rules.moreEnabled
            onClicked: stepper.press(rules.more)
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The recipe's steps, numbered within their sections: a section under a heading is an outlined card
// in a wide window and a touch section otherwise, folded from its heading only; then the notes.
Column {
    id: list

    property RecipeScreenView view: null
    property bool inColumns: false

    readonly property RecipeScreenLists lists: list.view ? list.view.lists : null
    readonly property bool wide: list.Responsive.useExpandedSidebar
    readonly property Appearance colors: App.appearance

    objectName: "recipeInstructions"
    topPadding: list.inColumns ? 0 : 8

    component StepRow: InstructionStep {
        wide: list.wide
        onTickToggled: rowId => list.lists.toggleStep(rowId)
    }

    Text {
        objectName: "instructionsEmpty"
        visible: list.lists !== null && list.lists.instructionsEmpty
        width: list.width
        topPadding: 24
        bottomPadding: 24
        horizontalAlignment: Text.AlignHCenter
        text: L10n.instructionsEmpty
        textFormat: Text.PlainText
        color: list.colors.scheme.outline
        font.pixelSize: 15
    }

    Repeater {
        objectName: "stepSections"
        model: list.lists ? list.lists.stepSections : null

        Item {
            id: section

            required property string headerId
            required property string title
            required property bool folded
            required property int count
            required property RecipeLinesModel lines

            readonly property bool headed: section.title.length > 0 || section.headerId.length > 0

            objectName: "stepSection"
            width: list.width
            height: list.wide || !section.headed ? card.height + (section.headed ? 12 : 0) : touch.height

            ListSectionCard {
                id: card

                visible: list.wide || !section.headed
                width: section.width
                title: section.headed ? section.title : ""
                folded: section.folded
                count: section.count
                accent: list.colors.scheme.tertiary
                onToggle: list.lists.toggleFold(section.headerId)

                Repeater {
                    model: list.wide || !section.headed ? section.lines : null

                    StepRow {
                        required property var model

                        width: card.width - (card.headed ? 32 : 0)
                        modelData: model
                    }
                }
            }
            TouchSection {
                id: touch

                visible: !list.wide && section.headed
                width: section.width
                title: section.title
                collapsed: section.folded
                count: section.count
                onToggle: list.lists.toggleFold(section.headerId)

                Repeater {
                    model: !list.wide && section.headed ? section.lines : null

                    StepRow {
                        required property var model

                        width: touch.width
                        modelData: model
                    }
                }
            }
        }
    }

    Column {
        objectName: "notesSection"
        visible: list.lists !== null && list.lists.notes !== ""
        width: list.width
        topPadding: list.lists && list.lists.hasSteps ? 24 : 0
        spacing: 8

        Text {
            text: L10n.printLabelNotes
            textFormat: Text.PlainText
            color: list.colors.text
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
        Rectangle {
            width: list.width
            height: notesText.implicitHeight + 24
            radius: 12
            color: list.colors.scheme.surfaceContainerHigh

            SelectableText {
                id: notesText

                objectName: "notesText"
                x: 12
                y: 12
                width: parent.width - 24
                text: list.lists ? list.lists.notes : ""
                color: list.colors.text
                font.pixelSize: 15
            }
        }
    }

    Item {
        width: 1
        height: 32
    }
}

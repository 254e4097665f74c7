pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The recipe's steps, numbered within their sections: a section under a heading is an outlined card
// in a wide window and a touch section otherwise, folded from its heading only; then the notes. The
// steps the window can reach are made with the frame, the others in the frames after (StepRow).
Column {
    id: list

    property RecipeScreenView view: null
    property bool inColumns: false
    // How far below the list's top the window reaches; unset (below 0), it reaches every step.
    property real reach: -1
    // The rows of the shortest step (44 high) that the window has reached: the steps of the open
    // sections whose rows before them (their spans, RecipeLinesModel) are fewer are made with the
    // frame. It only grows, so that a step once made stays.
    readonly property int eagerRows: list.reach < 0 ? 100000 : _private.eagerRows

    readonly property RecipeScreenLists lists: list.view ? list.view.lists : null
    readonly property bool wide: list.Responsive.useExpandedSidebar
    readonly property Appearance colors: App.appearance

    objectName: "recipeInstructions"
    topPadding: list.inColumns ? 0 : 8

    onReachChanged: _private.reachTo(list.reach)

    QtObject {
        id: _private

        property int eagerRows: 0
        // What the window reaches counts once there are rows: the list is laid out again then.
        readonly property int sections: list.lists ? list.lists.stepSections.count : 0

        function reachTo(reach: real) {
            if (_private.sections > 0)
                _private.eagerRows = Math.max(_private.eagerRows, Math.ceil(reach / 44));
        }

        onSectionsChanged: _private.reachTo(list.reach)
    }

    component Step: StepRow {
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

    RowsGate {
        id: rowsGate

        model: list.lists ? list.lists.stepSections : null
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
            required property int rowsBefore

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

                    Step {
                        id: cardStep

                        width: card.width - (card.headed ? 32 : 0)
                        eager: !section.folded && section.rowsBefore + cardStep.rowsBefore < list.eagerRows
                        mayFollow: rowsGate.open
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

                    Step {
                        id: touchStep

                        width: touch.width
                        eager: !section.folded && section.rowsBefore + touchStep.rowsBefore < list.eagerRows
                        mayFollow: rowsGate.open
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

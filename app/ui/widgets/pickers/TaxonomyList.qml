pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brindlewick

// The entries of a course or category sheet: a progress ring while they load, "No matches found"
// when the search leaves none.
Item {
    id: list

    required property TaxonomySheetModel model
    // The ids shown as chosen.
    property var chosenIds: []

    signal picked(string id)

    implicitHeight: Math.max(120, view.contentHeight)

    BusyIndicator {
        anchors.centerIn: parent
        visible: list.model.loading
        running: visible
    }
    Label {
        objectName: "noMatches"
        anchors.centerIn: parent
        visible: !list.model.loading && list.model.shownItems.length === 0
        text: L10n.noMatchesFound
        color: App.appearance.textMuted
    }
    ListView {
        id: view

        objectName: "taxonomyList"
        anchors.fill: parent
        clip: true
        visible: !list.model.loading
        spacing: 2
        model: list.model.shownItems
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: TaxonomyRow {
            required property var modelData

            width: ListView.view.width
            entry: modelData
            chosen: list.chosenIds.indexOf(modelData.id) >= 0
            onClicked: list.picked(modelData.id)
        }
    }
}

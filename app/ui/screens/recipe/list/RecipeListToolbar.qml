import QtQuick
import QtQuick.Layouts
import Brindlewick

// The desktop toolbar of the recipe list: the search field (fixed width, or filling the row in the
// compact form of the list pane), the tags button with the number of selected tags, the sort button
// and, in the full form, the grid and list switch.
RowLayout {
    id: toolbar

    required property RecipeListView view
    property string searchText
    property real searchWidth: 220
    // The compact form: the field takes what the buttons leave.
    property bool fillsRow: false
    property bool showsViewSwitch: false

    readonly property Appearance colors: App.appearance
    readonly property int tagCount: toolbar.view.model ? toolbar.view.model.selectedTagIds.length : 0

    signal searchEdited(string text)
    signal tagsRequested
    signal sortRequested(Item anchor)

    spacing: 6

    ToolbarSearchField {
        objectName: "toolbarSearch"
        Layout.preferredWidth: toolbar.fillsRow ? -1 : toolbar.searchWidth
        Layout.fillWidth: toolbar.fillsRow
        placeholderText: L10n.searchHint
        text: toolbar.searchText
        onEdited: text => toolbar.searchEdited(text)
    }
    Item {
        implicitWidth: tagsButton.implicitWidth
        implicitHeight: tagsButton.implicitHeight

        ToolbarIconButton {
            id: tagsButton

            objectName: "toolbarTagsButton"
            icon: "sell"
            tooltip: L10n.tagsTitle
            selected: toolbar.tagCount > 0
            onClicked: toolbar.tagsRequested()
        }
        Rectangle {
            objectName: "tagsBadge"
            visible: toolbar.tagCount > 0
            x: tagsButton.width - width / 2 - 2
            y: -4
            width: Math.max(16, badgeText.implicitWidth + 8)
            height: 16
            radius: 8
            color: toolbar.colors.primary

            Text {
                id: badgeText

                anchors.centerIn: parent
                text: String(toolbar.tagCount)
                color: toolbar.colors.onPrimary
                font.pixelSize: 10
                font.weight: Font.DemiBold
            }
        }
    }
    ToolbarIconButton {
        id: sortButton

        objectName: "toolbarSortButton"
        icon: "sort"
        tooltip: L10n.sortOrder
        onClicked: toolbar.sortRequested(sortButton)
    }
    Rectangle {
        objectName: "viewSwitch"
        visible: toolbar.showsViewSwitch
        implicitWidth: switchRow.implicitWidth + 4
        implicitHeight: switchRow.implicitHeight + 4
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: toolbar.colors.border

        Row {
            id: switchRow

            anchors.centerIn: parent
            spacing: 0

            ToolbarIconButton {
                objectName: "gridSegment"
                icon: "grid_view"
                tooltip: L10n.viewSizeMedium
                boxSize: 28
                iconSize: 17
                selected: toolbar.view.viewSize !== 0
                onClicked: toolbar.view.viewSize = 1
            }
            ToolbarIconButton {
                objectName: "listSegment"
                icon: "view_list"
                tooltip: L10n.viewSizeSmall
                boxSize: 28
                iconSize: 17
                selected: toolbar.view.viewSize === 0
                onClicked: toolbar.view.viewSize = 0
            }
        }
    }
}

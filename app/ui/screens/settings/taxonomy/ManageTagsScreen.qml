pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// "/settings/tags": the library's tags in their order, each card with its icon on a tint of its colour,
// its edit and delete buttons and the drag handle that moves it. No tags: the empty state, which loads
// the built-in ones. The title bar's plus adds a tag on every width. While a drop's new order is
// written the cards cannot be dragged. Each dialog closes on its model's signal, once the write is done.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // What the model works with; tests give their own.
    property TaxonomyServices services: App.taxonomy
    property AppRouter router: App.router
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)

    readonly property ManageTagsModel model: tagsModel
    readonly property Appearance colors: App.appearance
    readonly property real cardHeight: 64
    readonly property real cardSpacing: 8

    objectName: "manageTagsScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    ManageTagsModel {
        id: tagsModel

        services: screen.services
    }

    QtObject {
        id: _private

        // The tag the delete question is about.
        property string tagId: ""
        // The card being dragged, else null; the list scrolls while it is held near an edge.
        property Item dragged: null
        property real pointerY: 0
        // While a card is dragged: where it came from and the drop index it would land at now, so the
        // cards between make room for it.
        property int dragFrom: -1
        property int dropAt: -1

        function middles() {
            const step = screen.cardHeight + screen.cardSpacing;
            const result = [];
            for (let i = 0; i < list.count; ++i)
                result.push(i * step + screen.cardHeight / 2);
            return result;
        }

        function openDelete(tagId: string) {
            _private.tagId = tagId;
            deleteDialog.message = tagsModel.deleteQuestion(tagId);
            deleteDialog.open();
        }
    }

    Connections {
        target: tagsModel

        function onSaved(tagId: string) {
            if (tagDialog.adding || tagId === tagDialog.tagId)
                tagDialog.accept();
        }
        function onRemoved(tagId: string) {
            if (tagId === _private.tagId)
                deleteDialog.accept();
        }
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose ? 4 : 20
            anchors.rightMargin: 8
            spacing: 4

            HeaderBackButton {
                objectName: "tagsBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: L10n.settingsManageTags
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
            ToolbarIconButton {
                objectName: "addTag"
                icon: "add"
                tooltip: L10n.actionAdd
                boxSize: 40
                iconSize: 22
                onClicked: tagDialog.openFor("")
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: tagsModel.loading
        running: visible
    }

    EmptyState {
        objectName: "tagsEmpty"
        anchors.fill: parent
        visible: !tagsModel.loading && tagsModel.count === 0
        icon: "label_outline"
        title: L10n.tagsEmptyTitle
        message: L10n.tagsEmptySubtitle
        actionLabel: L10n.tagsLoadDefaults
        action: () => tagsModel.loadDefaults()
    }

    ListView {
        id: list

        objectName: "tagList"
        anchors.fill: parent
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        visible: !tagsModel.loading && tagsModel.count > 0
        clip: true
        spacing: screen.cardSpacing
        boundsBehavior: Flickable.StopAtBounds
        interactive: _private.dragged === null
        model: tagsModel

        delegate: Item {
            id: slot

            required property int index
            required property string tagId
            required property string name
            required property string icon
            required property string cardColor

            readonly property color tagColor: slot.cardColor.length > 0 ? slot.cardColor : screen.colors.primary
            // Moves aside by one card when the dragged one would land on its side of it.
            readonly property real shift: {
                const from = _private.dragFrom;
                if (from < 0 || slot.index === from)
                    return 0;
                const to = _private.dropAt > from ? _private.dropAt - 1 : _private.dropAt;
                const step = screen.cardHeight + screen.cardSpacing;
                if (from < to && slot.index > from && slot.index <= to)
                    return -step;
                if (to < from && slot.index >= to && slot.index < from)
                    return step;
                return 0;
            }

            objectName: "tag_" + slot.tagId
            width: list.width
            height: screen.cardHeight
            z: cardDrag.active ? 10 : 0

            Rectangle {
                id: card

                // Follows the pointer while dragged, also while the list scrolls under it.
                readonly property real grabbedY: _private.pointerY + list.contentY - slot.y - cardDrag.grabOffset

                x: (slot.width - card.width) / 2
                y: cardDrag.active ? card.grabbedY : slot.shift
                width: Math.min(760, slot.width) - 32
                height: slot.height
                radius: 12
                color: cardDrag.active ? screen.colors.surfaceHigh : screen.colors.surface
                border.width: 1
                border.color: Qt.alpha(screen.colors.border, cardDrag.active ? 0.5 : 0.2)

                Behavior on y {
                    enabled: !cardDrag.active && _private.dragFrom >= 0

                    NumberAnimation {
                        duration: 120
                        easing.type: Easing.OutCubic
                    }
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 4
                    spacing: 12

                    Rectangle {
                        objectName: "tagBadge"
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        radius: 8
                        color: Qt.alpha(slot.tagColor, 0.2)

                        Text {
                            objectName: "tagIcon"
                            anchors.centerIn: parent
                            visible: slot.icon.length > 0
                            text: slot.icon
                            textFormat: Text.PlainText
                            font.pointSize: TextSizes.points(20)
                        }
                        AppIcon {
                            objectName: "tagGlyph"
                            anchors.centerIn: parent
                            visible: slot.icon.length === 0
                            name: "label"
                            size: 22
                            color: slot.tagColor
                        }
                    }
                    Text {
                        objectName: "tagName"
                        Layout.fillWidth: true
                        text: slot.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: screen.colors.text
                        font.weight: Font.Medium
                        font.pointSize: TextSizes.points(15 * screen.colors.textScale)
                    }
                    ToolbarIconButton {
                        objectName: "editTag"
                        icon: "edit_outlined"
                        tooltip: L10n.tagsEdit
                        boxSize: 40
                        iconSize: 20
                        onClicked: tagDialog.openFor(slot.tagId)
                    }
                    ToolbarIconButton {
                        objectName: "deleteTag"
                        icon: "delete_outline"
                        tooltip: L10n.tagsDelete
                        boxSize: 40
                        iconSize: 20
                        onClicked: _private.openDelete(slot.tagId)
                    }
                    Item {
                        objectName: "dragHandle"
                        Layout.preferredWidth: 40
                        Layout.fillHeight: true
                        opacity: tagsModel.reordering ? 0.4 : 1

                        AppIcon {
                            anchors.centerIn: parent
                            name: "drag_handle"
                            size: 22
                            color: screen.colors.textMuted
                        }
                        HoverHandler {
                            enabled: !tagsModel.reordering
                            cursorShape: Qt.SizeVerCursor
                        }
                        DragHandler {
                            id: cardDrag

                            // Where on the card the pointer took it.
                            property real grabOffset: 0

                            // No drag while the last drop's order is being written.
                            enabled: !tagsModel.reordering || cardDrag.active
                            target: null
                            xAxis.enabled: false
                            dragThreshold: 0
                            grabPermissions: PointerHandler.CanTakeOverFromAnything
                            onCentroidChanged: {
                                if (!cardDrag.active)
                                    return;
                                _private.pointerY = list.mapFromItem(null, cardDrag.centroid.scenePosition.x, cardDrag.centroid.scenePosition.y).y;
                                _private.dropAt = tagsModel.dropIndex(_private.middles(), slot.index, card.grabbedY + slot.y + slot.height / 2);
                            }
                            onActiveChanged: {
                                if (cardDrag.active) {
                                    _private.pointerY = list.mapFromItem(null, cardDrag.centroid.scenePosition.x, cardDrag.centroid.scenePosition.y).y;
                                    cardDrag.grabOffset = _private.pointerY + list.contentY - slot.y;
                                    _private.dragged = slot;
                                    _private.dragFrom = slot.index;
                                    _private.dropAt = slot.index;
                                    return;
                                }
                                const middle = card.grabbedY + slot.y + slot.height / 2;
                                const from = slot.index;
                                _private.dragged = null;
                                _private.dragFrom = -1;
                                _private.dropAt = -1;
                                tagsModel.move(from, tagsModel.dropIndex(_private.middles(), from, middle));
                            }
                        }
                    }
                }
            }
        }
    }

    // Scrolls the list while a dragged card is held within 48 pixels of its top or bottom.
    Timer {
        interval: 16
        repeat: true
        running: _private.dragged !== null
        onTriggered: {
            const edge = 48;
            const top = list.originY - list.topMargin;
            const bottom = Math.max(top, list.originY + list.contentHeight + list.bottomMargin - list.height);
            if (_private.pointerY < edge)
                list.contentY = Math.max(top, list.contentY - 8);
            else if (_private.pointerY > list.height - edge)
                list.contentY = Math.min(bottom, list.contentY + 8);
        }
    }

    TagDialog {
        id: tagDialog

        model: tagsModel
    }

    TaxonomyDeleteDialog {
        id: deleteDialog

        objectName: "deleteTagDialog"
        title: L10n.tagsDelete
        onConfirmed: tagsModel.remove(_private.tagId)
    }
}

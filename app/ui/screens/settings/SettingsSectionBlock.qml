pragma ComponentBehavior: Bound

import QtQuick
import QtQml.Models
import Brindlewick

// One section of the settings screen. Narrow: its group label over a touch group of its rows. Wide: a
// small upper-case title with the section's icon over a card of rows split by dividers. The header
// shows only with showHeader (off when the section fills the wide pane under its own heading). The
// data section's rows are the data section's own item, given the query.
Column {
    id: block

    required property string sectionKey
    required property string title
    required property string icon
    required property SettingsScreenModel model
    property bool wide: false
    property bool showHeader: true

    // The section's listed rows (a TypedRowsModel of SettingsRowEntry).
    readonly property var rows: block.model.rowsOf(block.sectionKey)
    readonly property bool isData: block.sectionKey === "data"
    readonly property Appearance colors: App.appearance

    // A row's tap.
    signal activated(var entry)

    objectName: "settingsSection_" + block.sectionKey
    spacing: 0

    QtObject {
        id: _private

        // Counts the changes of the narrow rows, so that the group takes them in again.
        property int revision: 0
        // The row the repeater is taking away, until it has gone.
        property Item leaving: null

        function narrowRows(revision: int): list<Item> {
            const items = [];
            for (let i = 0; i < narrowRows.count && revision >= 0; ++i) {
                const item = narrowRows.objectAt(i) as Item;
                if (item && item !== _private.leaving)
                    items.push(item);
            }
            return items;
        }
    }

    // Narrow.
    TouchGroupLabel {
        objectName: "settingsSectionLabel"
        width: block.width
        visible: !block.wide && block.showHeader
        text: block.title
    }
    // The touch rows, made and let go one by one as the keyed list tells, which the group stacks.
    Instantiator {
        id: narrowRows

        model: !block.wide && !block.isData ? block.rows : null
        onObjectAdded: ++_private.revision
        onObjectRemoved: (index, object) => {
            _private.leaving = object as Item;
            ++_private.revision;
            _private.leaving = null;
            (object as Item).parent = null;
        }

        TouchRow {
            id: touchRow

            required property var row

            objectName: "settingsRow_" + touchRow.row.key
            icon: touchRow.row.icon
            title: touchRow.row.title
            subtitle: touchRow.row.subtitle
            chevron: true
            destructive: touchRow.row.destructive
            onClicked: block.activated(touchRow.row)
        }
    }
    TouchGroup {
        objectName: "settingsGroup"
        width: block.width
        visible: !block.wide && !block.isData
        rows: _private.narrowRows(_private.revision)
    }

    // Wide.
    Row {
        x: 4
        height: 36
        visible: block.wide && block.showHeader
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: block.icon
            size: 16
            color: block.colors.textMuted
        }
        Text {
            objectName: "settingsSectionHeader"
            anchors.verticalCenter: parent.verticalCenter
            text: block.title.toUpperCase()
            textFormat: Text.PlainText
            color: block.colors.textMuted
            font.pointSize: TextSizes.points(12 * block.colors.textScale)
            font.weight: Font.DemiBold
            font.letterSpacing: 1.2
        }
    }
    Rectangle {
        objectName: "settingsCard"
        width: block.width
        visible: block.wide && !block.isData
        height: cardRows.implicitHeight
        radius: 16
        color: block.colors.background
        border.width: 1
        border.color: block.colors.hairline
        clip: true

        Column {
            id: cardRows

            x: 1
            width: parent.width - 2

            Repeater {
                model: block.wide && !block.isData ? block.rows : null

                Column {
                    id: wideEntry

                    required property var row
                    required property int index

                    width: cardRows.width

                    Rectangle {
                        visible: wideEntry.index > 0
                        x: 66
                        width: parent.width - 66
                        height: 1
                        color: block.colors.hairline
                    }
                    SettingsRowItem {
                        width: wideEntry.width
                        entry: wideEntry.row
                        onClicked: block.activated(wideEntry.row)
                    }
                }
            }
        }
    }

    // The data section, in both layouts.
    SettingsDataSection {
        objectName: "settingsDataSection"
        width: block.width
        visible: block.isData
        wide: block.wide
        query: block.model.query
        shownRows: block.model.dataRows
    }
}

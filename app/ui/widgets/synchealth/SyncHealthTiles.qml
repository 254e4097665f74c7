import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The warnings of the last sync run: one dense line per raised flag, with the sync-problem icon and
// the text in the error colour; nothing at all (an empty box) when none is raised. The lines are not
// pressable: the next sync deals with what they report.
Item {
    id: tiles

    // The flags and the texts; a screen hands over the one that follows the sync engine.
    property SyncHealthTilesModel model: SyncHealthTilesModel {}

    implicitWidth: column.implicitWidth
    implicitHeight: tiles.model.lines.length > 0 ? column.implicitHeight : 0
    visible: tiles.model.lines.length > 0

    ColumnLayout {
        id: column

        width: tiles.width
        spacing: 4

        Repeater {
            model: tiles.model.lines

            RowLayout {
                id: line

                required property string modelData
                required property int index

                objectName: "syncHealthLine" + line.index
                Layout.fillWidth: true
                spacing: 8

                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "sync_problem"
                    size: 16
                    color: App.appearance.error
                }
                Label {
                    objectName: "syncHealthText"
                    Layout.fillWidth: true
                    text: line.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: App.appearance.typography.bodySmall
                    color: App.appearance.error
                }
            }
        }
    }
}

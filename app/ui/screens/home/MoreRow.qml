import QtQuick
import Brindlewick

// One row of the more screen, drawn from the model's entry for its action: the icon, the title, the
// subtitle, the count once known and above zero, and the chevron where it leads to a screen.
TouchRow {
    id: row

    required property MoreScreenModel model
    // The row's action id, the key of its entry in the model's rows.
    required property string action

    readonly property var entry: row.model.rows[row.action] ?? ({})
    readonly property bool shown: row.entry.shown === true
    readonly property int count: row.entry.count ?? 0

    objectName: "moreRow_" + row.action
    icon: row.entry.icon ?? ""
    title: row.entry.title ?? ""
    subtitle: row.entry.subtitle ?? ""
    chevron: row.entry.chevron === true
    trailing: row.count > 0 ? countLabel : null

    RowCount {
        id: countLabel

        objectName: "moreRowCount_" + row.action
        visible: row.count > 0
        count: row.count
    }
}

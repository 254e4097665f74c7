import QtQuick
import QtQuick.Layouts

// The rows of the settings screen's data section, in the narrow list and in the wide pane alike.
ColumnLayout {
    id: root

    // Whether the section is drawn as the wide layout's pane card rather than a group of the narrow list.
    property bool wide: false
    // The settings screen's search text: the rows that do not match it are left out.
    property string query: ""
    // The rows the settings screen's search leaves listed, in order, by id: "export", "import",
    // "restoreDefaults" and "deleteData".
    property var shownRows: ["export", "import", "restoreDefaults", "deleteData"]
}

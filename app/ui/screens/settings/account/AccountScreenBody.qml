import QtQuick
import QtQuick.Layouts

// The account screen's content without its page: the route's page shows it, and the wide settings
// screen's pane shows it as its account view.
ColumnLayout {
    id: root
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The selected day hour by hour: an hour line per hour (a tap plans a meal at that hour), the day's
// meal blocks under the hour they start in. While the day loads a progress indicator shows, when it
// cannot be read the error. With reveal, a new day scrolls its first meal to a quarter of the height
// once, also when the day's meals were read before the timeline was made.
Item {
    id: timeline

    required property PlannerState state
    property bool showsShoppingButton: false
    property bool reveal: false

    readonly property Appearance colors: App.appearance
    readonly property ListView list: hours

    QtObject {
        id: _private

        // The day whose first meal was revealed already, by its heading.
        property string revealedDay: ""

        function revealFirstMeal() {
            // A list not laid out yet has no place to scroll to: its first height asks again.
            if (!timeline.reveal || hours.height <= 0 || timeline.state.timeline.revealKey.length === 0 || _private.revealedDay === timeline.state.header.dayHeading)
                return;
            const index = timeline.state.timeline.indexOf(timeline.state.timeline.revealKey);
            if (index < 0)
                return;
            _private.revealedDay = timeline.state.header.dayHeading;
            hours.positionViewAtIndex(index, ListView.Beginning);
            hours.contentY = Math.max(hours.originY, hours.contentY - hours.height / 4);
        }
    }

    // A day another screen read already has its rows before this timeline is made, and tells no change.
    // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
    Component.onCompleted: Qt.callLater(_private.revealFirstMeal) // qmllint disable type

    Connections {
        target: timeline.state

        function onDayChanged() {
            hours.positionViewAtBeginning();
        }
    }
    // Qt 6.4's qmllint does not see that the timeline's model, whose base is a template, is a QObject.
    Connections {
        target: timeline.state.timeline // qmllint disable type

        function onChanged() {
            // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
            Qt.callLater(_private.revealFirstMeal); // qmllint disable type
        }
    }

    BusyIndicator {
        objectName: "dayLoading"
        anchors.centerIn: parent
        running: visible
        visible: timeline.state.timeline.status === "loading" && hours.count === 0
    }
    Text {
        objectName: "dayError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: timeline.state.timeline.status === "error"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: timeline.state.timeline.error
        textFormat: Text.PlainText
        color: timeline.colors.error
    }

    ListView {
        id: hours

        objectName: "timeline"
        anchors.fill: parent
        visible: timeline.state.timeline.status !== "error"
        clip: true
        model: timeline.state.timeline
        boundsBehavior: Flickable.StopAtBounds
        // The shopping button is the first row rather than the list's header: Qt 6.4 cannot create the
        // header of a ListView in a bound file ("Component is not ready").
        bottomMargin: 88
        // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
        onHeightChanged: Qt.callLater(_private.revealFirstMeal) // qmllint disable type

        add: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 180
            }
        }
        displaced: Transition {
            NumberAnimation {
                properties: "y"
                duration: 180
            }
        }

        delegate: Item {
            id: entry

            required property plannerTimelineRow row
            required property int index

            width: hours.width
            height: entry.row.kind === "hour" ? 44 : entry.row.kind === "meal" ? 84 : timeline.showsShoppingButton ? 56 : 0

            PlannerDayShoppingButton {
                objectName: "addDayToShoppingList"
                x: 12
                y: 8
                width: parent.width - 24
                visible: entry.row.kind === "shopping" && timeline.showsShoppingButton
                onClicked: timeline.state.actions.addDayToShoppingList()
            }

            // The hour line: its wall-clock label, a thin line and an add icon.
            Item {
                objectName: "hourRow_" + entry.row.hour
                anchors.fill: parent
                visible: entry.row.kind === "hour"

                Text {
                    id: hourLabel

                    objectName: "hourLabel"
                    x: 12
                    width: 60
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.row.kind === "hour" ? entry.row.label : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: timeline.colors.textSecondary
                    font.pointSize: TextSizes.points((timeline.Responsive.useExpandedSidebar ? 11 : 12) * timeline.colors.textScale)
                }
                Rectangle {
                    x: 80
                    width: parent.width - 80 - 44
                    height: 1
                    anchors.verticalCenter: parent.verticalCenter
                    color: timeline.colors.hairline
                }
                AppIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    name: "add"
                    size: 18
                    color: timeline.colors.textMuted
                }
                TapHandler {
                    enabled: entry.row.kind === "hour"
                    onTapped: timeline.state.addMealOnSelectedDay(entry.row.hour)
                }
            }

            // Only meal rows carry a meal's fields.
            Repeater {
                model: entry.row.kind === "meal" ? 1 : 0

                PlannerMealBlock {
                    x: 80
                    y: 4
                    width: entry.width - 80 - 12
                    height: 76
                    row: entry.row
                    state: timeline.state
                }
            }
        }
    }
}

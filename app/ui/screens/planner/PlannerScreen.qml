// No `pragma ComponentBehavior: Bound` here: the sheets' bodies and the published selection bar are
// made by the sheet host and the shell in contexts of their own, and read this screen's objects
// through this file's context.

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The meal-plan calendar of "/planner": the header (or the selection header while meals are
// selected) over the view the window's width and the chosen mode give: the month, the day timeline,
// the week grid from 900, the week rail beside the timeline from 600, the week strip over the day's
// heading and timeline below. A tap on an empty place of a day opens the add-meal sheet, a tap on a
// meal the edit-meal sheet; both are also told through the two signals.
Page {
    id: screen

    objectName: "plannerScreen"

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The planner's application-wide services; tests give their own.
    property PlannerServices services: App.planner

    readonly property PlannerState state: plannerState
    readonly property Appearance colors: App.appearance
    readonly property string layoutName: plannerState.layout
    // The sheet or dialog on show, else null.
    readonly property QtObject openSheet: _private.sheet

    // The add-meal sheet for the day, with a time of day or null; the edit-meal sheet for a meal.
    signal addMealRequested(date day, var time)
    signal editMealRequested(string mealPlanId, date day)

    background: Rectangle {
        color: screen.colors.background
    }

    PlannerState {
        id: plannerState

        services: screen.services
        windowWidth: screen.Responsive.width
        accent: screen.colors.primary

        onAddMealRequested: (day, time) => {
            screen.addMealRequested(day, time);
            _private.openAddMeal(day, time);
        }
        onEditMealRequested: (mealPlanId, day) => {
            screen.editMealRequested(mealPlanId, day);
            _private.openEditMeal(mealPlanId, day);
        }
        // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
        onSelectionChanged: Qt.callLater(_private.syncSelectionBar) // qmllint disable type
    }
    Connections {
        target: plannerState.actions

        function onMoveToDateRequested() {
            _private.openMovePicker();
        }
        function onChangeMealTypeRequested() {
            _private.chooseMealType();
        }
    }

    QtObject {
        id: _private

        property QtObject sheet: null
        property string removingId: ""
        // What the add-meal and edit-meal sheets are opened for.
        property date sheetDay
        property var sheetTime: null
        property string editingId: ""
        property bool publishedBar: false

        // The shell shows one bar at a time: publish ours while selecting, withdraw it after.
        function syncSelectionBar() {
            const step = plannerState.selectionBarStep(App.shell.selectionBar !== null);
            if (step > 0) {
                App.shell.selectionBar = selectionBarComponent;
                _private.publishedBar = true;
            } else if (step < 0 && _private.publishedBar) {
                App.shell.selectionBar = null;
                _private.publishedBar = false;
            }
        }

        function show(body: Component, options: var, onResult: var) {
            const sheet = screen.Responsive.showAdaptiveSheet(body, options);
            if (sheet === null)
                return;
            _private.sheet = sheet;
            // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
            sheet.finished.connect(result => { // qmllint disable type
                // A sheet still open when the screen went finishes after the screen's objects.
                if (!_private)
                    return;
                _private.sheet = null;
                onResult(result);
            });
        }

        // The full calendar: a dialog of at most 400 by 500 from 900 pixels, else a bottom sheet.
        function openCalendar() {
            _private.show(calendarSheetBody, {
                desktopMaxWidth: 400,
                desktopMaxHeight: 500
            }, () => {});
        }

        // Both with the adaptive sheet's default sizes.
        function openAddMeal(day: date, time: var) {
            if (_private.sheet)
                return;
            _private.sheetDay = day;
            _private.sheetTime = time;
            _private.show(addMealSheetBody, {}, () => {});
        }

        function openEditMeal(mealPlanId: string, day: date) {
            if (_private.sheet)
                return;
            _private.editingId = mealPlanId;
            _private.sheetDay = day;
            _private.show(editMealSheetBody, {}, result => {
                // The header's tap: the recipe, with the servings the sheet shows.
                if (result && typeof result === "object" && typeof result.route === "string" && result.route.length > 0)
                    App.router.push(result.route);
            });
        }

        function openMore() {
            _private.show(moreSheetBody, {
                desktopMaxWidth: 360,
                desktopMaxHeight: 300
            }, result => {
                if (result === "shopping")
                    plannerState.actions.addWeekToShoppingList();
                else if (result === "clear")
                    clearWeekDialog.open();
            });
        }

        function chooseMealType() {
            _private.show(mealTypeSheetBody, {
                isScrollControlled: false
            }, result => {
                // Dismissed, the sheet gives undefined and the selection stays.
                if (typeof result === "string")
                    plannerState.actions.changeSelectedMealType(result);
            });
        }

        function openMovePicker() {
            movePicker.open();
        }

        function askToRemove(mealPlanId: string, name: string) {
            _private.removingId = mealPlanId;
            removeDialog.question = plannerState.removeMealQuestion(name);
            removeDialog.open();
        }

        function goBack() {
            if (App.router.canPop)
                App.router.pop();
            else
                App.router.go(App.router.homeLocation);
        }
    }

    Connections {
        target: App.shell

        function onSelectionEndRequested() {
            plannerState.clearSelection();
        }
    }

    Component.onDestruction: {
        // The open sheet's body reads this screen's state, so it does not outlive the screen.
        if (_private.sheet)
            _private.sheet.close(); // qmllint disable type
        if (_private.publishedBar && App.shell.selectionBar === selectionBarComponent)
            App.shell.selectionBar = null;
    }

    header: Item {
        implicitHeight: 56

        PlannerHeader {
            anchors.fill: parent
            visible: !plannerState.selecting
            state: plannerState
            showsBack: !plannerState.showsSwitcher && App.router.canPop
            onTitleTapped: _private.openCalendar()
            onMoreTapped: _private.openMore()
            onBackTapped: _private.goBack()
        }
        RowLayout {
            objectName: "selectionHeader"
            anchors.fill: parent
            anchors.leftMargin: 8
            visible: plannerState.selecting
            spacing: 8

            ToolbarIconButton {
                objectName: "endSelection"
                icon: "close"
                tooltip: L10n.actionCancel
                boxSize: 40
                iconSize: 22
                onClicked: plannerState.clearSelection()
            }
            Text {
                objectName: "selectionTitle"
                Layout.fillWidth: true
                text: plannerState.selectionTitle
                textFormat: Text.PlainText
                color: screen.colors.text
                font: screen.colors.typography.titleLarge
            }
        }
    }

    // The content, one layout at a time.
    Item {
        id: body

        anchors.fill: parent
        anchors.margins: plannerState.layout === "strip" ? 8 : 16
        anchors.topMargin: 8

        // Month and day views and the week grid: one card at most 1500 wide, centred.
        PlannerCard {
            objectName: "wideCard"
            visible: plannerState.layout === "month" || plannerState.layout === "day" || plannerState.layout === "grid"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(1500, parent.width)
            height: parent.height

            PlannerMonthView {
                anchors.fill: parent
                visible: plannerState.layout === "month"
                state: plannerState
            }
            PlannerTimeline {
                anchors.fill: parent
                visible: plannerState.layout === "day"
                state: plannerState
                showsShoppingButton: true
                reveal: false
            }
            PlannerWeekGrid {
                anchors.fill: parent
                visible: plannerState.layout === "grid"
                state: plannerState
                onRemoveRequested: (mealPlanId, name) => _private.askToRemove(mealPlanId, name)
            }
        }

        // From 600 to 899: the week rail beside the day's timeline.
        RowLayout {
            objectName: "railLayout"
            anchors.fill: parent
            visible: plannerState.layout === "rail"
            spacing: 16

            PlannerCard {
                Layout.preferredWidth: 248
                Layout.fillHeight: true

                PlannerWeekRail {
                    anchors.fill: parent
                    state: plannerState
                }
            }
            PlannerCard {
                Layout.fillWidth: true
                Layout.fillHeight: true

                PlannerTimeline {
                    anchors.fill: parent
                    visible: plannerState.layout === "rail"
                    state: plannerState
                    showsShoppingButton: true
                    reveal: true
                }
            }
        }

        // Below 600: the week strip (a fast swipe changes the week), the day's heading, its timeline.
        ColumnLayout {
            objectName: "stripLayout"
            anchors.fill: parent
            visible: plannerState.layout === "strip"
            spacing: 8

            PlannerCard {
                Layout.fillWidth: true
                Layout.preferredHeight: strip.implicitHeight

                PlannerWeekStrip {
                    id: strip

                    objectName: "weekStrip"
                    anchors.fill: parent
                    state: plannerState
                }
                DragHandler {
                    id: weekSwipe

                    target: null
                    yAxis.enabled: false
                    onActiveChanged: {
                        if (weekSwipe.active)
                            return;
                        const velocity = weekSwipe.centroid.velocity.x;
                        if (velocity < -300)
                            plannerState.goToNextWeek();
                        else if (velocity > 300)
                            plannerState.goToPreviousWeek();
                    }
                }
            }
            RowLayout {
                objectName: "dayHeading"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 4

                Column {
                    Layout.fillWidth: true

                    Text {
                        visible: text.length > 0
                        text: plannerState.header.todayLabel
                        textFormat: Text.PlainText
                        color: screen.colors.primary
                        font.bold: true
                        font.pointSize: TextSizes.points(10 * screen.colors.textScale)
                    }
                    Text {
                        width: parent.width
                        text: plannerState.header.dayHeading
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: screen.colors.text
                        font: screen.colors.typography.titleMedium
                    }
                }
                Button {
                    id: groceries

                    objectName: "groceries"
                    visible: plannerState.timeline.hasRecipe
                    flat: true
                    text: L10n.groceriesButton
                    onClicked: plannerState.actions.addDayToShoppingList()

                    contentItem: Row {
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "shopping_cart"
                            size: 18
                            color: screen.colors.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: groceries.text
                            textFormat: Text.PlainText
                            color: screen.colors.primary
                            font.bold: true
                        }
                    }
                }
            }
            PlannerCard {
                Layout.fillWidth: true
                Layout.fillHeight: true

                PlannerTimeline {
                    anchors.fill: parent
                    visible: plannerState.layout === "strip"
                    state: plannerState
                    showsShoppingButton: false
                    reveal: true
                }
            }
        }
    }

    AccentFab {
        objectName: "addMeal"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        visible: plannerState.showsAddButton
        icon: "add"
        label: L10n.addMeal
        extended: true
        onClicked: plannerState.addMealOnSelectedDay(-1)
    }

    // The move's date picker: 1 January of last year to 1 January three years on.
    DatePicker {
        id: movePicker

        // Where it starts and the months it shows.
        readonly property plannerDayPicker days: plannerState.movePicker

        objectName: "movePicker"
        parent: Overlay.overlay
        // Takes the keys while open, so Esc dismisses it.
        focus: true
        anchors.centerIn: parent
        year: movePicker.days.year
        month: movePicker.days.month
        day: movePicker.days.day
        firstMonth: movePicker.days.firstMonth
        lastMonth: movePicker.days.lastMonth
        allows: (year, month, day) => plannerState.moveAllows(year, month, day)
        onPicked: (year, month, day) => plannerState.pickMoveDay(year, month, day)
    }

    Dialog {
        id: clearWeekDialog

        objectName: "clearWeekDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.clearThisWeek
        width: Math.min(420, (parent ? parent.width : 420) - 32)

        DialogMessage {
            text: plannerState.header.clearWeekWarning
            color: screen.colors.textSecondary
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelClear"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: clearWeekDialog.reject()
            }
            Button {
                id: clearButton

                objectName: "confirmClear"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.actionClear
                onClicked: {
                    clearWeekDialog.accept();
                    plannerState.actions.clearWeek();
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: screen.colors.error
                }
                contentItem: Text {
                    text: clearButton.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: screen.colors.onError
                    font.bold: true
                }
            }
        }
    }

    Dialog {
        id: removeDialog

        property string question

        objectName: "removeMealDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.removeMeal
        width: Math.min(420, (parent ? parent.width : 420) - 32)

        DialogMessage {
            text: removeDialog.question
            color: screen.colors.textSecondary
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelRemove"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: removeDialog.reject()
            }
            Button {
                id: removeButton

                objectName: "confirmRemove"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.actionRemove
                onClicked: {
                    removeDialog.accept();
                    plannerState.actions.removeMeal(_private.removingId);
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: screen.colors.error
                }
                contentItem: Text {
                    text: removeButton.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: screen.colors.onError
                    font.bold: true
                }
            }
        }
    }

    Component {
        id: calendarSheetBody

        PlannerCalendarSheet {
            state: plannerState // qmllint disable unqualified
        }
    }

    Component {
        id: addMealSheetBody

        AddMealSheet {
            services: screen.services // qmllint disable unqualified
            day: _private.sheetDay // qmllint disable unqualified
            initialTime: _private.sheetTime // qmllint disable unqualified
        }
    }

    Component {
        id: editMealSheetBody

        EditMealSheet {
            services: screen.services // qmllint disable unqualified
            mealPlanId: _private.editingId // qmllint disable unqualified
            day: _private.sheetDay // qmllint disable unqualified
        }
    }

    Component {
        id: moreSheetBody

        Column {
            id: moreBody

            objectName: "moreOptionsSheet"
            topPadding: 8
            bottomPadding: 8
            width: parent ? parent.width : 320

            Repeater {
                model: [
                    {
                        value: "shopping",
                        icon: "add_shopping_cart",
                        label: L10n.addWeekToShoppingList,
                        destructive: false
                    },
                    {
                        value: "clear",
                        icon: "delete_sweep",
                        label: L10n.clearThisWeek,
                        destructive: true
                    }
                ]

                ItemDelegate {
                    id: option

                    required property var modelData

                    objectName: "moreOption_" + option.modelData.value
                    width: moreBody.width // qmllint disable unqualified
                    onClicked: moreBody.Sheet.close(option.modelData.value) // qmllint disable unqualified

                    contentItem: Row {
                        spacing: 16
                        leftPadding: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: option.modelData.icon
                            size: 22
                            color: option.modelData.destructive ? screen.colors.error : screen.colors.text // qmllint disable unqualified
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter

                            Text {
                                text: option.modelData.label
                                textFormat: Text.PlainText
                                color: option.modelData.destructive ? screen.colors.error : screen.colors.text // qmllint disable unqualified
                                font.pointSize: TextSizes.points(15 * screen.colors.textScale) // qmllint disable unqualified
                            }
                            Text {
                                text: plannerState.header.weekRange // qmllint disable unqualified
                                textFormat: Text.PlainText
                                color: screen.colors.textSecondary // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: mealTypeSheetBody

        Column {
            id: typeBody

            objectName: "mealTypeSheet"
            topPadding: 8
            bottomPadding: 8
            width: parent ? parent.width : 320

            Text {
                leftPadding: 16
                bottomPadding: 8
                text: L10n.plannerChangeMealType
                textFormat: Text.PlainText
                color: screen.colors.text // qmllint disable unqualified
                font.bold: true
                font.pointSize: TextSizes.points(16 * screen.colors.textScale) // qmllint disable unqualified
            }
            Repeater {
                model: MealTypeChoicesModel {
                    choices: plannerState.mealTypeChoices // qmllint disable unqualified
                }

                ItemDelegate {
                    id: choice

                    required property mealTypeChoice row

                    objectName: "mealType_" + choice.row.value
                    width: typeBody.width // qmllint disable unqualified
                    onClicked: typeBody.Sheet.close(choice.row.value) // qmllint disable unqualified

                    contentItem: Row {
                        spacing: 16
                        leftPadding: 8

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: choice.row.emoji
                            textFormat: Text.PlainText
                            font.pointSize: TextSizes.points(20)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: choice.row.label
                            textFormat: Text.PlainText
                            color: screen.colors.text // qmllint disable unqualified
                            font.pointSize: TextSizes.points(15 * screen.colors.textScale) // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }

    // The bar the shell shows while meals are selected; its actions read the selection when tapped.
    Component {
        id: selectionBarComponent

        SelectionActionBar {
            model: SelectionBarModel {
                id: barModel

                Component.onCompleted: barModel.describe(plannerState.actions.selectionActions, plannerState.actions.selectionTrailing, [], -1, false) // qmllint disable unqualified
                onActionTriggered: action => plannerState.actions.runSelectionAction(action) // qmllint disable unqualified
            }
        }
    }
}

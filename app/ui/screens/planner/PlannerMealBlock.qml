import QtQuick
import QtQuick.Layouts
import Brindlewick

// One meal on the day timeline, filled with its card colour: the meal type over the title and the
// time and servings line, the recipe's picture or the type's emoji on the right. A swipe from the end
// removes it (not while selecting); a tap opens it or, while selecting, toggles it; a long press
// selects it. The row is the planner state's timeline row.
Item {
    id: block

    required property plannerTimelineRow row
    required property PlannerState state
    readonly property plannerCard card: block.row.card

    readonly property Appearance colors: App.appearance
    readonly property bool selecting: block.row.selecting
    readonly property bool selected: block.row.selected
    readonly property bool wide: block.Responsive.useExpandedSidebar

    objectName: "mealBlock_" + block.card.id
    implicitHeight: 76

    // The swipe's offset; the block follows the pointer leftwards only.
    property real offset: 0

    Rectangle {
        objectName: "swipeBackground"
        anchors.fill: parent
        radius: 12
        color: block.colors.error
        visible: block.offset < 0

        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            name: "delete"
            size: 22
            color: block.colors.onError
        }
    }

    Rectangle {
        id: face

        x: block.offset
        width: parent.width
        height: parent.height
        radius: 12
        color: block.card.color
        border.width: block.selected ? 2 : 0
        border.color: "white"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 8
            spacing: 10

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: block.row.typeLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    opacity: 0.85
                    font.pointSize: TextSizes.points(10 * block.colors.textScale)
                    font.bold: true
                    font.letterSpacing: 0.6
                }
                Text {
                    objectName: "mealTitle"
                    Layout.fillWidth: true
                    text: block.card.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: "white"
                    font.pointSize: TextSizes.points((block.wide ? 14 : 15) * block.colors.textScale)
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: block.row.meta
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    opacity: 0.9
                    font.pointSize: TextSizes.points(11 * block.colors.textScale)
                }
            }
            Item {
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                Layout.alignment: Qt.AlignVCenter

                RecipeImage {
                    anchors.fill: parent
                    visible: block.card.hasRecipe
                    reference: block.card.imagePath
                    recipeId: block.card.recipeId
                    title: block.card.recipeTitle
                    courseId: block.card.courseId
                    categoryId: block.card.categoryId
                }
                Rectangle {
                    anchors.fill: parent
                    visible: !block.card.hasRecipe
                    radius: 10
                    color: Qt.rgba(1, 1, 1, 0.25)

                    Text {
                        anchors.centerIn: parent
                        text: block.card.emoji
                        textFormat: Text.PlainText
                        font.pointSize: TextSizes.points(22)
                    }
                }
            }
        }

        // The check mark of selection mode, or the open button of a recipe outside it.
        Rectangle {
            objectName: "selectionMark"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 6
            width: 22
            height: 22
            radius: 11
            visible: block.selecting
            color: block.selected ? "white" : "transparent"
            border.width: 2
            border.color: "white"

            AppIcon {
                anchors.centerIn: parent
                visible: block.selected
                name: "check"
                size: 16
                color: block.card.color
            }
        }
        Rectangle {
            objectName: "openRecipe"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 6
            width: 24
            height: 24
            radius: 12
            visible: !block.selecting && block.card.hasRecipe
            color: Qt.rgba(0, 0, 0, 0.35)

            AppIcon {
                anchors.centerIn: parent
                name: "open_in_new"
                size: 14
                color: "white"
            }
        }
    }

    // The block's own taps; the recipe strip on the right has its own.
    TapHandler {
        id: blockTap

        // A press that became a long press is no tap when it ends.
        property bool held: false

        objectName: "blockTap"
        onPressedChanged: {
            if (blockTap.pressed)
                blockTap.held = false;
        }
        onTapped: {
            if (!blockTap.held)
                block.state.tapMeal(block.card.id);
        }
        onLongPressed: {
            blockTap.held = true;
            App.haptics.selectionClick();
            block.state.pressMeal(block.card.id);
        }
    }
    Item {
        objectName: "recipeStrip"
        anchors.right: parent.right
        width: 70
        height: parent.height
        visible: block.card.hasRecipe

        TapHandler {
            id: stripTap

            property bool held: false

            onPressedChanged: {
                if (stripTap.pressed)
                    stripTap.held = false;
            }
            onTapped: {
                if (stripTap.held)
                    return;
                if (block.selecting)
                    block.state.tapMeal(block.card.id);
                else
                    App.router.push(block.card.location);
            }
            onLongPressed: {
                stripTap.held = true;
                App.haptics.selectionClick();
                block.state.pressMeal(block.card.id);
            }
        }
    }
    DragHandler {
        id: swipe

        objectName: "swipe"
        enabled: !block.selecting
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onTranslationChanged: block.offset = Math.min(0, swipe.translation.x)
        onActiveChanged: {
            if (swipe.active)
                return;
            if (block.offset < -block.width * 0.4) {
                block.offset = -block.width;
                block.state.actions.removeMealWithUndo(block.card.id);
            } else {
                block.offset = 0;
            }
        }
    }
    // A removal that failed leaves the meal in place: it slides back.
    Connections {
        target: block.state.actions

        function onActionFinished() {
            if (!swipe.active)
                block.offset = 0;
        }
    }

    Behavior on offset {
        enabled: !swipe.active

        NumberAnimation {
            duration: 150
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The bulk nutrition sheet: the title "Calculate nutrition" over the cookbook's name (or "All your
// cookbooks"), the body of the model's state (loading, the choice of the scope, the run with its
// progress, the report, or the failure), a hairline, and the state's buttons at the right. It loads
// the recipes once it is on screen. Everything it shows and does is the model's.
Item {
    id: sheet

    required property BulkNutritionSheetModel model

    readonly property Appearance colors: App.appearance
    readonly property int body: sheet.model ? sheet.model.body : BulkNutritionSheetModel.Loading

    objectName: "bulkNutritionSheet"
    implicitWidth: 520
    implicitHeight: sheet.Sheet.availableHeight > 0 ? Math.min(column.implicitHeight, sheet.Sheet.availableHeight) : column.implicitHeight
    Material.accent: sheet.colors.primary

    Component.onCompleted: {
        if (sheet.model)
            sheet.model.start();
    }

    Connections {
        target: sheet.model

        function onCloseRequested() {
            sheet.Sheet.close();
        }
    }

    // A line of the choice or the report: an icon and a text.
    component InfoLine: RowLayout {
        id: line

        required property string icon
        required property string text
        property color iconColor: sheet.colors.textSecondary
        property font font: sheet.colors.typography.bodyMedium

        Layout.fillWidth: true
        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignTop
            name: line.icon
            size: 20
            color: line.iconColor
        }
        Label {
            Layout.fillWidth: true
            text: line.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: line.font
            color: sheet.colors.text
        }
    }

    // One scope to choose: its title with the count, the hint below, a radio mark and a border in the
    // accent colour when chosen.
    component ScopeOption: AbstractButton {
        id: option

        required property int scope
        required property string title
        required property string hint

        Layout.fillWidth: true
        checkable: true
        checked: sheet.model !== null && sheet.model.scope === option.scope
        ButtonGroup.group: scopes
        padding: 14
        Accessible.role: Accessible.RadioButton
        Accessible.name: option.title
        Accessible.description: option.hint
        Accessible.checkable: true
        Accessible.checked: option.checked
        onClicked: sheet.model.scope = option.scope

        background: Rectangle {
            radius: 12
            color: option.checked ? sheet.colors.selectedFill : (option.hovered ? sheet.colors.hoverFill : "transparent")
            border.width: option.checked ? 2 : 1
            border.color: option.checked ? sheet.colors.primary : sheet.colors.hairline
        }
        contentItem: RowLayout {
            spacing: 12

            AppIcon {
                Layout.alignment: Qt.AlignTop
                name: option.checked ? "radio_button_checked" : "radio_button_unchecked"
                size: 22
                color: option.checked ? sheet.colors.primary : sheet.colors.textSecondary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "scopeTitle"
                    Layout.fillWidth: true
                    text: option.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: sheet.colors.typography.titleSmall
                    color: sheet.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: option.hint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: sheet.colors.typography.bodySmall
                    color: sheet.colors.textSecondary
                }
            }
        }
    }

    // A group of the report, collapsed until its header is tapped, with one row per recipe.
    component RecipeGroup: ColumnLayout {
        id: group

        required property string icon
        required property string title
        required property BulkNutritionRecipeRows rows
        property bool expanded: false

        Layout.fillWidth: true
        spacing: 0
        visible: group.rows !== null && group.rows.count > 0

        ItemDelegate {
            objectName: "groupHeader"
            Layout.fillWidth: true
            leftPadding: 0
            rightPadding: 0
            Accessible.name: group.title
            onClicked: group.expanded = !group.expanded

            contentItem: RowLayout {
                spacing: 12

                AppIcon {
                    name: group.icon
                    size: 20
                    color: sheet.colors.textSecondary
                }
                Label {
                    Layout.fillWidth: true
                    text: group.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: sheet.colors.typography.bodyMedium
                    color: sheet.colors.text
                }
                AppIcon {
                    name: group.expanded ? "expand_less" : "expand_more"
                    size: 22
                    color: sheet.colors.textSecondary
                }
            }
        }
        Repeater {
            // Made only when shown: a report of a large library may list many recipes.
            model: group.expanded ? group.rows : null

            ItemDelegate {
                id: row

                required property string recipeId
                required property string title
                required property string subtitle

                objectName: "reportRow_" + row.recipeId
                Layout.fillWidth: true
                leftPadding: 32
                rightPadding: 0
                // Without a way to open a recipe the rows do nothing.
                enabled: sheet.model.canOpenRecipes
                Accessible.name: row.title
                onClicked: sheet.model.openRecipe(row.recipeId)

                contentItem: RowLayout {
                    spacing: 8

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            Layout.fillWidth: true
                            text: row.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: sheet.colors.typography.bodyMedium
                            color: sheet.colors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: sheet.colors.typography.bodySmall
                            color: sheet.colors.textSecondary
                        }
                    }
                    AppIcon {
                        objectName: "rowChevron"
                        visible: sheet.model.canOpenRecipes
                        name: "chevron_right"
                        size: 22
                        color: sheet.colors.textSecondary
                    }
                }
            }
        }
    }

    // A button of the action area: a text, an optional icon, filled (highlighted), outlined or plain.
    component SheetButton: Button {
        id: button

        property string iconName: ""
        property bool outlined: false
        readonly property color contentColor: !button.enabled ? sheet.colors.textMuted : button.highlighted ? sheet.colors.onPrimary : sheet.colors.primary

        flat: !button.highlighted

        contentItem: RowLayout {
            spacing: 6

            AppIcon {
                visible: button.iconName !== ""
                name: button.iconName
                size: 18
                color: button.contentColor
            }
            Label {
                text: button.text
                textFormat: Text.PlainText
                font: sheet.colors.typography.labelLarge
                color: button.contentColor
            }
        }

        Rectangle {
            visible: button.outlined
            anchors.fill: parent
            anchors.topMargin: button.topInset
            anchors.bottomMargin: button.bottomInset
            radius: height / 2
            color: "transparent"
            border.width: 1
            border.color: button.enabled ? sheet.colors.border : sheet.colors.hairline
        }
    }

    ButtonGroup {
        id: scopes
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 4
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
            spacing: 2

            Label {
                objectName: "sheetTitle"
                Layout.fillWidth: true
                text: L10n.bulkNutritionAction
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: sheet.colors.typography.titleLarge
                color: sheet.colors.text
            }
            Label {
                objectName: "sheetSubtitle"
                Layout.fillWidth: true
                text: sheet.model ? sheet.model.subtitle : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: sheet.colors.typography.bodyMedium
                color: sheet.colors.textSecondary
            }
        }
        Flickable {
            id: scroller

            objectName: "sheetScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: content.implicitHeight
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: content

                x: 20
                width: scroller.width - 40
                spacing: 12

                BusyIndicator {
                    objectName: "loadingBody"
                    Layout.alignment: Qt.AlignHCenter
                    visible: sheet.body === BulkNutritionSheetModel.Loading
                    running: visible
                }
                InfoLine {
                    objectName: "failureBody"
                    visible: sheet.body === BulkNutritionSheetModel.Failure
                    icon: "error"
                    iconColor: sheet.colors.error
                    text: L10n.nutritionCalculationFailed
                }
                InfoLine {
                    objectName: "noRecipesBody"
                    visible: sheet.body === BulkNutritionSheetModel.Choice && !sheet.model.hasRecipes
                    icon: "menu_book"
                    text: L10n.bulkNutritionNoRecipes
                }
                ColumnLayout {
                    objectName: "choiceBody"
                    Layout.fillWidth: true
                    visible: sheet.body === BulkNutritionSheetModel.Choice && sheet.model.hasRecipes
                    spacing: 12

                    InfoLine {
                        objectName: "missingLine"
                        icon: "remove_circle_outline"
                        text: sheet.model ? sheet.model.missingText : ""
                    }
                    InfoLine {
                        objectName: "existingLine"
                        icon: "check_circle_outline"
                        text: sheet.model ? sheet.model.existingText : ""
                    }
                    InfoLine {
                        objectName: "enteredLine"
                        visible: text !== ""
                        icon: "edit_note"
                        text: sheet.model ? sheet.model.enteredText : ""
                    }
                    ScopeOption {
                        objectName: "scopeMissingOnly"
                        Layout.topMargin: 4
                        scope: BulkNutritionSheetModel.MissingOnly
                        title: sheet.model ? sheet.model.onlyMissingOption : ""
                        hint: L10n.bulkNutritionOnlyMissingHint
                    }
                    ScopeOption {
                        objectName: "scopeAll"
                        scope: BulkNutritionSheetModel.All
                        title: sheet.model ? sheet.model.allOption : ""
                        hint: L10n.bulkNutritionAllHint
                    }
                }
                ColumnLayout {
                    objectName: "runningBody"
                    Layout.fillWidth: true
                    visible: sheet.body === BulkNutritionSheetModel.Running
                    spacing: 8

                    ProgressBar {
                        objectName: "runProgress"
                        Layout.fillWidth: true
                        indeterminate: sheet.model !== null && sheet.model.progressIndeterminate
                        value: sheet.model ? sheet.model.progressFraction : 0
                    }
                    Label {
                        objectName: "progressText"
                        Layout.fillWidth: true
                        text: sheet.model ? sheet.model.progressText : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: sheet.colors.typography.bodyMedium
                        color: sheet.colors.text
                    }
                    Label {
                        objectName: "progressTitle"
                        Layout.fillWidth: true
                        text: sheet.model ? sheet.model.progressTitle : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: sheet.colors.typography.bodySmall
                        color: sheet.colors.textSecondary
                    }
                }
                ColumnLayout {
                    objectName: "resultBody"
                    Layout.fillWidth: true
                    visible: sheet.body === BulkNutritionSheetModel.Result
                    spacing: 12

                    Label {
                        objectName: "resultHeading"
                        Layout.fillWidth: true
                        text: sheet.model ? sheet.model.resultHeading : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: sheet.colors.typography.titleMedium
                        color: sheet.colors.text
                    }
                    InfoLine {
                        objectName: "calculatedLine"
                        icon: "check_circle"
                        iconColor: sheet.colors.primary
                        text: sheet.model ? sheet.model.calculatedText : ""
                    }
                    InfoLine {
                        objectName: "externalLine"
                        Layout.leftMargin: 32
                        visible: text !== ""
                        icon: "subdirectory_arrow_right"
                        text: sheet.model ? sheet.model.externalText : ""
                        font: sheet.colors.typography.bodySmall
                    }
                    InfoLine {
                        objectName: "skippedLine"
                        icon: "skip_next"
                        text: sheet.model ? sheet.model.skippedText : ""
                    }
                    RecipeGroup {
                        objectName: "lowMatchGroup"
                        icon: "warning"
                        title: sheet.model ? sheet.model.lowMatchTitle : ""
                        rows: sheet.model ? sheet.model.lowMatchRows : null
                    }
                    RecipeGroup {
                        objectName: "notCalculatedGroup"
                        icon: "block"
                        title: sheet.model ? sheet.model.notCalculatedTitle : ""
                        rows: sheet.model ? sheet.model.notCalculatedRows : null
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: sheet.colors.hairline
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 4
            Layout.bottomMargin: 8
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            SheetButton {
                objectName: "cancelButton"
                visible: sheet.body === BulkNutritionSheetModel.Loading || sheet.body === BulkNutritionSheetModel.Choice
                text: L10n.actionCancel
                onClicked: sheet.Sheet.close()
            }
            SheetButton {
                objectName: "calculateButton"
                visible: sheet.body === BulkNutritionSheetModel.Choice
                enabled: sheet.model !== null && sheet.model.canCalculate
                highlighted: true
                iconName: "calculate"
                text: L10n.nutritionCalculate
                onClicked: sheet.model.calculate()
            }
            SheetButton {
                objectName: "stopButton"
                visible: sheet.body === BulkNutritionSheetModel.Running
                enabled: sheet.model !== null && sheet.model.canStop
                outlined: true
                iconName: "stop"
                text: L10n.bulkNutritionStop
                onClicked: sheet.model.stop()
            }
            SheetButton {
                objectName: "closeButton"
                visible: sheet.body === BulkNutritionSheetModel.Failure
                highlighted: true
                text: L10n.windowClose
                onClicked: sheet.Sheet.close()
            }
            SheetButton {
                objectName: "doneButton"
                visible: sheet.body === BulkNutritionSheetModel.Result
                highlighted: true
                text: L10n.actionDone
                onClicked: sheet.Sheet.close()
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A recipe's nutrition in its card: per serving or for the whole recipe, as a macro donut with its
// legend or as bars against the daily values, then the facts of the enabled nutrients. Without
// nutrition, an empty state that can start the calculation. It only reads; the mode is its one state.
NutritionPanel {
    id: widget

    // The recipe's stored nutrition JSON; empty for none.
    property string nutritionJson
    property string servings
    property real scale: 1
    property string chartStyle: "donut"
    property string palette: "classic"
    property var enabledNutrients: []
    property bool showSettingsLink: false
    // Whether the calculation can be started from here (calculateRequested is heard).
    property bool canCalculate: false

    readonly property NutritionWidgetModel model: model

    signal calculateRequested
    signal settingsRequested

    objectName: "nutritionWidget"

    NutritionWidgetModel {
        id: model

        nutritionJson: widget.nutritionJson
        servings: widget.servings
        scale: widget.scale
        chartStyle: widget.chartStyle
        palette: widget.palette
        enabledNutrients: widget.enabledNutrients
        catalogue: App.catalogue
        primaryColor: widget.colors.primary
        errorColor: widget.colors.error
        donutSize: 116
    }

    tappable: model.empty && widget.canCalculate
    onTapped: widget.calculateRequested()

    // The empty state.
    Column {
        objectName: "nutritionEmptyState"
        visible: model.empty
        width: parent.width
        topPadding: 8
        bottomPadding: 8
        spacing: 10

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 52
            height: 52
            radius: 26
            color: Qt.rgba(widget.colors.primary.r, widget.colors.primary.g, widget.colors.primary.b, 0.12)

            AppIcon {
                anchors.centerIn: parent
                name: "local_fire_department"
                size: 26
                color: widget.colors.primary
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.nutritionEmpty
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.Bold
            color: widget.colors.text
        }
        Text {
            objectName: "nutritionEmptyHint"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: widget.canCalculate ? L10n.nutritionTapToCalculate : L10n.nutritionCalculateFromEdit
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: widget.colors.textMuted
        }
        Button {
            id: calculate

            objectName: "nutritionCalculateButton"
            visible: widget.canCalculate
            anchors.horizontalCenter: parent.horizontalCenter
            leftPadding: 18
            rightPadding: 20
            text: L10n.nutritionCalculate
            onClicked: widget.calculateRequested()
            background: Rectangle {
                implicitHeight: 40
                radius: 20
                color: widget.colors.scheme.secondaryContainer
                opacity: calculate.pressed ? 0.85 : 1
            }
            contentItem: Row {
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "calculate"
                    size: 18
                    color: widget.colors.scheme.onSecondaryContainer
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: calculate.text
                    textFormat: Text.PlainText
                    font: widget.colors.typography.labelLarge
                    color: widget.colors.scheme.onSecondaryContainer
                }
            }
        }
    }

    // The values.
    Column {
        objectName: "nutritionValues"
        visible: !model.empty
        width: parent.width

        Flow {
            objectName: "nutritionHeader"
            width: parent.width
            spacing: 12

            ServingToggle {
                objectName: "servingToggle"
                visible: model.showsToggle
                perServing: model.perServing
                perServingLabel: L10n.nutritionPerServingLabel
                totalLabel: L10n.nutritionTotalLabel
                onChosen: perServing => model.perServing = perServing
            }
            Row {
                visible: model.showsToggle && model.servingsLabel.length > 0
                height: 34
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "people"
                    size: 18
                    color: widget.colors.textMuted
                }
                Text {
                    objectName: "nutritionServingsLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.servingsLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: widget.colors.textMuted
                }
            }
            Text {
                objectName: "nutritionTotalTitle"
                visible: !model.showsToggle
                text: L10n.nutritionTotalLabel
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Bold
                color: widget.colors.text
            }
        }

        Item {
            width: 1
            height: 16
        }

        // The donut view.
        Column {
            objectName: "donutView"
            visible: model.donut
            width: parent.width

            // The donut with its legend beside it, or under it when the card is too narrow for the
            // legend's names and figures beside the donut.
            Item {
                id: donutRow

                readonly property bool legendBeside: donutRow.width >= model.donutSize + 20 + legend.implicitWidth

                objectName: "donutRow"
                width: parent.width
                height: donutRow.legendBeside ? Math.max(model.donutSize, legend.height) : model.donutSize + 12 + legend.height

                Item {
                    x: donutRow.legendBeside ? 0 : (donutRow.width - width) / 2
                    y: donutRow.legendBeside ? (donutRow.height - height) / 2 : 0
                    width: model.donutSize
                    height: model.donutSize

                    NutritionArcs {
                        objectName: "donut"
                        anchors.fill: parent
                        chart: model.donutChart
                        trackColor: Qt.rgba(widget.colors.text.r, widget.colors.text.g, widget.colors.text.b, 0.07)
                    }
                    Column {
                        anchors.centerIn: parent

                        Text {
                            objectName: "donutCalories"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: model.caloriesText
                            textFormat: Text.PlainText
                            font.pixelSize: 26
                            font.weight: Font.Bold
                            color: widget.colors.text
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "kcal"
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: widget.colors.textMuted
                        }
                    }
                }
                ColumnLayout {
                    id: legend

                    objectName: "donutLegend"
                    x: donutRow.legendBeside ? model.donutSize + 20 : (donutRow.width - width) / 2
                    y: donutRow.legendBeside ? (donutRow.height - height) / 2 : model.donutSize + 12
                    width: Math.min(320, donutRow.legendBeside ? donutRow.width - model.donutSize - 20 : donutRow.width)
                    spacing: 0

                    Repeater {
                        model: model.legend

                        ColumnLayout {
                            id: legendRow

                            required property var modelData
                            required property int index

                            Layout.fillWidth: true
                            spacing: 0

                            Rectangle {
                                visible: legendRow.index > 0
                                Layout.fillWidth: true
                                implicitHeight: 1
                                color: Qt.rgba(widget.colors.text.r, widget.colors.text.g, widget.colors.text.b, 0.09)
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 34
                                spacing: 8

                                Rectangle {
                                    objectName: "legendDot"
                                    implicitWidth: 10
                                    implicitHeight: 10
                                    radius: 5
                                    color: legendRow.modelData.color
                                }
                                Text {
                                    objectName: "legendName"
                                    Layout.fillWidth: true
                                    text: legendRow.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 14
                                    color: widget.colors.text
                                }
                                Text {
                                    objectName: "legendAmount"
                                    text: legendRow.modelData.amount
                                    textFormat: Text.PlainText
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                    color: widget.colors.text
                                }
                                Text {
                                    objectName: "legendShare"
                                    Layout.preferredWidth: 44
                                    horizontalAlignment: Text.AlignRight
                                    text: legendRow.modelData.share
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    color: widget.colors.textMuted
                                }
                            }
                        }
                    }
                }
            }

            Item {
                visible: model.mainRows.length + model.moreRows.length > 0
                width: 1
                height: 12
            }
            Rectangle {
                visible: model.mainRows.length + model.moreRows.length > 0
                width: parent.width
                height: 1
                color: widget.colors.hairline
            }
            NutritionFactsTable {
                objectName: "donutFacts"
                visible: model.mainRows.length + model.moreRows.length > 0
                width: parent.width
                mainRows: model.donut ? model.mainRows : []
                moreRows: model.donut ? model.moreRows : []
                moreLabel: model.moreLabel
                showDailyValue: true
                showBars: false
            }
        }

        // The bar view.
        Column {
            objectName: "barView"
            visible: !model.donut
            width: parent.width

            Item {
                visible: model.hasCalories
                width: parent.width
                height: caloriesFigure.height

                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.caloriesLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: widget.colors.text
                }
                Row {
                    id: caloriesFigure

                    anchors.right: parent.right
                    spacing: 4

                    Text {
                        id: barCalories

                        objectName: "barCalories"
                        text: model.caloriesText
                        textFormat: Text.PlainText
                        font.pixelSize: 28
                        font.weight: Font.Bold
                        color: model.caloriesColor
                    }
                    Text {
                        anchors.baseline: barCalories.baseline
                        text: "kcal"
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: widget.colors.textMuted
                    }
                }
            }
            Text {
                objectName: "kcalLine"
                visible: model.hasCalories && model.kcalLine.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: model.kcalLine
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: widget.colors.textMuted
            }
            Item {
                visible: model.hasCalories
                width: 1
                height: 8
            }
            Rectangle {
                visible: model.hasCalories
                width: parent.width
                height: 1
                color: widget.colors.hairline
            }
            NutritionFactsTable {
                objectName: "barFacts"
                width: parent.width
                mainRows: model.donut ? [] : model.mainRows
                moreRows: model.donut ? [] : model.moreRows
                moreLabel: model.moreLabel
                showDailyValue: true
                showBars: true
            }
        }

        Item {
            visible: !widget.showSettingsLink
            width: 1
            height: 8
        }
        Item {
            visible: widget.showSettingsLink
            width: parent.width
            height: settingsLink.height + 8

            ToolButton {
                id: settingsLink

                objectName: "nutritionSettingsLink"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                text: L10n.nutritionSettingsLink
                onClicked: widget.settingsRequested()
                contentItem: Row {
                    spacing: 6

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "tune"
                        size: 16
                        color: widget.colors.primary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: settingsLink.text
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: widget.colors.primary
                    }
                }
            }
        }
    }
}

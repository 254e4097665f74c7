pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The nutrition display settings of "/settings/nutrition": the bulk calculation over the whole
// library, a preview of the nutrition panel, the chart style, the palette and the nutrients the panel
// lists, on one list at most 760 wide. Every choice goes straight to the settings, and the preview
// and the controls show what they then hold.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The shell whose settings it shows and changes.
    property ShellState shell: App.shell
    property AppRouter router: App.router
    // A way out: the settings pane the page lies in, or a page below it on the router.
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)
    // What opens the bulk calculation over the whole library (its showForLibrary()); tests give a fake,
    // and without one the row is hidden.
    property var bulkNutrition: App.bulkNutrition

    readonly property NutritionSettingsModel settings: settingsModel
    readonly property Appearance colors: App.appearance

    function openBulkCalculation() {
        screen.bulkNutrition.showForLibrary();
    }

    objectName: "nutritionSettingsScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    NutritionSettingsModel {
        id: settingsModel

        shell: screen.shell
        catalogue: App.catalogue
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose ? 4 : 20
            anchors.rightMargin: 16
            spacing: 4

            HeaderBackButton {
                objectName: "nutritionSettingsBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: L10n.nutritionDisplay
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
        }
    }

    // A title in the primary colour across the width, with a control at its end when given.
    component SectionTitle: RowLayout {
        id: sectionTitle

        required property string title

        Layout.fillWidth: true
        Layout.topMargin: 24
        Layout.bottomMargin: 10
        spacing: 8

        Text {
            objectName: "sectionTitle"
            Layout.fillWidth: true
            text: sectionTitle.title
            textFormat: Text.PlainText
            // Beside a long button on a narrow window, a second line rather than a cut title.
            wrapMode: Text.Wrap
            color: screen.colors.primary
            font.family: screen.colors.typography.titleSmall.family
            font.pixelSize: screen.colors.typography.titleSmall.pixelSize
            font.weight: Font.Bold
        }
    }

    // One palette choice: the palette's carbohydrate, fat and protein colours and its name, raised
    // when it is the current one.
    component PaletteSwatch: AbstractButton {
        id: swatch

        required property var modelData
        readonly property bool selected: swatch.modelData.value === settingsModel.palette

        objectName: "paletteSwatch_" + swatch.modelData.value
        hoverEnabled: true
        leftPadding: 14
        rightPadding: 16
        topPadding: 10
        bottomPadding: 10
        Accessible.role: Accessible.RadioButton
        Accessible.name: swatch.modelData.name
        Accessible.checked: swatch.selected
        onClicked: settingsModel.choosePalette(swatch.modelData.value)

        background: Rectangle {
            radius: 12
            color: swatch.selected ? Qt.rgba(screen.colors.primary.r, screen.colors.primary.g, screen.colors.primary.b, 0.1) : (swatch.hovered ? screen.colors.hoverFill : "transparent")
            border.width: swatch.selected ? 2 : 1
            border.color: swatch.selected ? screen.colors.primary : screen.colors.hairline
        }
        contentItem: Row {
            spacing: 10

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Repeater {
                    model: swatch.modelData.dots

                    Rectangle {
                        required property color modelData

                        objectName: "paletteDot"
                        width: 12
                        height: 12
                        radius: 6
                        color: modelData
                    }
                }
            }
            Text {
                objectName: "paletteName"
                anchors.verticalCenter: parent.verticalCenter
                text: swatch.modelData.name
                textFormat: Text.PlainText
                color: screen.colors.text
                font.pixelSize: 14
                font.weight: swatch.selected ? Font.Bold : Font.Normal
            }
        }
    }

    // One nutrient's switch; secondary nutrients sit further in and lighter. Calories are always on:
    // their switch cannot change, and the row says so.
    component NutrientRow: Item {
        id: nutrientRow

        required property var modelData
        required property int index
        readonly property bool shown: nutrientRow.modelData.alwaysOn || settingsModel.enabledNutrients.indexOf(nutrientRow.modelData.key) >= 0
        readonly property real inset: nutrientRow.modelData.secondary ? 36 : 16

        objectName: "nutrientRow_" + nutrientRow.modelData.key
        width: parent ? parent.width : 0
        implicitHeight: Math.max(48, texts.implicitHeight + 16)

        Rectangle {
            objectName: "nutrientDivider"
            visible: nutrientRow.index > 0
            x: nutrientRow.inset
            width: nutrientRow.width - nutrientRow.inset
            height: 1
            color: screen.colors.hairline
        }
        ColumnLayout {
            id: texts

            x: nutrientRow.inset
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, toggle.x - 8 - nutrientRow.inset)
            spacing: 0

            Text {
                objectName: "nutrientLabel"
                Layout.fillWidth: true
                text: nutrientRow.modelData.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: nutrientRow.modelData.alwaysOn ? screen.colors.textMuted : (nutrientRow.modelData.secondary ? screen.colors.textSecondary : screen.colors.text)
                font.pixelSize: 14
                font.weight: nutrientRow.modelData.secondary ? Font.Light : Font.Normal
            }
            Text {
                objectName: "nutrientAlwaysVisible"
                Layout.fillWidth: true
                visible: nutrientRow.modelData.alwaysOn
                text: L10n.alwaysVisible
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.textMuted
                font.pixelSize: 12
            }
        }
        Switch {
            id: toggle

            objectName: "nutrientSwitch"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            enabled: !nutrientRow.modelData.alwaysOn
            checked: nutrientRow.shown
            Accessible.name: nutrientRow.modelData.label
            onToggled: {
                settingsModel.toggleNutrient(nutrientRow.modelData.key);
                // The switch shows what the settings hold, not where the click left it.
                toggle.checked = Qt.binding(() => nutrientRow.shown);
            }
        }
    }

    ConstrainScrollable {
        id: cap

        anchors.fill: parent
        maxWidth: 760
        minSidePadding: 16
        topPadding: 8
        bottomPadding: 40

        Flickable {
            id: list

            objectName: "nutritionSettingsList"
            anchors.fill: parent
            contentWidth: list.width
            contentHeight: content.implicitHeight + cap.insets.top + cap.insets.bottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: content

                x: cap.insets.left
                y: cap.insets.top
                width: Math.max(0, list.width - cap.insets.left - cap.insets.right)
                spacing: 0

                TouchGroup {
                    Layout.fillWidth: true
                    leftInset: 0
                    rightInset: 0
                    visible: screen.bulkNutrition !== null
                    rows: [
                        TouchRow {
                            objectName: "bulkNutritionLibraryRow"
                            icon: "calculate"
                            iconColor: screen.colors.primary
                            title: L10n.bulkNutritionLibraryTitle
                            subtitle: L10n.bulkNutritionLibrarySubtitle
                            chevron: true
                            onClicked: screen.openBulkCalculation()
                        }
                    ]
                }

                SectionTitle {
                    Layout.topMargin: screen.bulkNutrition ? 24 : 8
                    title: L10n.nutritionPreview
                }
                NutritionWidget {
                    id: preview

                    property real shownHeight: 0

                    objectName: "nutritionPreview"
                    Layout.fillWidth: true
                    // A switch turned further down grows or shrinks the preview: once the preview's top
                    // is scrolled away, the list follows, so that the switch stays under the pointer.
                    onHeightChanged: {
                        const grown = preview.height - preview.shownHeight;
                        preview.shownHeight = preview.height;
                        if (list.contentY > content.y + preview.y)
                            list.contentY = Math.max(0, list.contentY + grown);
                    }
                    nutritionJson: settingsModel.previewNutrition
                    servings: "4"
                    scale: 1
                    chartStyle: settingsModel.chartStyle
                    palette: settingsModel.palette
                    enabledNutrients: settingsModel.enabledNutrients
                    showSettingsLink: false
                }

                SectionTitle {
                    title: L10n.nutritionChartStyle
                }
                TouchSegmented {
                    objectName: "chartStyleSelector"
                    Layout.fillWidth: true
                    expand: true
                    selectedValue: settingsModel.chartStyle
                    segments: [
                        TouchSegment {
                            value: "donut"
                            label: L10n.chartDonut
                            icon: settingsModel.chartStyle === "donut" ? "check" : "pie_chart"
                        },
                        TouchSegment {
                            value: "bars"
                            label: L10n.chartBars
                            icon: settingsModel.chartStyle === "bars" ? "check" : "bar_chart"
                        }
                    ]
                    onActivated: value => settingsModel.chooseChartStyle(value)
                }

                SectionTitle {
                    title: L10n.nutritionPaletteTitle
                }
                Flow {
                    objectName: "paletteSwatches"
                    Layout.fillWidth: true
                    spacing: 10

                    Repeater {
                        model: settingsModel.palettes

                        PaletteSwatch {}
                    }
                }

                SectionTitle {
                    title: L10n.nutritionVisibleNutrients

                    ToolButton {
                        id: reset

                        objectName: "resetNutrientsButton"
                        text: L10n.nutritionResetDefaults
                        onClicked: settingsModel.resetNutrients()
                        contentItem: Row {
                            spacing: 6

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "restart_alt"
                                size: 18
                                color: screen.colors.primary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: reset.text
                                textFormat: Text.PlainText
                                font.pixelSize: 14
                                font.weight: Font.Medium
                                color: screen.colors.primary
                            }
                        }
                    }
                }
                Text {
                    objectName: "caloriesNote"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 4
                    text: L10n.nutritionCaloriesAlwaysShow
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: screen.colors.textMuted
                    font.pixelSize: 12
                }

                Repeater {
                    model: settingsModel.groups

                    ColumnLayout {
                        id: group

                        required property var modelData

                        objectName: "nutrientGroup"
                        Layout.fillWidth: true
                        spacing: 0

                        GroupLabel {
                            Layout.fillWidth: true
                            topInset: 16
                            bottomInset: 8
                            leftInset: 4
                            text: group.modelData.title
                        }
                        Rectangle {
                            objectName: "nutrientCard"
                            Layout.fillWidth: true
                            implicitHeight: rows.implicitHeight
                            radius: 12
                            color: screen.colors.background
                            border.width: 1
                            border.color: screen.colors.hairline

                            Column {
                                id: rows

                                width: parent.width

                                Repeater {
                                    model: group.modelData.rows

                                    NutrientRow {}
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The pickers' bodies are components that the adaptive sheet makes, which Qt 6.4 cannot bind to this
// file's context (a bound sheet component breaks), so their reads of the pickers' ids are unqualified.
// qmllint disable unqualified

// The value rows' pickers, each shown adaptively (a bottom sheet on a narrow window, a dialog on a
// wide one): the colour theme in a sheet dragged between 40 % and 90 % of the height, the theme mode,
// the language in a sheet dragged between 30 % and 85 %, the text size with its live sample and
// slider, the week's first day, the measurement system and the household size. Every choice is written
// at once; the theme, mode, language, week and measurement pickers close on a choice. The custom theme
// closes the theme picker and opens its editor on the given stack.
Item {
    id: pickers

    required property SettingsScreenModel model
    // Where the custom theme's editor opens: the stack that shows the settings list or its pane.
    property StackView editorStack: null
    readonly property AppearanceModel appearance: appearanceModel
    readonly property ThemeEditorOpener editorOpener: opener
    readonly property Appearance colors: App.appearance
    // The picker on show, else null.
    property QtObject openSheet: null

    // Opens the picker of a value row by its id.
    function open(rowId: string) {
        const bodies = {
            "theme": themeBody,
            "themeMode": themeModeBody,
            "language": languageBody,
            "textSize": textSizeBody,
            "weekStart": weekStartBody,
            "measurements": measurementBody,
            "householdSize": householdBody
        };
        const body = bodies[rowId];
        if (!body)
            return;
        const sheet = pickers.Responsive.showAdaptiveSheet(body, {});
        if (sheet === null)
            return;
        pickers.openSheet = sheet;
        sheet.finished.connect(() => { // qmllint disable type
            // A sheet still open when the screen went finishes after the screen's objects.
            if (!pickers)
                return;
            if (pickers.openSheet === sheet)
                pickers.openSheet = null;
        });
    }

    AppearanceModel {
        id: appearanceModel

        services: pickers.model.services
    }

    ThemeEditorOpener {
        id: opener
    }

    // A picker's bold title with the sheet's handle above it where the picker has one.
    component PickerTitle: Column {
        id: pickerTitle

        required property string text
        property bool handle: false

        width: parent ? parent.width : 0

        SheetHandle {
            width: parent.width
            visible: pickerTitle.handle
            topGap: 8
        }
        Text {
            objectName: "pickerTitle"
            width: parent.width
            leftPadding: 20
            rightPadding: 20
            topPadding: pickerTitle.handle ? 4 : 20
            bottomPadding: 12
            text: pickerTitle.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: pickers.colors.text
            font.pointSize: TextSizes.points(18 * pickers.colors.textScale)
            font.weight: Font.Bold
        }
    }

    // One choice of a list picker: a large emoji or nothing, the title, an optional subtitle and the
    // check mark on the stored choice.
    component ChoiceRow: ItemDelegate {
        id: choice

        required property string title
        property string subtitle: ""
        property string emoji: ""
        required property bool marked

        leftPadding: 20
        rightPadding: 16
        topPadding: 10
        bottomPadding: 10
        Accessible.role: Accessible.RadioButton
        Accessible.name: choice.title
        Accessible.checked: choice.marked

        contentItem: RowLayout {
            spacing: 14

            Text {
                visible: choice.emoji.length > 0
                text: choice.emoji
                textFormat: Text.PlainText
                font.pointSize: TextSizes.points(22)
            }
            Column {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "choiceTitle"
                    width: parent.width
                    text: choice.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: pickers.colors.text
                    font.pointSize: TextSizes.points(15 * pickers.colors.textScale)
                    font.weight: Font.Medium
                }
                Text {
                    width: parent.width
                    visible: choice.subtitle.length > 0
                    text: choice.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: pickers.colors.textMuted
                    font.pointSize: TextSizes.points(13 * pickers.colors.textScale)
                }
            }
            AppIcon {
                objectName: "choiceCheck"
                visible: choice.marked
                name: "check"
                size: 22
                color: pickers.colors.primary
            }
        }
    }

    Component {
        id: themeBody

        ThemePickerSheet {
            model: pickers.appearance
            onCustomChosen: pickers.editorOpener.open(pickers.editorStack)
        }
    }

    Component {
        id: themeModeBody

        Column {
            id: modeSheet

            objectName: "themeModePicker"
            width: parent ? parent.width : 400
            bottomPadding: 12

            PickerTitle {
                text: L10n.settingsThemeMode
            }
            Repeater {
                model: pickers.appearance.modes

                ItemDelegate {
                    id: mode

                    required property var modelData

                    objectName: "themeModeChoice_" + mode.modelData.mode
                    width: modeSheet.width
                    leftPadding: 20
                    rightPadding: 16
                    topPadding: 12
                    bottomPadding: 12
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: mode.modelData.label
                    Accessible.checked: mode.modelData.selected
                    onClicked: {
                        // The choice redraws the rows: the sheet is closed first.
                        const chosen = mode.modelData.mode;
                        mode.Sheet.close();
                        pickers.appearance.setThemeMode(chosen);
                    }

                    contentItem: RowLayout {
                        spacing: 14

                        AppIcon {
                            name: mode.modelData.icon
                            size: 22
                            color: pickers.colors.primary
                        }
                        Text {
                            objectName: "choiceTitle"
                            Layout.fillWidth: true
                            text: mode.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: pickers.colors.text
                            font.pointSize: TextSizes.points(15 * pickers.colors.textScale)
                            font.weight: Font.Medium
                        }
                        AppIcon {
                            objectName: "choiceCheck"
                            visible: mode.modelData.selected
                            name: "check"
                            size: 22
                            color: pickers.colors.primary
                        }
                    }
                }
            }
        }
    }

    Component {
        id: languageBody

        Item {
            id: languageSheet

            objectName: "languagePicker"
            implicitWidth: 440
            implicitHeight: draggable.implicitHeight

            AdaptiveDraggableSheet {
                id: draggable

                anchors.fill: parent
                initialSize: 0.6
                minSize: 0.3
                maxSize: 0.85
                expand: false
                body: Component {
                    Flickable {
                        id: languages

                        objectName: "languageList"
                        implicitWidth: 440
                        implicitHeight: languageColumn.implicitHeight
                        contentWidth: languages.width
                        contentHeight: languageColumn.implicitHeight
                        clip: true

                        Column {
                            id: languageColumn

                            width: languages.width
                            bottomPadding: 8

                            PickerTitle {
                                width: languageColumn.width
                                text: L10n.settingsLanguage
                                handle: true
                            }
                            Repeater {
                                model: pickers.model.languages

                                ChoiceRow {
                                    id: language

                                    required property var modelData

                                    objectName: "language_" + language.modelData.code
                                    width: languageColumn.width
                                    emoji: language.modelData.flag
                                    title: language.modelData.nativeName
                                    subtitle: language.modelData.englishName
                                    marked: language.modelData.checked
                                    onClicked: {
                                        // The choice redraws the rows: the sheet is closed first.
                                        const chosen = language.modelData.code;
                                        language.Sheet.close();
                                        pickers.model.setLanguage(chosen);
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: textSizeBody

        Column {
            id: textSheet

            // The picker's own value, so the sample redraws at once.
            property real factor: pickers.model.textScale
            readonly property string percent: pickers.model.textScalePercent(textSheet.factor)

            objectName: "textSizePicker"
            width: parent ? parent.width : 440
            bottomPadding: 20

            PickerTitle {
                text: L10n.textSize
                handle: true
            }
            Text {
                width: parent.width
                leftPadding: 20
                rightPadding: 20
                bottomPadding: 14
                text: L10n.settingsTextSizeSubtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: pickers.colors.textMuted
                font.pointSize: TextSizes.points(14 * pickers.colors.textScale)
            }
            Rectangle {
                objectName: "textSizeSample"
                x: 20
                width: parent.width - 40
                height: sample.implicitHeight + 32
                radius: 12
                color: pickers.colors.surface
                border.width: 1
                border.color: pickers.colors.hairline

                Column {
                    id: sample

                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 4

                    Text {
                        text: L10n.importPreview
                        textFormat: Text.PlainText
                        color: pickers.colors.textMuted
                        font.pointSize: TextSizes.points(12 * textSheet.factor)
                    }
                    Text {
                        objectName: "textSizeSampleTitle"
                        width: parent.width
                        text: L10n.previewRecipeTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: pickers.colors.text
                        font.pointSize: TextSizes.points(16 * textSheet.factor)
                        font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width
                        text: L10n.previewRecipeIngredients
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: pickers.colors.text
                        font.pointSize: TextSizes.points(14 * textSheet.factor)
                    }
                }
            }
            RowLayout {
                x: 20
                width: parent.width - 40
                height: 56
                spacing: 8

                Text {
                    text: "A"
                    textFormat: Text.PlainText
                    color: pickers.colors.textMuted
                    font.pointSize: TextSizes.points(12)
                }
                Slider {
                    id: slider

                    objectName: "textSizeSlider"
                    Layout.fillWidth: true
                    from: pickers.model.textScaleFrom
                    to: pickers.model.textScaleTo
                    stepSize: pickers.model.textScaleStep
                    snapMode: Slider.SnapAlways
                    value: textSheet.factor
                    onMoved: {
                        // Rounded to the stop, so that 0.8 + 3 steps is 1.1 and not 1.1000000000000001.
                        const stop = Math.round(slider.value * 10) / 10;
                        textSheet.factor = stop;
                        pickers.model.setTextScale(stop);
                    }

                    ToolTip {
                        parent: slider.handle
                        visible: slider.pressed
                        text: textSheet.percent
                    }
                }
                Text {
                    text: "A"
                    textFormat: Text.PlainText
                    color: pickers.colors.textMuted
                    font.pointSize: TextSizes.points(20)
                }
            }
            Text {
                objectName: "textSizePercent"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: textSheet.percent
                textFormat: Text.PlainText
                color: pickers.colors.primary
                font.pointSize: TextSizes.points(15 * pickers.colors.textScale)
                font.weight: Font.DemiBold
            }
        }
    }

    Component {
        id: weekStartBody

        Column {
            id: weekSheet

            objectName: "weekStartPicker"
            width: parent ? parent.width : 400
            bottomPadding: 12

            PickerTitle {
                text: L10n.settingsWeekStartDay
            }
            Repeater {
                model: pickers.model.weekDays

                ChoiceRow {
                    id: day

                    required property var modelData

                    objectName: "weekDay_" + day.modelData.day
                    width: weekSheet.width
                    title: day.modelData.name
                    marked: day.modelData.checked
                    onClicked: {
                        // The choice redraws the rows: the sheet is closed first.
                        const chosen = day.modelData.day;
                        day.Sheet.close();
                        pickers.model.setWeekStartDay(chosen);
                    }
                }
            }
        }
    }

    Component {
        id: measurementBody

        Column {
            id: measurementSheet

            objectName: "measurementPicker"
            width: parent ? parent.width : 400
            bottomPadding: 12

            PickerTitle {
                text: L10n.settingsMeasurements
            }
            ChoiceRow {
                objectName: "measurement_us"
                width: measurementSheet.width
                emoji: "🇺🇸"
                title: L10n.settingsMeasurementsUS
                subtitle: L10n.usUnits
                marked: pickers.model.measurementSystem === "us"
                onClicked: {
                    pickers.model.setMeasurementSystem("us");
                    measurementSheet.Sheet.close();
                }
            }
            ChoiceRow {
                objectName: "measurement_metric"
                width: measurementSheet.width
                emoji: "🌍"
                title: L10n.settingsMeasurementsMetric
                subtitle: L10n.metricUnits
                marked: pickers.model.measurementSystem === "metric"
                onClicked: {
                    pickers.model.setMeasurementSystem("metric");
                    measurementSheet.Sheet.close();
                }
            }
        }
    }

    Component {
        id: householdBody

        Column {
            id: householdSheet

            // The picker's own value: a count, or null for none.
            property var servings: pickers.model.householdServings

            function change(count: var) {
                householdSheet.servings = count;
                pickers.model.setHouseholdServings(count);
            }

            objectName: "householdPicker"
            width: parent ? parent.width : 400
            bottomPadding: 16
            spacing: 12

            PickerTitle {
                text: L10n.settingsHouseholdServings
                handle: true
            }
            Text {
                width: parent.width
                leftPadding: 24
                rightPadding: 24
                horizontalAlignment: Text.AlignHCenter
                text: L10n.settingsHouseholdServingsHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: pickers.colors.textMuted
                font.pointSize: TextSizes.points(14 * pickers.colors.textScale)
            }
            PlannedServingsStepper {
                objectName: "householdStepper"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(320, parent.width - 40)
                planned: householdSheet.servings
                recipeServings: null
                onPicked: count => householdSheet.change(count)
            }
            Button {
                objectName: "householdUnset"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: householdSheet.servings !== null && householdSheet.servings !== undefined
                flat: true
                text: L10n.settingsHouseholdServingsUnset
                onClicked: householdSheet.change(null)
            }
        }
    }
}

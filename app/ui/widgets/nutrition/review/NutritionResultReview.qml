pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The automatic tab of the nutrition calculation sheet: a spinner while a calculation runs, the error
// of a failed one with Retry, else the review of the result: the match summary, the plausibility
// warnings, the facts card whose rows open the trace of their total, the breakdown whose rows report
// a tap to the sheet, a tip and the disclaimer. It fills the room it is given and scrolls itself.
Item {
    id: review

    required property NutritionReviewModel model

    // A breakdown row was tapped: its position in the result's rows.
    signal rowTapped(int row)
    // The error view's Retry.
    signal retryRequested()

    readonly property Appearance colors: App.appearance
    // The facts card's minerals and vitamins are folded until opened.
    property bool moreExpanded: false

    Binding {
        target: review.model
        property: "catalogue"
        value: App.catalogue
    }
    Binding {
        target: review.model
        property: "dark"
        value: review.colors.dark
    }
    Binding {
        target: review.model
        property: "primaryColor"
        value: review.colors.primary
    }
    Binding {
        target: review.model
        property: "secondaryColor"
        value: review.colors.scheme.secondary
    }
    Binding {
        target: review.model
        property: "tertiaryColor"
        value: review.colors.scheme.tertiary
    }

    component FactLine: Clickable {
        id: fact

        required property int index
        required property int nutrient
        required property string label
        required property string amount
        required property string percent
        required property bool indented
        required property bool divider
        required property bool emphasized
        required property bool partial

        objectName: "reviewFact"
        width: parent ? parent.width : 0
        height: factContent.height
        semanticLabel: fact.label + " " + fact.amount
        onClicked: review.model.openTrace(fact.nutrient)

        Column {
            id: factContent

            width: fact.width

            Rectangle {
                visible: fact.divider
                width: parent.width
                height: 1
                color: review.colors.hairline
            }
            Item {
                width: parent.width
                height: factRow.height + 2 * (fact.indented ? 5 : 9)

                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: review.colors.hoverFill
                    visible: fact.highlighted
                }
                Row {
                    id: factRow

                    x: fact.indented ? 16 : 0
                    y: fact.indented ? 5 : 9
                    width: parent.width - factRow.x
                    spacing: 8

                    Text {
                        objectName: "factLabel"
                        width: factRow.width - partialMark.width - factAmount.width - factPercent.width - chevron.width - (fact.partial ? 4 : 3) * factRow.spacing
                        anchors.baseline: factAmount.baseline
                        text: fact.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: fact.emphasized ? 17 : (fact.indented ? 13 : 14)
                        font.weight: fact.emphasized ? Font.Bold : (fact.indented ? Font.Normal : Font.Medium)
                        color: fact.indented ? review.colors.textSecondary : review.colors.text
                    }
                    Rectangle {
                        id: partialMark

                        objectName: "factPartial"
                        visible: fact.partial
                        anchors.verticalCenter: factAmount.verticalCenter
                        width: fact.partial ? partialText.implicitWidth + 12 : 0
                        height: partialText.implicitHeight + 4
                        radius: height / 2
                        color: Qt.rgba(review.model.warningColor.r, review.model.warningColor.g, review.model.warningColor.b, 0.15)

                        Text {
                            id: partialText

                            anchors.centerIn: parent
                            text: L10n.nutriReviewPartial
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: review.model.warningColor
                        }
                    }
                    Text {
                        id: factAmount

                        objectName: "factAmount"
                        text: fact.amount
                        textFormat: Text.PlainText
                        font.pixelSize: fact.emphasized ? 20 : (fact.indented ? 13 : 14)
                        font.weight: fact.emphasized ? Font.Bold : Font.Medium
                        color: fact.indented ? review.colors.textSecondary : review.colors.text
                    }
                    Text {
                        id: factPercent

                        objectName: "factPercent"
                        width: 44
                        anchors.baseline: factAmount.baseline
                        horizontalAlignment: Text.AlignRight
                        text: fact.percent
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: review.colors.textMuted
                    }
                    AppIcon {
                        id: chevron

                        anchors.verticalCenter: factAmount.verticalCenter
                        name: "chevron_right"
                        size: 16
                        color: review.colors.textMuted
                    }
                }
            }
        }
    }

    component BreakdownLine: Clickable {
        id: line

        required property int index
        required property int position
        required property string statusIcon
        required property color toneColor
        required property string title
        required property string subtitle
        required property string calories

        objectName: "breakdownRow"
        width: parent ? parent.width : 0
        height: 58
        semanticLabel: line.title
        onClicked: review.rowTapped(line.position)

        Rectangle {
            visible: line.index > 0
            width: parent.width
            height: 1
            color: review.colors.hairline
        }
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 1
            color: review.colors.hoverFill
            visible: line.highlighted
        }
        Row {
            x: 4
            width: parent.width - 8
            height: parent.height
            spacing: 12

            AppIcon {
                objectName: "breakdownIcon"
                anchors.verticalCenter: parent.verticalCenter
                name: ({
                        "pencil": "edit",
                        "cancel": "cancel",
                        "error": "error",
                        "check": "check_circle",
                        "question": "help"
                    })[line.statusIcon]
                size: 22
                color: line.toneColor
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 22 - calorieChip.width - 18 - 3 * parent.spacing

                Text {
                    objectName: "breakdownTitle"
                    width: parent.width
                    text: line.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: review.colors.text
                }
                Text {
                    objectName: "breakdownSubtitle"
                    visible: line.subtitle.length > 0
                    width: parent.width
                    text: line.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 12
                    color: line.toneColor
                }
            }
            Rectangle {
                id: calorieChip

                objectName: "breakdownCalories"
                anchors.verticalCenter: parent.verticalCenter
                visible: line.calories.length > 0
                width: line.calories.length > 0 ? calorieText.implicitWidth + 16 : 0
                height: 24
                radius: 12
                color: review.colors.scheme.surfaceContainerHigh

                Text {
                    id: calorieText

                    anchors.centerIn: parent
                    text: line.calories
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: review.colors.textSecondary
                }
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 18
                color: review.colors.textMuted
            }
        }
    }

    // Loading.
    Column {
        objectName: "reviewLoading"
        visible: review.model.view === "loading"
        anchors.centerIn: parent
        width: Math.min(review.width - 48, 360)
        spacing: 12

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.nutritionCalculating
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: review.colors.typography.titleMedium
            color: review.colors.text
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.nutritionMatchingIngredients
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: review.colors.typography.bodySmall
            color: review.colors.textMuted
        }
    }

    // A failed calculation.
    Column {
        objectName: "reviewError"
        visible: review.model.view === "error"
        anchors.centerIn: parent
        width: Math.min(review.width - 48, 400)
        spacing: 12

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 56
            color: review.colors.error
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.nutritionCalculationFailed
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: review.colors.typography.titleMedium
            color: review.colors.text
        }
        Text {
            objectName: "reviewErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: review.model.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 5
            elide: Text.ElideRight
            font: review.colors.typography.bodySmall
            color: review.colors.textMuted
        }
        Button {
            id: retry

            objectName: "reviewRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            leftPadding: 18
            rightPadding: 20
            text: L10n.actionRetry
            onClicked: review.retryRequested()
            background: Rectangle {
                implicitHeight: 40
                radius: 20
                color: review.colors.primary
                opacity: retry.pressed ? 0.85 : 1
            }
            contentItem: Row {
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "refresh"
                    size: 18
                    color: review.colors.onPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: retry.text
                    textFormat: Text.PlainText
                    font: review.colors.typography.labelLarge
                    color: review.colors.onPrimary
                }
            }
        }
    }

    // The review.
    Flickable {
        id: scroll

        objectName: "reviewScroll"
        visible: review.model.view === "review" && !review.model.trace.open
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content

            x: 16
            y: 16
            width: scroll.width - 32
            spacing: 16

            // The match summary.
            Row {
                width: parent.width
                spacing: 16

                Item {
                    width: 56
                    height: 56

                    NutritionArcs {
                        objectName: "matchRing"
                        anchors.fill: parent
                        trackColor: Qt.rgba(review.model.matchColor.r, review.model.matchColor.g, review.model.matchColor.b, 0.18)
                        chart: ({
                                "radius": 25,
                                "stroke": 6,
                                "arcs": review.model.matchFraction > 0 ? [
                                    {
                                        "start": -Math.PI / 2,
                                        "sweep": 2 * Math.PI * Math.min(1, review.model.matchFraction),
                                        "color": review.model.matchColor
                                    }
                                ] : []
                            })
                    }
                    Text {
                        objectName: "matchPercent"
                        anchors.centerIn: parent
                        text: review.model.matchPercentText
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        color: review.model.matchColor
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 56 - parent.spacing
                    spacing: 2

                    Text {
                        text: L10n.nutritionMatchRate
                        textFormat: Text.PlainText
                        font: review.colors.typography.titleSmall
                        color: review.colors.text
                    }
                    Text {
                        objectName: "matchedText"
                        width: parent.width
                        text: review.model.matchedText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: review.colors.typography.bodySmall
                        color: review.colors.textSecondary
                    }
                    Text {
                        objectName: "editedText"
                        visible: review.model.editedText.length > 0
                        width: parent.width
                        text: review.model.editedText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: review.colors.typography.bodySmall
                        color: review.colors.primary
                    }
                }
            }

            // The plausibility warnings.
            Rectangle {
                objectName: "reviewWarnings"
                visible: review.model.warnings.length > 0
                width: parent.width
                height: visible ? warningColumn.height + 24 : 0
                radius: 12
                color: Qt.rgba(review.model.warningColor.r, review.model.warningColor.g, review.model.warningColor.b, 0.10)
                border.width: 1
                border.color: Qt.rgba(review.model.warningColor.r, review.model.warningColor.g, review.model.warningColor.b, 0.35)

                Column {
                    id: warningColumn

                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 6

                    Row {
                        spacing: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "warning"
                            size: 18
                            color: review.model.warningColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.nutriSheetReviewTitle
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            font.weight: Font.Bold
                            color: review.model.warningColor
                        }
                    }
                    Repeater {
                        model: review.model.warnings

                        // The sign in the colour emoji font, which the text fonts would draw flat.
                        Item {
                            id: warning

                            required property string modelData
                            readonly property string text: warning.modelData
                            readonly property bool signed: warning.modelData.startsWith("\u26A0\uFE0F ")

                            objectName: "reviewWarning"
                            width: warningColumn.width
                            height: warningText.height

                            Text {
                                id: sign

                                visible: warning.signed
                                width: warning.signed ? implicitWidth + 4 : 0
                                text: warning.modelData.substring(0, 2)
                                textFormat: Text.PlainText
                                font.family: "Noto Color Emoji"
                                font.pixelSize: 13
                            }
                            Text {
                                id: warningText

                                x: sign.width
                                width: warning.width - sign.width
                                text: warning.signed ? warning.modelData.substring(3) : warning.modelData
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 13
                                color: review.model.warningColor
                            }
                        }
                    }
                    Text {
                        width: warningColumn.width
                        text: L10n.nutriSheetReviewHint
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        font.italic: true
                        color: review.colors.textSecondary
                    }
                }
            }

            // The facts card.
            Rectangle {
                objectName: "reviewFactsCard"
                width: parent.width
                height: factsColumn.height + 24
                radius: 16
                color: review.colors.surfaceHigh
                border.width: 1
                border.color: review.colors.border

                Column {
                    id: factsColumn

                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 4

                    NutritionSectionTitle {
                        width: parent.width
                        title: L10n.nutritionTotalRecipe
                        icon: "local_fire_department"
                        trailing: review.model.servingsChip.length > 0 ? servingsChip : null
                    }
                    Column {
                        width: parent.width

                        Repeater {
                            model: review.model.mainFacts

                            FactLine {}
                        }
                    }
                    Clickable {
                        id: moreHeader

                        objectName: "reviewMoreHeader"
                        visible: review.model.moreFacts.count > 0
                        width: parent.width
                        height: visible ? 40 : 0
                        semanticLabel: review.model.moreLabel
                        onClicked: review.moreExpanded = !review.moreExpanded

                        Rectangle {
                            visible: review.model.mainFacts.count > 0
                            width: parent.width
                            height: 1
                            color: review.colors.hairline
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: review.model.moreLabel
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: review.colors.textSecondary
                        }
                        AppIcon {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            name: review.moreExpanded ? "expand_less" : "expand_more"
                            size: 20
                            color: review.colors.textMuted
                        }
                    }
                    Column {
                        objectName: "reviewMoreFacts"
                        visible: review.moreExpanded && review.model.moreFacts.count > 0
                        width: parent.width

                        Repeater {
                            model: review.model.moreFacts

                            FactLine {}
                        }
                    }
                }
            }

            // The ingredient breakdown.
            Column {
                width: parent.width
                spacing: 8

                NutritionSectionTitle {
                    width: parent.width
                    title: L10n.nutritionIngredientBreakdown
                    icon: "list_alt"
                    trailing: howToFix
                }
                Column {
                    objectName: "reviewBreakdown"
                    width: parent.width

                    Repeater {
                        model: review.model.breakdown

                        BreakdownLine {}
                    }
                }
            }

            NutritionNote {
                objectName: "reviewTip"
                width: parent.width
                icon: "lightbulb"
                iconColor: review.colors.primary
                color: Qt.rgba(review.colors.primary.r, review.colors.primary.g, review.colors.primary.b, 0.08)
                text: L10n.nutriSheetTapIngredientHint
            }
            NutritionNote {
                objectName: "reviewDisclaimer"
                width: parent.width
                icon: "info"
                text: L10n.nutritionDisclaimer
            }
        }
    }

    // The title chip and the breakdown's button, placed by their section titles.
    Rectangle {
        id: servingsChip

        objectName: "reviewServingsChip"
        visible: review.model.servingsChip.length > 0
        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: 26
        radius: 13
        color: Qt.rgba(review.colors.primary.r, review.colors.primary.g, review.colors.primary.b, 0.12)

        Row {
            id: chipRow

            anchors.centerIn: parent
            spacing: 4

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "people"
                size: 14
                color: review.colors.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: review.model.servingsChip
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: review.colors.primary
            }
        }
    }
    ToolButton {
        id: howToFix

        objectName: "reviewHowToFix"
        text: L10n.nutritionHowToFix
        onClicked: accuracy.open()
        contentItem: Row {
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "info"
                size: 16
                color: review.colors.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: howToFix.text
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: review.colors.primary
            }
        }
    }

    NutritionTraceView {
        objectName: "reviewTrace"
        visible: review.model.view === "review" && review.model.trace.open
        anchors.fill: parent
        trace: review.model.trace
        warningColor: review.model.warningColor
        onCloseRequested: review.model.closeTrace()
    }

    NutritionAccuracyDialog {
        id: accuracy
    }
}

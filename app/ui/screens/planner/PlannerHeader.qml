import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The planner's header. From 600 one row: the title (a tap opens the full calendar) with the
// subtitle when the title area leaves it 380 pixels, the view switcher, previous, Today, next and
// more. Below 600: back, the month and year as the title, Today only while today lies outside the
// week shown, previous, next and more.
Item {
    id: header

    required property PlannerState state
    property bool showsBack: false

    readonly property Appearance colors: App.appearance
    readonly property bool wide: header.state.showsSwitcher

    signal titleTapped
    signal moreTapped
    signal backTapped

    implicitHeight: 56

    RowLayout {
        objectName: "wideHeader"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        visible: header.wide
        spacing: 8

        Item {
            id: titleArea

            objectName: "titleArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Row {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 6

                Text {
                    id: wideTitle

                    objectName: "plannerTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.state.header.title
                    textFormat: Text.PlainText
                    color: header.colors.text
                    font: header.colors.typography.headlineSmall
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_drop_down"
                    size: 22
                    color: header.colors.textSecondary
                }
                Text {
                    objectName: "plannerSubtitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, titleArea.width - wideTitle.width - 40)
                    visible: header.state.showsSubtitle(titleArea.width)
                    text: header.state.header.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: header.colors.textSecondary
                    font.pointSize: TextSizes.points(13 * header.colors.textScale)
                }
            }
            TapHandler {
                onTapped: header.titleTapped()
            }
        }
        TouchSegmented {
            objectName: "viewSwitcher"
            selectedValue: header.state.effectiveMode
            segments: [
                TouchSegment {
                    value: 0
                    label: L10n.plannerMonth
                    icon: "calendar_view_month"
                },
                TouchSegment {
                    value: 1
                    label: L10n.plannerWeek
                    icon: "view_week"
                },
                TouchSegment {
                    value: 2
                    label: L10n.plannerDay
                    icon: "view_day"
                }
            ]
            onActivated: value => header.state.setViewMode(value)
        }
        ToolbarIconButton {
            objectName: "previous"
            icon: "chevron_left"
            tooltip: header.state.header.previousTooltip
            boxSize: 36
            iconSize: 22
            onClicked: header.state.goPrevious()
        }
        Button {
            objectName: "today"
            flat: true
            text: L10n.actionToday
            onClicked: header.state.goToToday()
        }
        ToolbarIconButton {
            objectName: "next"
            icon: "chevron_right"
            tooltip: header.state.header.nextTooltip
            boxSize: 36
            iconSize: 22
            onClicked: header.state.goNext()
        }
        ToolbarIconButton {
            objectName: "more"
            icon: "more_horiz"
            tooltip: L10n.plannerMoreOptions
            boxSize: 36
            iconSize: 22
            onClicked: header.moreTapped()
        }
    }

    RowLayout {
        objectName: "narrowHeader"
        anchors.fill: parent
        anchors.leftMargin: header.showsBack ? 4 : 16
        anchors.rightMargin: 4
        visible: !header.wide
        spacing: 2

        ToolbarIconButton {
            objectName: "back"
            visible: header.showsBack
            icon: "arrow_back"
            tooltip: L10n.backButtonTooltip
            boxSize: 40
            iconSize: 22
            onClicked: header.backTapped()
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6

                Text {
                    objectName: "narrowTitle"
                    anchors.baseline: narrowYear.baseline
                    text: header.state.header.narrowMonth
                    textFormat: Text.PlainText
                    color: header.colors.text
                    font: header.colors.typography.headlineSmall
                }
                Text {
                    id: narrowYear

                    anchors.verticalCenter: parent.verticalCenter
                    text: header.state.header.narrowYear
                    textFormat: Text.PlainText
                    color: header.colors.textSecondary
                    font.pointSize: TextSizes.points(14 * header.colors.textScale)
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_drop_down"
                    size: 22
                    color: header.colors.textSecondary
                }
            }
            TapHandler {
                onTapped: header.titleTapped()
            }
        }
        Button {
            objectName: "narrowToday"
            visible: header.state.header.todayOutsideWeek
            flat: true
            text: L10n.actionToday
            onClicked: header.state.goToToday()
        }
        ToolbarIconButton {
            objectName: "narrowPrevious"
            icon: "chevron_left"
            tooltip: header.state.header.previousTooltip
            boxSize: 40
            iconSize: 22
            onClicked: header.state.goPrevious()
        }
        ToolbarIconButton {
            objectName: "narrowNext"
            icon: "chevron_right"
            tooltip: header.state.header.nextTooltip
            boxSize: 40
            iconSize: 22
            onClicked: header.state.goNext()
        }
        ToolbarIconButton {
            objectName: "narrowMore"
            icon: "more_horiz"
            tooltip: L10n.plannerMoreOptions
            boxSize: 40
            iconSize: 22
            onClicked: header.moreTapped()
        }
    }
}

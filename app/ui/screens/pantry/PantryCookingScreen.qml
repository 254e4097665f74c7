pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// "What can I make?" ("/pantry-cooking"): the recipes that use the pantry, best first, narrowed by the
// readiness chips and the course and cookbook menus. Beside the expanded sidebar: a page header with
// the subtitle, the body, a hairline and a 340 px side panel with the pantry's editors. Narrower: a
// title bar (with "My Pantry" once the pantry holds an item), the subtitle with "Edit pantry", the
// banner of items past their shelf life and the body. The pantry sheet edits the pantry in place.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The pantry's services; tests give their own.
    property PantryServices services: App.pantry
    property AppRouter router: App.router

    readonly property Appearance colors: App.appearance
    readonly property bool wide: screen.Responsive.useExpandedSidebar
    readonly property PantryCookingModel model: cooking
    readonly property PantrySheet pantrySheet: sheet

    objectName: "pantryCookingScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    PantryCookingModel {
        id: cooking

        services: screen.services
    }

    PantrySheet {
        id: sheet

        services: screen.services
    }

    function openRecipe(location: string) {
        screen.router.push(location);
    }

    header: ColumnLayout {
        spacing: 0

        PageHeader {
            id: wideHeader

            objectName: "pantryCookHeader"
            Layout.fillWidth: true
            visible: screen.wide
            title: L10n.pantryCookTitle
            subtitle: cooking.subtitle
            backButton: screen.router && screen.router.canPop ? wideBack : null
            actions: [
                ToolbarIconButton {
                    objectName: "pantryCookHowItWorks"
                    icon: "help_outline"
                    tooltip: L10n.pantryHowItWorks
                    onClicked: screen.router.push("/faq?howTo=pantry")
                }
            ]

            HeaderBackButton {
                id: wideBack

                visible: wideHeader.backButton !== null
                router: screen.router
            }
        }

        ToolBar {
            objectName: "pantryCookTitleBar"
            Layout.fillWidth: true
            visible: !screen.wide
            Material.elevation: 0
            Material.background: screen.colors.background

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: screen.router && screen.router.canPop ? 4 : 20
                anchors.rightMargin: 12
                spacing: 4

                HeaderBackButton {
                    visible: screen.router !== null && screen.router.canPop
                    router: screen.router
                }
                Label {
                    objectName: "pantryCookTitle"
                    Layout.fillWidth: true
                    text: L10n.pantryCookTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: screen.colors.text
                    font: screen.colors.typography.appBarTitle
                }
                ToolbarIconButton {
                    objectName: "pantryCookHowItWorksNarrow"
                    icon: "help_outline"
                    tooltip: L10n.pantryHowItWorks
                    onClicked: screen.router.push("/faq?howTo=pantry")
                }
                ToolbarIconButton {
                    objectName: "pantryCookMyPantry"
                    visible: cooking.hasItems
                    icon: "kitchen"
                    tooltip: L10n.myPantry
                    onClicked: sheet.showPantrySheet()
                }
            }
        }

        RowLayout {
            objectName: "pantryCookSubtitleRow"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 12
            visible: !screen.wide && cooking.subtitle.length > 0
            spacing: 8

            Text {
                objectName: "pantryCookSubtitle"
                Layout.fillWidth: true
                text: cooking.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.textSecondary
                font: screen.colors.typography.bodySmall
            }
            PantryTextButton {
                objectName: "pantryCookEditPantry"
                text: L10n.pantryCookEditPantry
                iconName: "edit"
                onClicked: sheet.showPantrySheet()
            }
        }

        ItemDelegate {
            id: dueBanner

            objectName: "pantry-due-banner"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 6
            Layout.bottomMargin: 4
            visible: !screen.wide && cooking.dueBanner.length > 0
            leftPadding: 12
            rightPadding: 8
            Accessible.name: cooking.dueBanner
            onClicked: sheet.showPantrySheet()

            background: Rectangle {
                radius: 12
                color: dueBanner.hovered ? screen.colors.hoverFill : screen.colors.selectedFill
            }
            contentItem: RowLayout {
                spacing: 10

                AppIcon {
                    name: "schedule"
                    size: 20
                    color: screen.colors.primary
                }
                Text {
                    objectName: "pantryDueBannerText"
                    Layout.fillWidth: true
                    text: cooking.dueBanner
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: screen.colors.text
                    font: screen.colors.typography.bodyMedium
                }
                AppIcon {
                    name: "chevron_right"
                    size: 20
                    color: screen.colors.textSecondary
                }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: body

            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "pantryCookLoading"
                anchors.centerIn: parent
                visible: cooking.body === PantryCookingModel.Loading
                running: visible
            }

            Text {
                objectName: "pantryCookError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 40, 480)
                visible: cooking.body === PantryCookingModel.Failed
                horizontalAlignment: Text.AlignHCenter
                text: cooking.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.textSecondary
                font: screen.colors.typography.bodyMedium
            }

            PantryEmptyView {
                anchors.fill: parent
                visible: cooking.body === PantryCookingModel.EmptyPantry
                services: screen.services
                showQuickAdd: !screen.wide
            }

            ColumnLayout {
                objectName: "pantryCookResults"
                anchors.fill: parent
                visible: cooking.body === PantryCookingModel.Results
                spacing: 8

                Flickable {
                    id: controls

                    objectName: "pantryCookControls"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    implicitHeight: controlRow.implicitHeight
                    contentWidth: controlRow.implicitWidth + 32
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Row {
                        id: controlRow

                        x: 16
                        spacing: 8

                        Repeater {
                            model: cooking.filterChips

                            TouchChip {
                                id: filterChip

                                required property pantryCookingChoice modelData

                                objectName: "pantry-filter-" + filterChip.modelData.value
                                label: filterChip.modelData.label
                                selected: filterChip.modelData.selected
                                onClicked: cooking.chooseFilter(filterChip.modelData.value)
                            }
                        }
                        PantryMenuChip {
                            objectName: "pantryCourseMenu"
                            visible: cooking.showsCourseMenu
                            label: cooking.courseLabel
                            active: cooking.courseKey.length > 0
                            items: cooking.courseItems
                            onChosen: value => cooking.chooseCourse(value)
                        }
                        PantryMenuChip {
                            objectName: "pantryCookbookMenu"
                            visible: cooking.showsCookbookMenu
                            label: cooking.cookbookLabel
                            active: cooking.cookbookId.length > 0
                            items: cooking.cookbookItems
                            pictures: true
                            activeImage: cooking.cookbookImage
                            onChosen: value => cooking.chooseCookbook(value)
                        }
                    }
                }

                ListView {
                    id: list

                    objectName: "pantryCookList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: cooking.tiles.count > 0
                    clip: true
                    model: cooking.tiles
                    spacing: 8
                    reuseItems: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    // Free space past the last row.
                    bottomMargin: 72

                    delegate: PantryMatchTile {
                        id: matchTile

                        x: 16
                        width: ListView.view.width - 32
                        wide: screen.wide
                        onClicked: screen.openRecipe(matchTile.row.location)
                        onAddMissing: cooking.addMissing(matchTile.row.key)
                        onAddFood: food => cooking.addToPantry(food)
                    }
                }

                ColumnLayout {
                    objectName: "pantryCookNoResults"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: cooking.tiles.count === 0
                    spacing: 6

                    Item {
                        Layout.fillHeight: true
                    }
                    Text {
                        objectName: "pantryCookNoResultsTitle"
                        Layout.fillWidth: true
                        Layout.leftMargin: 24
                        Layout.rightMargin: 24
                        horizontalAlignment: Text.AlignHCenter
                        text: cooking.noResultsTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.text
                        font: screen.colors.typography.titleMedium
                    }
                    Text {
                        objectName: "pantryCookNoResultsHint"
                        Layout.fillWidth: true
                        Layout.leftMargin: 24
                        Layout.rightMargin: 24
                        visible: cooking.noResultsHint.length > 0
                        horizontalAlignment: Text.AlignHCenter
                        text: cooking.noResultsHint
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.textSecondary
                        font: screen.colors.typography.bodyMedium
                    }
                    Item {
                        Layout.fillHeight: true
                        Layout.preferredHeight: 2
                    }
                }
            }
        }

        Rectangle {
            objectName: "pantryCookHairline"
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            visible: screen.wide
            color: screen.colors.hairline
        }

        Flickable {
            id: side

            objectName: "pantryCookSidePanel"
            Layout.fillHeight: true
            Layout.preferredWidth: 340
            visible: screen.wide
            contentHeight: sideColumn.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: sideColumn

                x: 16
                y: 16
                width: side.width - 32
                spacing: 12

                Text {
                    objectName: "pantryCookSideTitle"
                    Layout.fillWidth: true
                    text: L10n.myPantry
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: screen.colors.text
                    font: screen.colors.typography.titleMedium
                }
                PantryQuickAdd {
                    Layout.fillWidth: true
                    services: screen.services
                    showOnHand: true
                    searchable: false
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: screen.colors.hairline
                }
                PantryBasicsEditor {
                    Layout.fillWidth: true
                    services: screen.services
                }
            }
        }
    }
}

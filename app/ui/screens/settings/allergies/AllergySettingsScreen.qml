pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The allergy settings of "/settings/allergies": the allergens the recipe screen warns about, chosen
// in two groups and stored only by Save, and on the second tab the recipes whose warning the user
// turned off. Once anything was edited, every way back (the back button, the system back, the pane's
// close) asks first whether to discard or save the edits. From 600 pixels the save control is the app
// bar's button, below that a floating button; neither shows on the second tab.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // What the screen runs over; tests give their own.
    property AllergySettingsServices services: App.allergySettings
    property AppRouter router: App.router
    // A way out: the settings pane the page lies in, or a page below it on the router.
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)

    readonly property AllergySettingsModel choice: choiceModel
    readonly property DisabledWarningsModel disabledWarnings: disabledModel
    readonly property Appearance colors: App.appearance
    readonly property int currentTab: tabs.currentIndex
    readonly property bool onAllergenTab: tabs.currentIndex === 0
    readonly property bool showsSave: choiceModel.hasChanges && screen.onAllergenTab
    readonly property bool saveInBar: screen.Responsive.useNavRail
    // The user chose to leave: the edits no longer hold the screen.
    property bool leaving: false

    function showTab(index: int) {
        tabs.currentIndex = index;
    }

    // Closes the screen without asking: in its pane, or a step back on the router.
    function leave() {
        screen.leaving = true;
        const pane = screen.SettingsPaneHost;
        if (pane.inPane)
            pane.close(screen.router);
        else if (screen.router !== null && screen.router.canPop)
            screen.router.pop();
    }

    // Stores the choice and closes; a failed write leaves the screen open with its banner.
    function saveAndLeave() {
        if (choiceModel.save())
            screen.leave();
    }

    objectName: "allergySettingsScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    AllergySettingsModel {
        id: choiceModel

        services: screen.services
    }

    DisabledWarningsModel {
        id: disabledModel

        services: screen.services
    }

    BackRefusal {
        router: screen.router
        refusing: choiceModel.hasChanges && !screen.leaving && screen.visible
        onRefused: discardDialog.open()
    }

    // A tab of the strip: its icon, its label and, when above 0, a count in a badge.
    component AllergyTab: TabButton {
        id: tabButton

        required property int tabIndex
        required property string label
        required property string glyph
        required property int badge

        text: tabButton.label
        // The control defers its content item, so the row is reached through the item's children
        // rather than by id.
        contentItem: Item {
            implicitWidth: children[0].implicitWidth
            implicitHeight: children[0].implicitHeight

            Row {
                anchors.centerIn: parent
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: tabButton.glyph
                    size: 20
                    color: tabButton.checked ? screen.colors.primary : screen.colors.textSecondary
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: tabButton.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.weight: Font.DemiBold
                    font.pixelSize: 14
                    color: tabButton.checked ? screen.colors.primary : screen.colors.textSecondary
                }
                // How many recipes have their warning turned off; hidden at none.
                Rectangle {
                    objectName: "tabBadge" + tabButton.tabIndex
                    anchors.verticalCenter: parent.verticalCenter
                    visible: tabButton.badge > 0
                    width: Math.max(20, children[0].implicitWidth + 10)
                    height: 20
                    radius: 10
                    color: screen.colors.error

                    Text {
                        objectName: "tabBadgeText" + tabButton.tabIndex
                        anchors.centerIn: parent
                        text: String(tabButton.badge)
                        textFormat: Text.PlainText
                        color: screen.colors.onError
                        font.pixelSize: 11
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose ? 4 : 20
            anchors.rightMargin: 8
            spacing: 4

            HeaderBackButton {
                objectName: "allergySettingsBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: L10n.allergySettingsTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
            Button {
                objectName: "barSaveButton"
                visible: screen.showsSave && screen.saveInBar
                highlighted: true
                text: L10n.actionSave
                leftPadding: 14
                rightPadding: 16
                background: Rectangle {
                    implicitHeight: 36
                    radius: 18
                    color: screen.colors.primary
                }
                contentItem: Row {
                    spacing: 6

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "save"
                        size: 18
                        color: screen.colors.onPrimary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.actionSave
                        textFormat: Text.PlainText
                        color: screen.colors.onPrimary
                        font.weight: Font.DemiBold
                        font.pointSize: TextSizes.points(14 * screen.colors.textScale)
                    }
                }
                onClicked: screen.saveAndLeave()
            }
            ToolbarIconButton {
                objectName: "allergyMenuButton"
                visible: screen.onAllergenTab
                icon: "more_vert"
                tooltip: L10n.moreLabel
                onClicked: allergyMenu.popup()

                Menu {
                    id: allergyMenu

                    objectName: "allergyMenu"

                    component MenuEntry: MenuItem {
                        id: entry

                        required property string glyph

                        contentItem: Row {
                            spacing: 12
                            leftPadding: 4

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: entry.glyph
                                size: 20
                                color: screen.colors.textSecondary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.text
                                textFormat: Text.PlainText
                                color: screen.colors.text
                                font.pointSize: TextSizes.points(14 * screen.colors.textScale)
                            }
                        }
                    }

                    MenuEntry {
                        objectName: "menu_selectAll"
                        glyph: "select_all"
                        text: L10n.allergySelectAll
                        onTriggered: choiceModel.selectAll()
                    }
                    MenuEntry {
                        objectName: "menu_clearAll"
                        glyph: "deselect"
                        text: L10n.allergyClearAll
                        onTriggered: choiceModel.clearAll()
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The strip is at most 820 wide and centred.
        Item {
            Layout.fillWidth: true
            implicitHeight: tabs.implicitHeight

            TabBar {
                id: tabs

                objectName: "allergyTabs"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(820, parent.width)
                Material.background: screen.colors.background

                // The tabs are made once: a tab bar whose buttons were made again would go back to
                // the first tab whenever the badge changes.
                AllergyTab {
                    objectName: "tab0"
                    tabIndex: 0
                    label: L10n.allergyMyAllergies
                    glyph: "warning_amber"
                    badge: 0
                }
                AllergyTab {
                    objectName: "tab1"
                    tabIndex: 1
                    label: L10n.allergyDisabledTab
                    glyph: "visibility_off"
                    badge: screen.services ? screen.services.dismissedCount : 0
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: screen.colors.hairline
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            AllergenChoiceTab {
                model: choiceModel
            }
            DisabledWarningsTab {
                model: disabledModel
            }
        }
    }

    AccentFab {
        objectName: "saveFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        visible: screen.showsSave && !screen.saveInBar
        icon: "save"
        label: L10n.actionSave
        extended: true
        onClicked: screen.saveAndLeave()
    }

    Dialog {
        id: discardDialog

        objectName: "discardDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, (parent ? parent.width : 400) - 48)
        modal: true
        title: L10n.unsavedChangesTitle
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        Label {
            objectName: "discardMessage"
            width: parent.width
            text: L10n.unsavedChangesMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }

        // Only a button's answer leaves the screen; a dismissal keeps it with its edits.
        footer: DialogButtonBox {
            Button {
                objectName: "discardButton"
                flat: true
                text: L10n.actionDiscard
                DialogButtonBox.buttonRole: Dialog.ActionRole
                onClicked: {
                    discardDialog.close();
                    if (screen.visible)
                        screen.leave();
                }
            }
            Button {
                objectName: "saveButton"
                highlighted: true
                text: L10n.actionSave
                DialogButtonBox.buttonRole: Dialog.ActionRole
                onClicked: {
                    discardDialog.close();
                    screen.saveAndLeave();
                }
            }
        }
    }
}

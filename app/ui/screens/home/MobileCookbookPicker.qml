import QtQuick
import QtQuick.Controls
import Brindlewick

// The cookbook picker of the narrow home's switcher, an adaptive sheet at most 80 % of the window high:
// "Switch cookbook" with "Manage", the cookbooks as they were when it opened (a cover, the name, a check
// on the selected one, an edit button), then the new-cookbook and barcode rows. A row selects its
// cookbook, also the selected one, stores it and closes the sheet.
QtObject {
    id: picker

    // The item whose window shows the sheet.
    required property Item host
    required property HomeScreenModel home
    property AppRouter router: App.router
    // The cookbooks read when the sheet opened; a cookbook added while it is open shows the next time.
    property var cookbooks: []
    // The sheet while it is open.
    property var sheet: null

    readonly property Component body: Component {
        Item {
            id: body

            readonly property Appearance colors: App.appearance
            readonly property real fixedHeight: 12 + handle.height + titleRow.height + 9 + newRow.height + scanRow.height + 12

            objectName: "homeCookbookPicker"
            width: parent ? parent.width : 420
            implicitHeight: Math.min(body.fixedHeight + list.contentHeight, body.Sheet.availableHeight > 0 ? body.Sheet.availableHeight : Infinity)

            SheetHandle {
                id: handle

                y: 12
                anchors.horizontalCenter: parent.horizontalCenter
                bottomGap: 4
            }

            Item {
                id: titleRow

                anchors.top: handle.bottom
                width: parent.width
                height: 48

                Text {
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, manage.x - x - 8)
                    text: L10n.sidebarSwitchCookbook
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    // Smaller rather than cut where the language's words are long.
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 12
                    font: body.colors.typography.titleLarge
                    color: body.colors.text
                }

                MobilePanelAction {
                    id: manage

                    objectName: "pickerManage"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.manage
                    onClicked: body.Sheet.close({ "route": "/cookbooks" })
                }
            }

            ListView {
                id: list

                objectName: "pickerCookbooks"
                anchors.top: titleRow.bottom
                width: parent.width
                height: Math.max(0, body.height - body.fixedHeight)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: picker.cookbooks // qmllint disable unqualified

                delegate: AbstractButton {
                    id: row

                    required property var modelData

                    objectName: "pickerCookbook"
                    width: ListView.view.width
                    height: 64
                    padding: 0
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: row.modelData.name
                    onClicked: body.Sheet.close({ "select": row.modelData.cookbookId }) // qmllint disable unqualified

                    background: Rectangle {
                        color: row.pressed ? body.colors.hairline : row.hovered ? body.colors.hoverFill : "transparent" // qmllint disable unqualified
                    }

                    contentItem: content

                    Item {
                        id: content

                        MobileCookbookCover {
                            id: rowCover

                            objectName: "pickerCover"
                            x: 20
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36
                            height: 48
                            radius: 6
                            imagePath: row.modelData.imagePath
                            decodeHeight: 96
                            frameWidth: 0
                        }

                        Text {
                            objectName: "pickerName"
                            x: rowCover.x + rowCover.width + 14
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(0, (check.visible ? check.x : edit.x) - x - 8)
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: body.colors.text // qmllint disable unqualified
                            font.pointSize: TextSizes.points(15 * body.colors.textScale) // qmllint disable unqualified
                            font.weight: row.modelData.selected ? Font.Bold : Font.Medium
                        }

                        AppIcon {
                            id: check

                            objectName: "pickerCheck"
                            visible: row.modelData.selected
                            anchors.right: edit.left
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            name: "check"
                            size: 22
                            color: body.colors.primary // qmllint disable unqualified
                        }

                        ToolbarIconButton {
                            id: edit

                            objectName: "pickerEdit"
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "edit"
                            tooltip: L10n.actionEdit
                            boxSize: 40
                            iconSize: 20
                            onClicked: body.Sheet.close({ "route": row.modelData.editRoute }) // qmllint disable unqualified
                        }
                    }
                }
            }

            Rectangle {
                id: divider

                anchors.top: list.bottom
                anchors.topMargin: 4
                width: parent.width
                height: 1
                color: body.colors.hairline
            }

            MobileSheetAction {
                id: newRow

                objectName: "pickerNewCookbook"
                anchors.top: divider.bottom
                anchors.topMargin: 4
                width: parent.width
                iconName: "add"
                text: L10n.cookbookNew
                onClicked: body.Sheet.close({ "route": "/cookbook/new/edit" })
            }

            MobileSheetAction {
                id: scanRow

                objectName: "pickerScanBarcode"
                anchors.top: newRow.bottom
                width: parent.width
                iconName: "qr_code_scanner"
                text: L10n.isbnAddFromBarcode
                onClicked: body.Sheet.close({ "route": "/cookbooks/add-book" })
            }
        }
    }

    function open() {
        picker.cookbooks = picker.home.pickerCookbooks();
        const shown = picker.host.Responsive.showAdaptiveSheet(picker.body, {
                "constraints": {
                    "maxHeight": 0.8 * picker.host.Responsive.height
                }
            });
        if (shown === null)
            return;
        picker.sheet = shown;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        shown.finished.connect(result => { // qmllint disable type
            // A sheet still open when the home went finishes after the home's objects.
            if (!picker)
                return;
            picker.sheet = null;
            if (!result)
                return;
            if (result.select !== undefined)
                picker.home.selectCookbook(result.select);
            else if (result.route)
                picker.router.push(result.route);
        });
    }
}

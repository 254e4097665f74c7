import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The page of the route "/clip": a recipe sent from the browser is loaded, the cookbook for it chosen,
// and then the import preview takes over the page and does the saving.
Page {
    id: page

    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    readonly property Appearance colors: App.appearance
    readonly property ClipImportModel model: clipImport

    objectName: "clipImportScreen"

    background: Rectangle {
        color: page.colors.background
    }

    ClipImportModel {
        id: clipImport

        imports: App.clipImports
        parameters: page.routeArguments ? page.routeArguments : ({})
        onPickerRequested: _private.openPicker()
        onCloseRequested: _private.close()
    }

    QtObject {
        id: _private

        function close() {
            if (App.router.canPop)
                App.router.pop();
            else
                App.router.go(App.router.homeLocation);
        }

        function openPicker() {
            const shown = page.Responsive.showAdaptiveSheet(picker, { "constraints": { "maxHeight": page.height * 0.7 } });
            if (shown === null) {
                clipImport.chooseCookbook("");
                return;
            }
            shown.finished.connect(result => { // qmllint disable type
                if (!clipImport)
                    return;
                clipImport.chooseCookbook(typeof result === "string" ? result : "");
            });
        }
    }

    // The first frame is drawn before the clip is loaded.
    // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
    Component.onCompleted: Qt.callLater(() => clipImport.start()) // qmllint disable type

    header: ToolBar {
        visible: clipImport.state !== ClipImportModel.Preview
        Material.elevation: 0
        Material.background: page.colors.background

        Label {
            anchors.centerIn: parent
            text: L10n.clipScreenTitle
            textFormat: Text.PlainText
            font: page.colors.typography.appBarTitle
            color: page.colors.text
        }
    }

    ColumnLayout {
        objectName: "clipProgress"
        visible: clipImport.state === ClipImportModel.Importing || clipImport.state === ClipImportModel.Choosing
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.importingRecipe
            textFormat: Text.PlainText
            font: page.colors.typography.bodyLarge
            color: page.colors.text
        }
        Label {
            Layout.fillWidth: true
            visible: clipImport.clipTitle !== ""
            horizontalAlignment: Text.AlignHCenter
            text: clipImport.clipTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font: page.colors.typography.bodyMedium
            color: page.colors.textSecondary
        }
    }

    ColumnLayout {
        objectName: "clipError"
        visible: clipImport.state === ClipImportModel.Error
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "error_outline"
            size: 48
            color: page.colors.error
        }
        Label {
            objectName: "clipErrorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: clipImport.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: page.colors.typography.bodyLarge
            color: page.colors.text
        }
        Label {
            Layout.fillWidth: true
            visible: clipImport.clipTitle !== ""
            horizontalAlignment: Text.AlignHCenter
            text: clipImport.clipTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font: page.colors.typography.bodyMedium
            color: page.colors.textSecondary
        }
        Button {
            objectName: "clipClose"
            Layout.alignment: Qt.AlignHCenter
            text: L10n.closeTooltip
            onClicked: _private.close()
        }
    }

    Loader {
        anchors.fill: parent
        active: clipImport.state === ClipImportModel.Preview && clipImport.preview !== null
        sourceComponent: ImportPreviewScreen {
            model: clipImport.preview as ImportPreviewModel // qmllint disable unqualified
            onLeave: _private.close() // qmllint disable unqualified
        }
    }

    Component {
        id: picker

        ScanCookbookPicker {
            title: L10n.clipChooseCookbookTitle
            message: L10n.clipChooseCookbookMessage
            cookbooks: clipImport.cookbooks // qmllint disable unqualified
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// Cooking mode: one recipe's steps full screen, one page a step, with the timers, the checklist, the
// nutrition strip and voice control of its model. It takes the keyboard at once: Right and Space go
// on, Left goes back and Escape leaves, a held key repeating. The page around it closes it on closed().
FocusScope {
    id: screen

    // Set once, when the page is made.
    property CookingModeServices services: null
    property string recipeId
    property real scaleFactor: 1

    readonly property CookingModeModel model: cooking
    readonly property Appearance colors: App.appearance
    readonly property alias timerDoneDialog: timerDone
    readonly property alias voiceMessage: voiceMessage
    // The timer picker while it is open.
    readonly property QtObject timerPicker: _private.picker

    signal closed

    function showTimerPicker() {
        const sheet = screen.Responsive.showAdaptiveSheet(pickerBody);
        if (sheet === null)
            return;
        _private.picker = sheet;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        sheet.finished.connect(result => { // qmllint disable type
            if (!_private)
                return;
            _private.picker = null;
            if (typeof result === "number")
                cooking.startTimer(result);
        });
    }

    focus: true
    Component.onCompleted: screen.forceActiveFocus()

    QtObject {
        id: _private

        property QtObject picker: null
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Right || event.key === Qt.Key_Space) {
            cooking.nextStep();
            event.accepted = true;
        } else if (event.key === Qt.Key_Left) {
            cooking.previousStep();
            event.accepted = true;
        } else if (event.key === Qt.Key_Escape) {
            cooking.leave();
            event.accepted = true;
        }
    }

    CookingModeModel {
        id: cooking

        services: screen.services
        recipeId: screen.recipeId
        scale: screen.scaleFactor
        onCloseRequested: screen.closed()
        onVoiceUnavailable: message => {
            voiceMessage.text = message;
            voiceMessage.open();
        }
    }

    Connections {
        target: cooking

        function onTimerDoneChanged() {
            if (cooking.timerDoneShown)
                timerDone.open();
            else
                timerDone.close();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: screen.colors.background
    }

    BusyIndicator {
        objectName: "cookingLoading"
        anchors.centerIn: parent
        running: cooking.loading
        visible: cooking.loading
    }

    ColumnLayout {
        objectName: "cookingFailed"
        anchors.centerIn: parent
        visible: cooking.failed
        spacing: 16

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: L10n.errorGeneric
            textFormat: Text.PlainText
            color: screen.colors.text
            font.pointSize: TextSizes.points(18)
        }
        Button {
            objectName: "cookingFailedClose"
            Layout.alignment: Qt.AlignHCenter
            text: L10n.closeTooltip
            focusPolicy: Qt.NoFocus
            onClicked: cooking.leave()
        }
    }

    CookingModeView {
        anchors.fill: parent
        visible: !cooking.loading && !cooking.failed
        model: cooking
        onTimerPickerRequested: screen.showTimerPicker()
        onTextSizeRequested: FontSizeSheets.showFontSizeSheet(screen)
    }

    Component {
        id: pickerBody

        CookingTimerPicker {
            choices: cooking.timerChoices // qmllint disable unqualified
        }
    }

    Dialog {
        id: timerDone

        objectName: "timerDoneDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, screen.width - 48)
        modal: true
        title: cooking.timerDoneTitle
        // Only its button puts the announcement away.
        closePolicy: Popup.NoAutoClose

        DialogMessage {
            objectName: "timerDoneText"
            text: cooking.timerDoneText
            color: screen.colors.text
        }

        footer: DialogButtonBox {
            Button {
                objectName: "timerDoneOk"
                text: L10n.cookingTimerDismiss
                highlighted: true
                flat: false
                focusPolicy: Qt.NoFocus
                onClicked: cooking.dismissTimerDone()
            }
        }
    }

    ToolTip {
        id: voiceMessage

        objectName: "voiceUnavailableMessage"
        parent: screen
        x: (screen.width - voiceMessage.width) / 2
        y: screen.height - voiceMessage.height - 96
        timeout: 4000
    }
}

import QtQuick
import QtQuick.Controls
import Brindlewick

// Shows the sign-in prompt's sheet while a feature that needs an account waits for its answer: the
// account icon, "Sign in to continue", the caller's message and one outlined "Continue with Google". A
// sheet from the bottom on narrow windows, a dialog on wide ones. The sheet makes its body in a context of
// its own, so the body's component is not bound to this file's.
Item {
    id: host

    objectName: "signInPromptHost"

    required property SignInPrompt prompt
    readonly property Appearance colors: App.appearance

    // The sheet shown for the open question, null while none is open.
    property QtObject sheet: null

    function showSheet() {
        if (host.sheet !== null)
            return;
        const shown = host.Responsive.showAdaptiveSheet(sheetBody, {
            desktopMaxWidth: 420,
            desktopMaxHeight: 340
        });
        if (shown === null) {
            host.prompt.dismiss();
            return;
        }
        host.sheet = shown;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        shown.finished.connect(result => { // qmllint disable type
            if (host.sheet === shown)
                host.sheet = null;
            if (typeof result === "string" && result.length > 0)
                host.prompt.choose(result);
            else
                host.prompt.dismiss();
        });
    }

    Connections {
        target: host.prompt

        function onOpenChanged() {
            if (host.prompt.open)
                host.showSheet();
            else if (host.sheet !== null)
                host.sheet.close(); // qmllint disable type
        }
    }

    Component {
        id: sheetBody

        Column {
            id: body

            objectName: "signInSheet"
            width: parent ? parent.width : 380
            bottomPadding: 20
            spacing: 12

            SheetHandle {
                width: body.width
                topGap: 8
                bottomGap: 4
            }
            AppIcon {
                objectName: "signInSheetIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                name: host.prompt.icon // qmllint disable unqualified
                size: 48
                color: host.colors.primary // qmllint disable unqualified
            }
            Text {
                objectName: "signInSheetTitle"
                width: body.width - 48
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: host.prompt.title // qmllint disable unqualified
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: host.colors.text // qmllint disable unqualified
                font.bold: true
                font.pointSize: TextSizes.points(17 * host.colors.textScale) // qmllint disable unqualified
            }
            Text {
                objectName: "signInSheetMessage"
                visible: text.length > 0
                width: body.width - 48
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: host.prompt.message // qmllint disable unqualified
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: host.colors.textMuted // qmllint disable unqualified
            }
            Item {
                width: 1
                height: 4
            }
            AbstractButton {
                id: googleButton

                objectName: "continueWithGoogle"
                width: body.width - 48
                height: 44
                anchors.horizontalCenter: parent.horizontalCenter
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: host.prompt.buttonLabel // qmllint disable unqualified
                onClicked: body.Sheet.close("google")

                background: Rectangle {
                    radius: 10
                    color: googleButton.hovered ? host.colors.hoverFill : "transparent" // qmllint disable unqualified
                    border.color: googleButton.visualFocus ? host.colors.primary : host.colors.border // qmllint disable unqualified
                    border.width: googleButton.visualFocus ? 2 : 1
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 10

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "G"
                            textFormat: Text.PlainText
                            color: host.colors.primary // qmllint disable unqualified
                            font.bold: true
                            font.pointSize: TextSizes.points(16 * host.colors.textScale) // qmllint disable unqualified
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: host.prompt.buttonLabel // qmllint disable unqualified
                            textFormat: Text.PlainText
                            color: host.colors.text // qmllint disable unqualified
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
}

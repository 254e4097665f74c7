import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// Over every page while the library's file is another application's or damaged: says so, names the
// file, and offers to move it aside and start a new library, or to quit. Nothing is deleted. It holds
// the keyboard, so no shortcut reaches the pages below.
Page {
    id: screen

    readonly property LibraryUnreadableViewModel viewModel: App.unreadableLibrary
    readonly property Appearance colors: App.appearance

    focus: true
    Keys.onPressed: event => event.accepted = true

    background: Rectangle {
        color: screen.colors.background
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 64)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            x: Math.round((scroller.width - width) / 2)
            y: Math.max(32, Math.round((scroller.contentHeight - implicitHeight) / 2))
            width: Math.min(560, scroller.width - 48)
            spacing: 0

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "error_outline"
                size: 56
                color: screen.colors.error
            }

            Text {
                objectName: "unreadableTitle"
                Layout.fillWidth: true
                Layout.topMargin: 16
                horizontalAlignment: Text.AlignHCenter
                text: L10n.libraryUnreadableTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.text
                font: screen.colors.typography.headlineSmall
            }

            Text {
                objectName: "unreadableReason"
                Layout.fillWidth: true
                Layout.topMargin: 12
                horizontalAlignment: Text.AlignHCenter
                text: screen.viewModel.foreign ? L10n.libraryUnreadableForeign : L10n.libraryUnreadableDamaged
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.textSecondary
                font: screen.colors.typography.bodyLarge
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 24
                implicitHeight: fileColumn.implicitHeight + 24
                radius: 12
                color: screen.colors.surfaceHigh
                border.color: screen.colors.border

                Column {
                    id: fileColumn

                    x: 16
                    y: 12
                    width: parent.width - 32
                    spacing: 4

                    Text {
                        width: fileColumn.width
                        text: L10n.libraryUnreadableFileLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: screen.colors.textMuted
                        font: screen.colors.typography.labelMedium
                    }
                    Text {
                        objectName: "unreadablePath"
                        width: fileColumn.width
                        text: screen.viewModel.filePath
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        color: screen.colors.text
                        font.family: "monospace"
                        font.pixelSize: screen.colors.typography.bodyMedium.pixelSize
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 16
                horizontalAlignment: Text.AlignHCenter
                text: L10n.libraryUnreadableExplanation
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.textSecondary
                font: screen.colors.typography.bodyMedium
            }

            Text {
                objectName: "unreadableMoveFailed"
                visible: screen.viewModel.moveFailed
                Layout.fillWidth: true
                Layout.topMargin: 12
                horizontalAlignment: Text.AlignHCenter
                text: L10n.libraryUnreadableMoveFailed
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.error
                font: screen.colors.typography.bodyMedium
            }

            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 24
                layoutDirection: Qt.RightToLeft
                spacing: 8

                Button {
                    objectName: "startNewLibrary"
                    width: screen.width < 600 ? column.width : implicitWidth
                    text: L10n.libraryUnreadableStartNew
                    highlighted: true
                    enabled: !screen.viewModel.busy
                    onClicked: screen.viewModel.startNewLibrary()
                }
                Button {
                    objectName: "quitProgram"
                    width: screen.width < 600 ? column.width : implicitWidth
                    text: L10n.libraryUnreadableQuit
                    flat: true
                    enabled: !screen.viewModel.busy
                    onClicked: screen.viewModel.quit()
                }
            }
        }
    }
}

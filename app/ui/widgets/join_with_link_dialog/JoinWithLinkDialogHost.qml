import QtQuick
import Brindlewick

// Answers every request to join with a link: the shell's request asks the opener for a dialog, and each
// dialog the opener makes is shown over the window until it has answered and closed.
Item {
    id: host

    required property ShellState shell
    required property JoinWithLinkDialogs dialogs

    // The dialog shown, else null.
    property JoinWithLinkDialog shownDialog: null

    Connections {
        target: host.shell

        function onJoinWithLinkRequested(purpose: string, replace: bool) {
            host.dialogs.open(purpose, replace);
        }
    }

    Connections {
        target: host.dialogs

        function onDialogRequested(dialog: JoinWithLinkDialogModel) {
            const shown = dialogComponent.createObject(host, { "model": dialog });
            if (shown === null) {
                host.dialogs.release(dialog);
                return;
            }
            host.shownDialog = shown;
            shown.closed.connect(() => {
                if (host.shownDialog === shown)
                    host.shownDialog = null;
                shown.destroy();
                host.dialogs.release(dialog);
            });
        }
    }

    Component {
        id: dialogComponent

        JoinWithLinkDialog {}
    }
}

// No `pragma ComponentBehavior: Bound` here: the sheets' bodies are made by the sheet host in a
// context of its own and read this file's objects through this file's context.

import QtQuick
import Brindlewick

// The sharing of the shopping screen's lists: the share sheet of a list (One-Time Link, Family Share
// where it can be shown, Text) and the link sheet of a created link. It lives with the screen, so a
// link that comes after the screen closed shows nothing.
Item {
    id: host

    required property ShoppingServices services

    readonly property ShoppingListSharing sharing: sharing
    // The sheet on show, else null.
    readonly property QtObject openSheet: _sharing.sheet

    function openShareSheet(listId: string, listName: string) {
        _sharing.shareModel = sharing.shareSheet(listName);
        _sharing.show(shareBody, {
            desktopMaxWidth: 440,
            desktopMaxHeight: 420
        }, result => {
            if (result && typeof result.action === "string")
                sharing.runEntry(result.action, listId, listName, result.anchor);
        });
    }

    ShoppingListSharing {
        id: sharing

        services: host.services
        onLinkCreated: url => {
            _sharing.linkUrl = url;
            _sharing.show(linkBody, {
                desktopMaxWidth: 440,
                desktopMaxHeight: 460
            }, () => {});
        }
    }

    QtObject {
        id: _sharing

        property QtObject sheet: null
        property var shareModel: ({
                "title": "",
                "entries": []
            })
        property string linkUrl

        function show(body: Component, options: var, onResult: var) {
            const sheet = host.Responsive.showAdaptiveSheet(body, options);
            if (sheet === null)
                return;
            _sharing.sheet = sheet;
            // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
            sheet.finished.connect(result => { // qmllint disable type
                if (!_sharing)
                    return;
                if (_sharing.sheet === sheet)
                    _sharing.sheet = null;
                onResult(result);
            });
        }
    }

    Component {
        id: shareBody

        ShareSheetBody {
            title: _sharing.shareModel.title // qmllint disable unqualified
            entries: _sharing.shareModel.entries // qmllint disable unqualified
        }
    }

    Component {
        id: linkBody

        LinkSheetBody {
            url: _sharing.linkUrl // qmllint disable unqualified
            onCopyRequested: sharing.copyLink(_sharing.linkUrl) // qmllint disable unqualified
            onShareRequested: anchor => sharing.shareLink(_sharing.linkUrl, anchor) // qmllint disable unqualified
        }
    }
}

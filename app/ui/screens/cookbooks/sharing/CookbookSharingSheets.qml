// No `pragma ComponentBehavior: Bound` here: the sheets' bodies are made by the sheet host in a
// context of its own and read this file's objects through this file's context.

import QtQuick
import Brindlewick

// The sharing of the cookbooks screen's cookbooks: the share sheet of a cookbook (One-Time Link,
// Family Share where it can be shown, Post to Community) and the link sheet of a created link. A
// tile's menu opens it with share(cookbookId, name).
Item {
    id: host

    required property CookbookScreens services

    readonly property CookbookSharing sharing: sharing
    // The sheet on show, else null.
    readonly property QtObject openSheet: _sharing.sheet

    function share(cookbookId: string, name: string) {
        _sharing.shareModel = sharing.shareSheet(name);
        _sharing.show(shareBody, {}, result => {
            if (result && typeof result.action === "string")
                sharing.runEntry(result.action, cookbookId, name);
        });
    }

    CookbookSharing {
        id: sharing

        services: host.services
        onLinkCreated: url => {
            _sharing.linkUrl = url;
            _sharing.show(linkBody, {}, () => {});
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

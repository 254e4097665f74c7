// No `pragma ComponentBehavior: Bound` here: the sheet's body is made by the sheet host in a context of
// its own and reads this file's objects through this file's context.

import QtQuick
import Brindlewick

// Opens the invite sheet of a family: as a bottom sheet on narrow windows and as a dialog at most 720
// high on wide ones, over the whole window.
Item {
    id: host

    // The sheet's model while it is shown.
    property FamilyInviteSheetModel model: null
    // The sheet on show, else null.
    readonly property QtObject openSheet: _private.sheet

    function show(model: FamilyInviteSheetModel) {
        host.model = model;
        const sheet = host.Responsive.showAdaptiveSheet(body, {
            "desktopMaxHeight": 720,
            "useRootNavigator": true
        });
        if (sheet === null)
            return;
        _private.sheet = sheet;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        sheet.finished.connect(() => { // qmllint disable type
            if (_private && _private.sheet === sheet)
                _private.sheet = null;
        });
    }

    QtObject {
        id: _private

        property QtObject sheet: null
    }

    Component {
        id: body

        FamilyInviteSheet {
            model: host.model // qmllint disable unqualified
        }
    }
}

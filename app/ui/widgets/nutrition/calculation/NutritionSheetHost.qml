import QtQuick
import Brindlewick

// Shows the nutrition calculation sheets over the window: each session the service asks for, as an
// adaptive sheet; when the sheet's view goes, however it was closed, the session goes with it.
Item {
    id: host

    required property NutritionSheetService service

    // The open sheet's presentation, else null.
    readonly property QtObject shownSheet: _private.shown

    QtObject {
        id: _private

        property NutritionSheetSession session: null
        property QtObject shown: null
    }

    Connections {
        target: host.service

        function onSheetRequested(session: NutritionSheetSession) {
            _private.session = session;
            const shown = host.Responsive.showAdaptiveSheet(body, {
                "constraints": {
                    "maxHeight": host.Responsive.height * 0.95
                },
                "desktopMaxWidth": 560,
                "desktopMaxHeight": 760
            });
            if (shown === null) {
                session.viewClosed();
                return;
            }
            _private.shown = shown;
            // The host may be going with the window when the sheet's view goes.
            shown.finished.connect(() => { // qmllint disable type
                if (_private && _private.shown === shown)
                    _private.shown = null;
                if (session)
                    session.viewClosed();
            });
        }
    }

    Component {
        id: body

        NutritionCalculationSheet {
            session: _private.session // qmllint disable unqualified
        }
    }
}

import QtQuick
import Brindlewick

// Shows the add-to-meal-plan sheet over the window whenever the planner's services are asked for it
// (the recipe screen's "Add to meal plan"): an adaptive sheet at most 720 high.
Item {
    id: host

    required property PlannerServices services

    // The open sheet's presentation, else null.
    readonly property QtObject shownSheet: _private.shown

    QtObject {
        id: _private

        property var recipe: ({})
        property QtObject shown: null
    }

    Connections {
        target: host.services

        function onAddToMealPlanRequested(recipe: var) {
            if (_private.shown)
                _private.shown.close(); // qmllint disable type
            _private.recipe = recipe;
            const shown = host.Responsive.showAdaptiveSheet(body, {
                "desktopMaxHeight": 720
            });
            if (shown === null)
                return;
            _private.shown = shown;
            shown.finished.connect(() => { // qmllint disable type
                // The host may have gone with its page while the sheet was closing.
                if (_private && _private.shown === shown)
                    _private.shown = null;
            });
        }
    }

    Component {
        id: body

        AddToMealPlanSheet {
            services: host.services // qmllint disable unqualified
            recipe: _private.recipe // qmllint disable unqualified
        }
    }
}

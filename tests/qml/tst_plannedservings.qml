import QtQuick
import QtTest
import Brindlewick
import BrindlewickTesting

// The planned-servings controls: the stepper, the usual-count action and the badge.
Item {
    id: root

    width: 500
    height: 300

    Component {
        id: stepperComponent

        PlannedServingsStepper {
            haptics: RecordingHaptics {}
        }
    }

    Component {
        id: usualComponent

        PlannedServingsUsualAction {}
    }

    Component {
        id: badgeComponent

        PlannedServingsBadge {
            color: "teal"
            size: 12
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "PlannedServings"
        when: windowShown

        function stepper(planned, recipeServings) {
            return createTemporaryObject(stepperComponent, root, { "planned": planned, "recipeServings": recipeServings });
        }

        function pickedBy(control) {
            return createTemporaryObject(spyComponent, root, { "target": control, "signalName": "picked" });
        }

        function test_theStepperShowsTheCountOnShow_data() {
            return [
                // The rounded default of a recipe for half a person is 1, which minus cannot go below.
                { "tag": "half a recipe", "planned": null, "servings": "½", "label": "1 person", "fewer": false, "highlighted": false },
                { "tag": "as written", "planned": null, "servings": "Serves 4", "label": "4 people", "fewer": true, "highlighted": false },
                { "tag": "planned for more", "planned": 6, "servings": "4", "label": "6 people", "fewer": true, "highlighted": true },
                { "tag": "planned as written", "planned": 4, "servings": "4", "label": "4 people", "fewer": true, "highlighted": false },
                { "tag": "unreadable servings", "planned": null, "servings": "12 cookies", "label": "Recipe's servings", "fewer": false, "highlighted": false }
            ];
        }

        function test_theStepperShowsTheCountOnShow(data) {
            const control = stepper(data.planned, data.servings);
            const label = findChild(control, "plannedServingsValue");
            compare(label.text, data.label);
            compare(findChild(control, "plannedServingsFewer").enabled, data.fewer);
            verify(findChild(control, "plannedServingsMore").enabled);
            compare(Qt.colorEqual(label.color, App.appearance.primary), data.highlighted);
        }

        function test_theHouseholdStepperGoesFromUnsetToOneAndBack() {
            const control = stepper(null, null);
            const picked = pickedBy(control);
            compare(findChild(control, "plannedServingsValue").text, "Recipe's servings");
            verify(!findChild(control, "plannedServingsFewer").enabled);
            mouseClick(findChild(control, "plannedServingsMore"));
            compare(picked.count, 1);
            compare(picked.signalArguments[0][0], 1);
            compare(control.haptics.selectionClicks, 1);

            // The owner stores the count and hands it back.
            control.planned = 1;
            compare(findChild(control, "plannedServingsValue").text, "1 person");
            mouseClick(findChild(control, "plannedServingsFewer"));
            compare(picked.count, 2);
            compare(picked.signalArguments[1][0], null);
            compare(control.haptics.selectionClicks, 2);
        }

        function test_theStepperStepsWithinItsRange() {
            const control = stepper(6, "4");
            const picked = pickedBy(control);
            mouseClick(findChild(control, "plannedServingsFewer"));
            mouseClick(findChild(control, "plannedServingsMore"));
            compare(picked.signalArguments[0][0], 5);
            compare(picked.signalArguments[1][0], 7);
            control.planned = 99;
            verify(!findChild(control, "plannedServingsMore").enabled);
        }

        function test_theUsualAction() {
            const action = createTemporaryObject(usualComponent, root, { "count": null, "usual": 4 });
            verify(!action.visible);
            compare(action.implicitWidth, 0);
            compare(action.implicitHeight, 0);

            action.count = 4;
            verify(action.visible);
            verify(findChild(action, "plannedServingsUsual").visible);
            verify(!findChild(action, "plannedServingsSaveUsual").visible);

            action.count = 6;
            const save = findChild(action, "plannedServingsSaveUsual");
            verify(save.visible);
            verify(!findChild(action, "plannedServingsUsual").visible);
            const saved = createTemporaryObject(spyComponent, root, { "target": action, "signalName": "saveRequested" });
            mouseClick(save);
            compare(saved.count, 1);
            compare(saved.signalArguments[0][0], 6);
        }

        function test_theBadgeReadsAsPeople() {
            const badge = createTemporaryObject(badgeComponent, root, { "count": 6 });
            compare(findChild(badge, "plannedServingsBadgeCount").text, "6");
            compare(badge.Accessible.name, "6 people");
            badge.count = 1;
            compare(badge.Accessible.name, "1 person");
        }
    }
}

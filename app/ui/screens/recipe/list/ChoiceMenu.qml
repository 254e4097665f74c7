import QtQuick
import Brindlewick

// A menu of choices opened below an item through the application's context menu: one row per choice
// ({ value, icon, label }), the current one's icon highlighted; choosing one emits chosen(value).
Item {
    id: choiceMenu

    // Each { value, icon, label }.
    property var choices: []
    property int current: -1
    // The menu while it is open, else null.
    readonly property QtObject shown: _private.menu

    signal chosen(int value)

    // Opens the menu under the item.
    function openBelow(item: Item) {
        for (let i = 0; i < _private.made.length; ++i)
            _private.made[i].destroy();
        const made = [];
        for (let j = 0; j < choiceMenu.choices.length; ++j) {
            const choice = choiceMenu.choices[j];
            const entry = entryComponent.createObject(choiceMenu, {
                    "icon": choice.icon,
                    "label": choice.label,
                    "highlighted": choice.value === choiceMenu.current
                });
            entry.triggered.connect(() => choiceMenu.chosen(choice.value));
            made.push(entry);
        }
        _private.made = made;
        _private.menu = ContextMenus.showAppContextMenu(item, item.mapToGlobal(0, item.height + 4), made);
    }

    QtObject {
        id: _private

        property var made: []
        property QtObject menu: null
    }

    Component {
        id: entryComponent

        ContextMenuItem {}
    }
}

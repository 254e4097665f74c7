pragma Singleton
import QtQuick

// Opens the application's context menu from anywhere: ContextMenus.showAppContextMenu(item,
// globalPosition, entries) puts the menu at the global position in the item's window, with one row per
// ContextMenuItem. Used by ContextMenuRegion, by the owners of navigation rows on a secondary tap, and
// by screens with a right-click handling of their own.
QtObject {
    id: menus

    // Made on first use: a singleton that named the menu's type would depend on the module that
    // holds it.
    property Component menuComponent: null

    // Returns the menu, or null when the item is in no window or there are no entries.
    function showAppContextMenu(context, globalPosition, entries) {
        if (!context || !context.Window.window || entries.length === 0)
            return null;
        if (!menus.menuComponent)
            menus.menuComponent = Qt.createComponent(Qt.resolvedUrl("AppContextMenu.qml"));
        // Handed over as a plain array: a list property passed on as it is loses its entries.
        const rows = [];
        for (let i = 0; i < entries.length; ++i)
            rows.push(entries[i]);
        const overlay = context.Window.window.contentItem;
        const menu = menus.menuComponent.createObject(overlay, {
                "parent": overlay,
                "anchorPoint": overlay.mapFromGlobal(globalPosition.x, globalPosition.y),
                "entries": rows
            });
        menu.open();
        return menu;
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// The root of the user interface: the window in the user's theme, language and text size, with the
// application's own title bar over the router's pages; while the router is on the splash route, the
// splash screen covers the pages. The keyboard shortcuts take the key presses that nothing inside the
// page area handled; the title bar stays outside them.
ApplicationWindow {
    id: root

    readonly property Appearance appearance: App.appearance

    width: 1280
    height: 840
    minimumWidth: 940
    minimumHeight: 640
    visible: true
    title: "Brindlewick"

    Material.theme: root.appearance.dark ? Material.Dark : Material.Light
    // The appearance moves its colours to a new theme over 200 ms, so the controls follow smoothly.
    Material.primary: root.appearance.primary
    Material.accent: root.appearance.primary
    Material.background: root.appearance.background
    Material.foreground: root.appearance.text
    font.pixelSize: root.appearance.bodyPixelSize

    NativeWindowManager {
        id: windowManager

        window: root
    }

    // The application's own title bar over the page area, on every page.
    TitleBar {
        id: titleBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        windowManager: windowManager
        chromeColor: root.appearance.chrome
        titleColor: root.appearance.textMuted
        iconColor: root.appearance.textSecondary
        hoverColor: root.appearance.hoverFill
        errorColor: root.appearance.error
        errorContentColor: root.appearance.onError
    }

    AppShortcuts {
        id: shortcuts

        router: App.router
        selectedCookbookId: App.shell.selectedCookbookId
        onSidebarToggleRequested: App.shell.toggleSidebar()
        onMobileTabSelected: index => App.shell.currentNavIndex = index
        onCommandPaletteRequested: App.overlays.openCommandPalette()
        onShortcutsCheatSheetToggleRequested: App.overlays.toggleShortcutsCheatSheet()
        onNewRecipeRequested: cookbookId => root.showNewRecipeDialog(cookbookId)
    }

    Item {
        id: pageArea

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        focus: true

        property bool pagePrepared: false
        property Component preparedPage: null

        Keys.onPressed: event => event.accepted = shortcuts.handleKey(event.key, event.modifiers)

        AppRouterView {
            anchors.fill: parent
            router: App.router
        }

        Loader {
            anchors.fill: parent
            active: App.router.location === "/splash"
            sourceComponent: splashScreen
        }

        // The library's list is where most visits go first. Its page's types are loaded in the
        // background once the first page after the splash has settled and kept, so that the first
        // "All recipes" makes its page at once instead of waiting for the type loader.
        Timer {
            interval: 1000
            running: App.router.location !== "/splash" && !pageArea.pagePrepared
            onTriggered: {
                pageArea.pagePrepared = true;
                const url = App.router.builtPageUrl("/recipes");
                if (url.toString() !== "")
                    pageArea.preparedPage = Qt.createComponent(url, Component.Asynchronous);
            }
        }

        // Above the pages and the splash while the library cannot be read.
        Loader {
            anchors.fill: parent
            active: App.unreadableLibrary.shown
            focus: active
            sourceComponent: LibraryUnreadableScreen {}
        }
    }

    // The shopping list generator, over the title bar and the pages while it is open.
    ShoppingListGeneratorHost {
        anchors.fill: parent
        z: 10
        launcher: App.shoppingGenerator
        fallbackFocus: pageArea
    }

    // Cooking mode, over everything else while it is open.
    CookingModeHost {
        anchors.fill: parent
        z: 11
        services: App.cookingMode
        fallbackFocus: pageArea
    }

    // The sign-in's sheet, where something needs an account.
    SignInPromptHost {
        anchors.fill: parent
        z: 12
        prompt: App.signInPrompt
    }

    Connections {
        target: App.unreadableLibrary

        function onNewLibraryStarted(oldFileName: string) {
            App.snackbar.success(L10n.libraryUnreadableMoved(oldFileName));
        }
    }

    // The command palette, and over everything else the keyboard shortcuts sheet. Each holds the focus
    // while it is up, so its keys never reach the shortcuts of the page area.
    CommandPaletteHost {
        anchors.fill: parent
        overlays: App.overlays
        palette: App.commandPalette
        covered: [titleBar, pageArea]
        fallbackFocus: pageArea
    }
    ShortcutsCheatSheetHost {
        anchors.fill: parent
        overlays: App.overlays
        covered: [titleBar, pageArea]
        fallbackFocus: pageArea
    }

    Binding {
        target: App.commandPalette
        property: "selectedCookbookId"
        value: App.shell.selectedCookbookId
    }
    Connections {
        target: App.commandPalette

        function onNewRecipeRequested(cookbookId: string) {
            root.showNewRecipeDialog(cookbookId);
        }
        function onImportRecipeRequested(cookbookId: string) {
            addRecipeDialogs.showImportDialog(cookbookId, false);
        }
        function onScanBarcodeRequested(cookbookId: string) {
            addRecipeDialogs.showImportDialog(cookbookId, true);
        }
        function onSidebarToggleRequested() {
            App.shell.toggleSidebar();
        }
        function onPantrySheetRequested() {
            pantrySheet.showPantrySheet();
        }
        function onJoinWithLinkRequested() {
            App.shell.requestJoinWithLink("any", false);
        }
    }
    // The pantry sheet that the palette's "My Pantry" opens.
    PantrySheet {
        id: pantrySheet

        objectName: "pantrySheetOpener"
        parent: pageArea
        services: App.pantry
    }

    // The add-recipe chooser and sheet: every new or imported recipe goes into the given cookbook.
    function showNewRecipeDialog(cookbookId: string) {
        addRecipeDialogs.showNewRecipeDialog(cookbookId);
    }
    function showImportDialog(cookbookId: string, autoScanBarcode: bool) {
        addRecipeDialogs.showImportDialog(cookbookId, autoScanBarcode);
    }
    AddRecipeDialogs {
        id: addRecipeDialogs

        parent: pageArea
        anchors.fill: parent
    }
    Connections {
        target: App.importSheets

        function onNewRecipeDialogRequested(cookbookId: string) {
            root.showNewRecipeDialog(cookbookId);
        }
        function onImportDialogRequested(cookbookId: string) {
            root.showImportDialog(cookbookId, false);
        }
        function onFileImportRequested(path: string) {
            addRecipeDialogs.showFileImport(App.shell.selectedCookbookId, path);
        }
    }
    // A later start of the program, or the desktop activating it, brings the window forward.
    Connections {
        target: App.links

        function onWindowRequested(activationToken: string) {
            windowManager.bringToFront(activationToken);
        }
    }
    // The sub-recipe chooser's sheets, for the screens that act on recipes with sub-recipes.
    SubRecipeChooserHost {
        parent: pageArea
        anchors.fill: parent
        chooser: App.subRecipeChooser
    }
    // The nutrition calculation sheet of the recipe screen and the editor.
    NutritionSheetHost {
        parent: pageArea
        anchors.fill: parent
        service: App.nutritionSheets
    }
    // The bulk nutrition sheet of the cookbooks and the nutrition settings.
    BulkNutritionSheetHost {
        parent: pageArea
        anchors.fill: parent
        service: App.bulkNutrition
    }
    // The printer dialog of our own, where the desktop has no print portal to draw one.
    PrinterDialogHost {
        parent: pageArea
        anchors.fill: parent
        printer: App.printerDialog
    }
    // The family share sheets of lists and cookbooks, and the question before a shared cookbook is left.
    FamilyShareSheetHost {
        parent: pageArea
        anchors.fill: parent
        sheets: App.familySheets
    }
    // The recipe screen's share sheet and the questions after its choices.
    RecipeShareSheetHost {
        parent: pageArea
        anchors.fill: parent
        sheets: App.recipeShareSheets
    }
    // The recipe screen's add-to-meal-plan sheet.
    AddToMealPlanHost {
        parent: pageArea
        anchors.fill: parent
        services: App.planner
    }
    // The join-with-link dialog, wherever the program asks to join a shared list, cookbook or family.
    JoinWithLinkDialogHost {
        parent: pageArea
        anchors.fill: parent
        shell: App.shell
        dialogs: App.joinWithLink
    }
    // The program's own file dialog, where the desktop has no portal to draw one.
    FileDialogHost {
        requests: App.fileDialogs
    }

    // Lists in the window are dragged by touch, trackpad and stylus, never by the mouse.
    AppScrollBehavior {
        window: root
    }

    // The banners, over the page area and above its sheets and dialogs.
    AppSnackbarHost {
        parent: titleBar.Overlay.overlay
        y: titleBar.height
        width: root.width
        height: root.height - titleBar.height
        z: 1000
        surfaceColor: root.appearance.scheme.surface
        surfaceContentColor: root.appearance.scheme.onSurface
    }

    Component {
        id: splashScreen

        SplashScreen {
            router: App.router
            links: App.links
            textScale: App.appearance.textScale
        }
    }
}

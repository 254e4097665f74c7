# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/shopping/ShoppingChoiceSheet.qml
  ui/screens/shopping/ShoppingGroupLabel.qml
  ui/screens/shopping/ShoppingHeader.qml
  ui/screens/shopping/ShoppingItemEditor.qml
  ui/screens/shopping/ShoppingItemList.qml
  ui/screens/shopping/ShoppingItemTile.qml
  ui/screens/shopping/ShoppingListSwitcher.qml
  ui/screens/shopping/ShoppingOptionsSheet.qml
  ui/screens/shopping/ShoppingPutAwayButton.qml
  ui/screens/shopping/ShoppingScreen.qml
  ui/screens/shopping/add/AddItemPage.qml
  ui/screens/shopping/desktop/DesktopItemRow.qml
  ui/screens/shopping/desktop/DesktopShoppingView.qml
  ui/screens/shopping/widgets/DesktopQuickAdd.qml
  ui/screens/shopping/widgets/QuickAddPanel.qml
  ui/screens/shopping/widgets/SuggestionTile.qml
)
list(APPEND BW_QML_SOURCES ui/screens/shopping/shoppingtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_shoppingscreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/shopping)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES ShoppingScreen=ui/screens/shopping/ShoppingScreen.qml)

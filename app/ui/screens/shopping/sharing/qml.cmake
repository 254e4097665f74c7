# The QML files and QML-facing classes of a shopping list's sharing (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/shopping/sharing/ShoppingCollabBanner.qml
  ui/screens/shopping/sharing/ShoppingShareButton.qml
  ui/screens/shopping/sharing/ShoppingSharingSheets.qml
)
list(APPEND BW_QML_SOURCES ui/screens/shopping/sharing/shoppingsharingtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_shoppingsharing)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/shopping/sharing)

# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/pantrycooking/dinner/DinnerReasonChip.qml
  ui/screens/pantrycooking/dinner/DinnerSuggestionCard.qml
  ui/screens/pantrycooking/dinner/PantryCookingHomeCard.qml
)
list(APPEND BW_QML_SOURCES ui/screens/pantrycooking/dinner/dinnertypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_dinner)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/pantrycooking/dinner)

# The QML file and QML-facing classes of the family screen (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES ui/screens/family/FamilyScreen.qml)
list(APPEND BW_QML_SOURCES ui/screens/family/familyscreentypes.h)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/family)
list(APPEND BW_QML_LIBRARIES brindlewick_familyscreen)
# The router's page of the screen.
list(APPEND BW_PAGES FamilyScreen=ui/screens/family/FamilyScreen.qml)
# The QML files and QML-facing classes of the family screens (see app/CMakeLists.txt).
# The family join screen.
list(APPEND BW_QML_FILES
  ui/screens/family/FamilyJoinScreen.qml
  ui/screens/family/FamilyJoinStatePanel.qml
)
list(APPEND BW_QML_SOURCES ui/screens/family/familyjoinscreentypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_familyjoinscreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/family)
list(APPEND BW_PAGES FamilyJoinScreen=ui/screens/family/FamilyJoinScreen.qml)

# The allergy settings screen: the allergen choice and the warnings turned off per recipe (see
# app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/allergies/AllergenChoiceTab.qml
  ui/screens/settings/allergies/AllergySettingsScreen.qml
  ui/screens/settings/allergies/DisabledWarningsTab.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/allergies/allergysettingstypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_allergysettings)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/allergies)
list(APPEND BW_PAGES AllergySettingsScreen=ui/screens/settings/allergies/AllergySettingsScreen.qml)

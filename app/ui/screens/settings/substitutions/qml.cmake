# The substitution guide of "/substitutions" (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/substitutions/IngredientSubstitutionsScreen.qml
  ui/screens/settings/substitutions/SubstitutionCard.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/substitutions/substitutionstypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_substitutionsscreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/substitutions)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES IngredientSubstitutionsScreen=ui/screens/settings/substitutions/IngredientSubstitutionsScreen.qml)

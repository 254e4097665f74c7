# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/shopping/GeneratorConflictStep.qml
  ui/screens/shopping/GeneratorFinalStep.qml
  ui/screens/shopping/GeneratorInlineButton.qml
  ui/screens/shopping/GeneratorMealPlanCard.qml
  ui/screens/shopping/GeneratorRecipeCard.qml
  ui/screens/shopping/GeneratorRecipeStep.qml
  ui/screens/shopping/GeneratorThumbnail.qml
  ui/screens/shopping/GeneratorTick.qml
  ui/screens/shopping/ShoppingListGeneratorHost.qml
  ui/screens/shopping/ShoppingListGeneratorScreen.qml
)
list(APPEND BW_QML_SOURCES ui/screens/shopping/shoppingtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_shoppingscreens)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/shopping)

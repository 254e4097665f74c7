# The QML files and QML-facing classes of the shopping-list generator (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/shoppinglistgenerator/GeneratorConflictStep.qml
  ui/screens/shoppinglistgenerator/GeneratorFinalStep.qml
  ui/screens/shoppinglistgenerator/GeneratorInlineButton.qml
  ui/screens/shoppinglistgenerator/GeneratorMealPlanCard.qml
  ui/screens/shoppinglistgenerator/GeneratorRecipeCard.qml
  ui/screens/shoppinglistgenerator/GeneratorRecipeStep.qml
  ui/screens/shoppinglistgenerator/GeneratorThumbnail.qml
  ui/screens/shoppinglistgenerator/GeneratorTick.qml
  ui/screens/shoppinglistgenerator/ShoppingListGeneratorHost.qml
  ui/screens/shoppinglistgenerator/ShoppingListGeneratorScreen.qml
)
list(APPEND BW_QML_SOURCES ui/screens/shoppinglistgenerator/shoppinglistgeneratortypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_shoppinglistgenerator)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/shoppinglistgenerator)

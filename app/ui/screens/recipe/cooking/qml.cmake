# The QML files and QML-facing classes of cooking mode (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/recipe/cooking/CookingModeHost.qml
  ui/screens/recipe/cooking/CookingModeScreen.qml
  ui/screens/recipe/cooking/CookingModeView.qml
  ui/screens/recipe/cooking/CookingStepView.qml
  ui/screens/recipe/cooking/CookingTimerBar.qml
  ui/screens/recipe/cooking/CookingTimerPicker.qml
  ui/screens/recipe/cooking/CookingChecklist.qml
  ui/screens/recipe/cooking/NutritionBanner.qml
)
list(APPEND BW_QML_SOURCES
  ui/screens/recipe/cooking/cookingmodelists.cpp ui/screens/recipe/cooking/cookingmodelists.h
  ui/screens/recipe/cooking/cookingmodemodel.cpp ui/screens/recipe/cooking/cookingmodemodel.h
  ui/screens/recipe/cooking/cookingmodeservices.cpp ui/screens/recipe/cooking/cookingmodeservices.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_cooking brindlewick_cook_history)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/recipe/cooking)

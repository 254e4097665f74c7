# The QML files and QML-facing classes of the add-to-meal-plan sheet (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/add_to_meal_plan/AddToMealPlanHost.qml
  ui/widgets/add_to_meal_plan/AddToMealPlanSheet.qml
)
list(APPEND BW_QML_SOURCES ui/widgets/add_to_meal_plan/addtomealplantypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_add_to_meal_plan)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/add_to_meal_plan)

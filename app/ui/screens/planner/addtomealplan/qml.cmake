# The QML files and QML-facing classes of the add-to-meal-plan sheet (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/planner/addtomealplan/AddToMealPlanHost.qml
  ui/screens/planner/addtomealplan/AddToMealPlanSheet.qml
)
list(APPEND BW_QML_SOURCES ui/screens/planner/addtomealplan/addtomealplantypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_add_to_meal_plan)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/planner/addtomealplan)

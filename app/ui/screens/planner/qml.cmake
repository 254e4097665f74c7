# The QML files and QML-facing classes of the planner (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/planner/AddMealSheet.qml
  ui/screens/planner/EditMealSheet.qml
  ui/screens/planner/PlannerAddMealRow.qml
  ui/screens/planner/PlannerCalendarSheet.qml
  ui/screens/planner/PlannerCard.qml
  ui/screens/planner/PlannerCompactCard.qml
  ui/screens/planner/PlannerDayShoppingButton.qml
  ui/screens/planner/PlannerHeader.qml
  ui/screens/planner/PlannerMealBlock.qml
  ui/screens/planner/PlannerMealTypeChip.qml
  ui/screens/planner/PlannerMonthView.qml
  ui/screens/planner/PlannerRecipePickerSheet.qml
  ui/screens/planner/PlannerRecipeTile.qml
  ui/screens/planner/PlannerScreen.qml
  ui/screens/planner/PlannerSectionLabel.qml
  ui/screens/planner/PlannerSheetRow.qml
  ui/screens/planner/PlannerTimeline.qml
  ui/screens/planner/PlannerWeekGrid.qml
  ui/screens/planner/PlannerWeekRail.qml
  ui/screens/planner/PlannerWeekStrip.qml
)
list(APPEND BW_QML_SOURCES ui/screens/planner/plannertypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_plannerscreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/planner)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES PlannerScreen=ui/screens/planner/PlannerScreen.qml)

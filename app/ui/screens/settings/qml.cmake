# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/IngredientMappingSheets.qml
  ui/screens/settings/IngredientMappingsTab.qml
  ui/screens/settings/ManageShoppingCategoriesScreen.qml
  ui/screens/settings/NutritionSettingsScreen.qml
  ui/screens/settings/SectionPickerList.qml
  ui/screens/settings/SettingsAccountCard.qml
  ui/screens/settings/SettingsAvatar.qml
  ui/screens/settings/SettingsCheckRow.qml
  ui/screens/settings/SettingsPaneDialog.qml
  ui/screens/settings/SettingsPickers.qml
  ui/screens/settings/SettingsRowItem.qml
  ui/screens/settings/SettingsScreen.qml
  ui/screens/settings/SettingsSectionBlock.qml
  ui/screens/settings/SettingsSidebarAccount.qml
  ui/screens/settings/ShoppingCategoriesTab.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/settingstypes.h
  ui/screens/settings/nutritionsettingsmodel.cpp ui/screens/settings/nutritionsettingsmodel.h
  ui/screens/settings/settingspanehost.cpp ui/screens/settings/settingspanehost.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_settingsscreens)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES ManageShoppingCategoriesScreen=ui/screens/settings/ManageShoppingCategoriesScreen.qml)
list(APPEND BW_PAGES NutritionSettingsScreen=ui/screens/settings/NutritionSettingsScreen.qml)
list(APPEND BW_PAGES SettingsScreen=ui/screens/settings/SettingsScreen.qml)

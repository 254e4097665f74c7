# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/onboarding/BookFlourishRule.qml
  ui/screens/onboarding/BookIngredientColumns.qml
  ui/screens/onboarding/BookIntroScreen.qml
  ui/screens/onboarding/BookPicture.qml
  ui/screens/onboarding/BookPreparationOpening.qml
  ui/screens/onboarding/BookRecipePage.qml
  ui/screens/onboarding/BookSectionHeader.qml
  ui/screens/onboarding/BookTileFallback.qml
  ui/screens/onboarding/RecipeBookViewer.qml
)
list(APPEND BW_QML_SOURCES
  ui/screens/onboarding/bookintroviewmodel.cpp ui/screens/onboarding/bookintroviewmodel.h
  ui/screens/onboarding/dropcaptext.cpp ui/screens/onboarding/dropcaptext.h
  ui/screens/onboarding/parchmentgrainitem.cpp ui/screens/onboarding/parchmentgrainitem.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/onboarding)
list(APPEND BW_QML_LIBRARIES brindlewick_onboarding)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES BookIntroScreen=ui/screens/onboarding/BookIntroScreen.qml)

# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_SOURCES ui/screens/home/hometypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_home)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/home)
# The narrow home and its pieces.
list(APPEND BW_QML_FILES
  ui/screens/home/MobileBrowseSection.qml
  ui/screens/home/MobileChipRow.qml
  ui/screens/home/MobileCookbookCover.qml
  ui/screens/home/MobileCookbookPicker.qml
  ui/screens/home/MobileCookbookShelf.qml
  ui/screens/home/MobileDayCell.qml
  ui/screens/home/MobileDinnerTitle.qml
  ui/screens/home/MobileGlanceItem.qml
  ui/screens/home/MobileHome.qml
  ui/screens/home/MobileHomeHeader.qml
  ui/screens/home/MobileLibraryChips.qml
  ui/screens/home/MobileMealRow.qml
  ui/screens/home/MobileNothingPlanned.qml
  ui/screens/home/MobilePanel.qml
  ui/screens/home/MobilePanelAction.qml
  ui/screens/home/MobilePanels.qml
  ui/screens/home/MobilePillChip.qml
  ui/screens/home/MobileRecipeCarousel.qml
  ui/screens/home/MobileSectionTitle.qml
  ui/screens/home/MobileSheetAction.qml
  ui/screens/home/MobileShoppingPanel.qml
  ui/screens/home/MobileWeekPanel.qml
)
# The page, the pieces both homes share and the desktop dashboard.
list(APPEND BW_QML_FILES
  ui/screens/home/AddRecipeSplitButton.qml
  ui/screens/home/DesktopHome.qml
  ui/screens/home/HomeBrowseChip.qml
  ui/screens/home/HomeBrowseSection.qml
  ui/screens/home/HomeCookbookShelf.qml
  ui/screens/home/HomeDayColumn.qml
  ui/screens/home/HomeEditButton.qml
  ui/screens/home/HomeEmptyCookbook.qml
  ui/screens/home/HomeGlanceCards.qml
  ui/screens/home/HomeGlanceItem.qml
  ui/screens/home/HomeGlancePanel.qml
  ui/screens/home/HomeMealChip.qml
  ui/screens/home/HomeRecipeRow.qml
  ui/screens/home/HomeScreen.qml
  ui/screens/home/HomeScreenSettingsScreen.qml
  ui/screens/home/HomeSectionTitle.qml
  ui/screens/home/HomeShelfTile.qml
  ui/screens/home/HomeShoppingCard.qml
  ui/screens/home/HomeWeekCard.qml
)
# The more tab's page.
list(APPEND BW_QML_FILES
  ui/screens/home/MoreProfileHeader.qml
  ui/screens/home/MoreRow.qml
  ui/screens/home/MoreScreen.qml
)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES HomeScreen=ui/screens/home/HomeScreen.qml)
list(APPEND BW_PAGES HomeScreenSettingsScreen=ui/screens/home/HomeScreenSettingsScreen.qml)
list(APPEND BW_PAGES MoreScreen=ui/screens/home/MoreScreen.qml)

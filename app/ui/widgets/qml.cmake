# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/AccentFab.qml
  ui/widgets/AppIcon.qml
  ui/widgets/AppRefreshIndicator.qml
  ui/widgets/AppSnackbarHost.qml
  ui/widgets/AppToolTip.qml
  ui/widgets/BarcodeGlyph.qml
  ui/widgets/BottomMessageBar.qml
  ui/widgets/BoxShadow.qml
  ui/widgets/Clickable.qml
  ui/widgets/CountFailedMark.qml
  ui/widgets/DatePicker.qml
  ui/widgets/DialogMessage.qml
  ui/widgets/DinnerSuggestionsSection.qml
  ui/widgets/MonthCalendar.qml
  ui/widgets/ContextMenuItem.qml
  ui/widgets/ContextMenuRegion.qml
  ui/widgets/ContextMenus.qml
  ui/widgets/AppContextMenu.qml
  ui/widgets/EmptyState.qml
  ui/widgets/FileDialogHost.qml
  ui/widgets/GroupLabel.qml
  ui/widgets/GuidesTipCard.qml
  ui/widgets/HoverSelectableText.qml
  ui/widgets/HoverToolTip.qml
  ui/widgets/HeaderBackButton.qml
  ui/widgets/NavRow.qml
  ui/widgets/NewCookbookChoosers.qml
  ui/widgets/NewCookbookChooserSheet.qml
  ui/widgets/PageHeader.qml
  ui/widgets/RowCount.qml
  ui/widgets/SearchFieldBase.qml
  ui/widgets/SearchFieldButton.qml
  ui/widgets/SnackbarBannerView.qml
  ui/widgets/ToolbarIconButton.qml
  ui/widgets/ToolbarSearchField.qml
  ui/widgets/TouchChip.qml
  ui/widgets/TouchFieldButton.qml
  ui/widgets/TouchGroup.qml
  ui/widgets/TouchGroupLabel.qml
  ui/widgets/TouchPageTitle.qml
  ui/widgets/TouchRow.qml
  ui/widgets/TouchSearchField.qml
  ui/widgets/TouchSegment.qml
  ui/widgets/TouchSegmented.qml
  ui/widgets/TimePicker.qml
)
# showAppContextMenu is reached from every screen, so its host is a singleton.
set_source_files_properties(ui/widgets/ContextMenus.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
# So is the new-cookbook chooser, which the cookbooks screen and the home screens open.
set_source_files_properties(ui/widgets/NewCookbookChoosers.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND BW_QML_SOURCES
  ui/widgets/controlhelpers.cpp ui/widgets/controlhelpers.h
  ui/widgets/guidestipcardstate.cpp ui/widgets/guidestipcardstate.h
  ui/widgets/nextframe.cpp ui/widgets/nextframe.h
  ui/widgets/refreshrunner.cpp ui/widgets/refreshrunner.h
  ui/widgets/roundedpictureitem.cpp ui/widgets/roundedpictureitem.h
  ui/widgets/tapoutside.cpp ui/widgets/tapoutside.h
  ui/widgets/variantrowsmodel.cpp ui/widgets/variantrowsmodel.h
  ui/widgets/widgettypes.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets)
# VariantRowsModel publishes its rows through the keyed list diff of the shared models.
list(APPEND BW_QML_LIBRARIES brindlewick_widgets brindlewick_models)

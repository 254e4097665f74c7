# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/import/assistant/AiImportPreviewSheet.qml
  ui/screens/import/assistant/AiImportScreen.qml
  ui/screens/import/assistant/AiMetaChip.qml
  ui/screens/import/assistant/AiRecipePreviewCard.qml
  ui/screens/import/guides/FaqHowToCard.qml
  ui/screens/import/guides/FaqQuestionCard.qml
  ui/screens/import/guides/FaqScreen.qml
  ui/screens/import/guides/GuideCard.qml
  ui/screens/import/guides/GuideCardList.qml
  ui/screens/import/guides/GuideDetailPage.qml
  ui/screens/import/guides/GuideMetaPill.qml
  ui/screens/import/guides/GuidePicture.qml
  ui/screens/import/guides/GuideScreenshotViewer.qml
  ui/screens/import/guides/GuideStepCard.qml
  ui/screens/import/guides/ImportGuidesScreen.qml
  ui/screens/import/preview/ImportPreviewCard.qml
  ui/screens/import/preview/ImportPreviewScreen.qml
  ui/screens/import/preview/ImportRenameDialog.qml
  ui/screens/import/preview/ImportSectionTitle.qml
  ui/screens/import/SelectableText.qml
  ui/screens/import/transfer_screen/TransferScreen.qml
)
list(APPEND BW_QML_SOURCES ui/screens/import/importtypes.h ui/screens/import/assistant/aiimporttypes.h
  ui/screens/import/transfer_screen/transferscreentypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_importscreens brindlewick_import_guides brindlewick_aiimportscreen brindlewick_transferscreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/import ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/import/preview
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/import/guides ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/import/assistant
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/import/transfer_screen)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES AiImportScreen=ui/screens/import/assistant/AiImportScreen.qml)
list(APPEND BW_PAGES ImportGuidesScreen=ui/screens/import/guides/ImportGuidesScreen.qml)
list(APPEND BW_PAGES FaqScreen=ui/screens/import/guides/FaqScreen.qml)
list(APPEND BW_PAGES TransferScreen=ui/screens/import/transfer_screen/TransferScreen.qml)

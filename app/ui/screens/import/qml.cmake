# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/import/AiImportPreviewSheet.qml
  ui/screens/import/AiImportScreen.qml
  ui/screens/import/AiMetaChip.qml
  ui/screens/import/AiRecipePreviewCard.qml
  ui/screens/import/FaqHowToCard.qml
  ui/screens/import/FaqQuestionCard.qml
  ui/screens/import/FaqScreen.qml
  ui/screens/import/GuideCard.qml
  ui/screens/import/GuideCardList.qml
  ui/screens/import/GuideDetailPage.qml
  ui/screens/import/GuideMetaPill.qml
  ui/screens/import/GuidePicture.qml
  ui/screens/import/GuideScreenshotViewer.qml
  ui/screens/import/GuideStepCard.qml
  ui/screens/import/ImportGuidesScreen.qml
  ui/screens/import/ImportPreviewCard.qml
  ui/screens/import/ImportPreviewScreen.qml
  ui/screens/import/ImportRenameDialog.qml
  ui/screens/import/ImportSectionTitle.qml
  ui/screens/import/SelectableText.qml
)
list(APPEND BW_QML_SOURCES ui/screens/import/importtypes.h ui/screens/import/aiimporttypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_importscreens brindlewick_import_guides brindlewick_aiimportscreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/import)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES AiImportScreen=ui/screens/import/AiImportScreen.qml)
list(APPEND BW_PAGES ImportGuidesScreen=ui/screens/import/ImportGuidesScreen.qml)
list(APPEND BW_PAGES FaqScreen=ui/screens/import/FaqScreen.qml)

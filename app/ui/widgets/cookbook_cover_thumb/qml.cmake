# The QML files and QML-facing classes of the cookbook cover thumbnail (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES ui/widgets/cookbook_cover_thumb/CookbookCoverThumb.qml)
list(APPEND BW_QML_SOURCES
  ui/widgets/cookbook_cover_thumb/cookbookcoverqml.cpp ui/widgets/cookbook_cover_thumb/cookbookcoverqml.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/cookbook_cover_thumb)
list(APPEND BW_QML_LIBRARIES brindlewick_cookbook_cover)

# The community controls: cards, photos, meta lines, the tag picker, stars and the creator controls
# (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/community/CommunityCookbookCard.qml
  ui/widgets/community/CommunityFeedCard.qml
  ui/widgets/community/CommunityImage.qml
  ui/widgets/community/CommunityMedia.qml
  ui/widgets/community/CommunityTagPicker.qml
  ui/widgets/community/CreatorChip.qml
  ui/widgets/community/CreatorCookbookCard.qml
  ui/widgets/community/CreatorsYouFollowRail.qml
  ui/widgets/community/MetaLine.qml
  ui/widgets/community/StarRating.qml
  ui/widgets/community/StatItem.qml
)
list(APPEND BW_QML_SOURCES ui/widgets/community/communitywidgetsqml.cpp ui/widgets/community/communitywidgetsqml.h)
# The recipe previews: the publication page's dialog and the feed's sheet with its save button and
# faded excerpt.
list(APPEND BW_QML_FILES
  ui/widgets/community/CommunityRecipePreviewDialog.qml
  ui/widgets/community/CommunityRecipePreviewSheet.qml
  ui/widgets/community/SaveButton.qml
  ui/widgets/community/FadingIngredientList.qml
)
list(APPEND BW_QML_SOURCES ui/widgets/community/communitypreviewqml.cpp ui/widgets/community/communitypreviewqml.h)
list(APPEND BW_QML_LIBRARIES brindlewick_community_widgets)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/community)

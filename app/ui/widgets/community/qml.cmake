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
list(APPEND BW_QML_LIBRARIES brindlewick_community_widgets)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/community)

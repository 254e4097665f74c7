#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace bw::community {
class CommunityPublicationUpdater;
class CommunityPublishPipeline;
class PublishProgressNotifier;
class PublishRecords;
class UpdateAllProgressNotifier;
class UpdateAllSlot;
struct PublishTexts;
struct UpdateAllTexts;
} // namespace bw::community

namespace bw {

// What the publish wizard and the my-publications screen work with: the device's records of its own
// publications, the pipeline and the updater (made on first use), the progress of the wizard's publish
// and of the one update of all, which outlive the screens that set them, the one update-all slot, the
// texts in the language shown, and the sub-recipe sheet that offers the outside recipes a cookbook uses.
struct CommunityPublishing
{
    community::PublishRecords &records;
    std::function<community::CommunityPublishPipeline &()> pipeline;
    std::function<community::CommunityPublicationUpdater &()> updater;
    community::PublishProgressNotifier &progress;
    community::UpdateAllProgressNotifier &updateAllProgress;
    community::UpdateAllSlot &updateAllSlot;
    std::function<community::PublishTexts()> texts;
    std::function<community::UpdateAllTexts()> updateAllTexts;
    // The sub-recipe sheet for publishing over the cookbook's recipe ids: the ids the user took, or
    // none when the sheet was dismissed. It answers at once (every id) when nothing links outside.
    std::function<QCoro::Task<std::optional<QStringList>>(QStringList recipeIds)> chooseSubRecipes;
};

} // namespace bw

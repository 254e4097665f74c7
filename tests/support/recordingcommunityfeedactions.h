#pragma once

#include "app/ui/screens/community/communityfeedactions.h"

#include <QString>
#include <QStringList>

namespace bw::test {

// The community feed's ways out, recorded in order as "preview:<recipe id>", "save:<recipe id>",
// "publish" and "moderation", and then handed on to the program's form when a test gives one.
class RecordingCommunityFeedActions final : public CommunityFeedActions
{
public:
    void openRecipePreview(const community::CommunityRecipeFeedItem &recipe) override
    {
        calls.append(u"preview:" + recipe.id.value_or(QString()));
        if (then) {
            then->openRecipePreview(recipe);
        }
    }
    void saveRecipe(const community::CommunityRecipeFeedItem &recipe) override
    {
        calls.append(u"save:" + recipe.id.value_or(QString()));
        if (then) {
            then->saveRecipe(recipe);
        }
    }
    void openPublishChooser() override
    {
        calls.append(QStringLiteral("publish"));
        if (then) {
            then->openPublishChooser();
        }
    }
    void openModeration() override
    {
        calls.append(QStringLiteral("moderation"));
        if (then) {
            then->openModeration();
        }
    }

    QStringList calls;
    CommunityFeedActions *then = nullptr;
};

} // namespace bw::test

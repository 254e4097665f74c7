#pragma once

#include "app/ui/screens/community/communityfeedactions.h"

#include <QString>
#include <QStringList>

namespace bw::test {

// The community feed's ways out, recorded in order as "preview:<recipe id>", "save:<recipe id>",
// "publish" and "moderation".
class RecordingCommunityFeedActions final : public CommunityFeedActions
{
public:
    void openRecipePreview(const community::CommunityRecipeFeedItem &recipe) override
    {
        calls.append(u"preview:" + recipe.id.value_or(QString()));
    }
    void saveRecipe(const community::CommunityRecipeFeedItem &recipe) override
    {
        calls.append(u"save:" + recipe.id.value_or(QString()));
    }
    void openPublishChooser() override
    {
        calls.append(QStringLiteral("publish"));
    }
    void openModeration() override
    {
        calls.append(QStringLiteral("moderation"));
    }

    QStringList calls;
};

} // namespace bw::test

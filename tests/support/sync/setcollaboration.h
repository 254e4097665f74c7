#pragma once

#include "app/services/sync/synccollaboration.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw::test {

// What others share with the account, as the test sets it.
class SetCollaboration final : public sync::SyncCollaboration
{
public:
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override
    {
        return cookbooks.contains(cookbookId);
    }
    [[nodiscard]] QSet<QString> collabCookbookIds() const override
    {
        return cookbooks;
    }
    [[nodiscard]] QSet<QString> collabListIds() const override
    {
        return QSet<QString>(listPermissions.keyBegin(), listPermissions.keyEnd());
    }
    [[nodiscard]] std::optional<QString> permissionFor(const QString &listId) const override
    {
        const auto found = listPermissions.constFind(listId);
        return found == listPermissions.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    [[nodiscard]] std::optional<QDateTime> deletionsSentUntil() const override
    {
        return sentUntil;
    }
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override
    {
        return editableCookbooks.contains(cookbookId);
    }
    void markRecipeDirty(const QString &recipeId) override
    {
        dirtyRecipes.append(recipeId);
    }

    QSet<QString> cookbooks;
    QHash<QString, QString> listPermissions;
    std::optional<QDateTime> sentUntil;
    // The shared cookbooks whose recipes this account may change.
    QSet<QString> editableCookbooks;
    // The recipes marked to be sent to their owner again, in order.
    QStringList dirtyRecipes;
};

} // namespace bw::test

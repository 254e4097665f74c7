#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

namespace bw::sync {

// What the own-data push must know of the content that others share with this account, so it never
// sends their rows as this account's own: the shared cookbooks and the collaborative shopping lists
// with their permissions, and how far the collaboration has sent its item deletions.
class SyncCollaboration
{
public:
    virtual ~SyncCollaboration() = default;

    // Whether another account shares the cookbook with this one.
    [[nodiscard]] virtual bool isCollabCookbook(const QString &cookbookId) const = 0;
    // The ids of every cookbook shared with this account.
    [[nodiscard]] virtual QSet<QString> collabCookbookIds() const = 0;
    // The ids of every collaborative shopping list.
    [[nodiscard]] virtual QSet<QString> collabListIds() const = 0;
    // "read", "check", "add" or "full"; none for a list that is not collaborative.
    [[nodiscard]] virtual std::optional<QString> permissionFor(const QString &listId) const = 0;
    // The time up to which the collaboration has sent the deletions of collaborative items; none when it
    // has sent none.
    [[nodiscard]] virtual std::optional<QDateTime> deletionsSentUntil() const = 0;
    // Whether this account may change the recipes of the cookbook shared with it ("edit" or "add").
    [[nodiscard]] virtual bool canEditCookbook(const QString &cookbookId) const = 0;
    // Asks the push of shared-cookbook edits to send the recipe to the cookbook's owner again.
    virtual void markRecipeDirty(const QString &recipeId) = 0;
};

// Nothing is shared with an account until the collaboration is built.
class NoCollaboration final : public SyncCollaboration
{
public:
    [[nodiscard]] bool isCollabCookbook(const QString &) const override
    {
        return false;
    }
    [[nodiscard]] QSet<QString> collabCookbookIds() const override
    {
        return {};
    }
    [[nodiscard]] QSet<QString> collabListIds() const override
    {
        return {};
    }
    [[nodiscard]] std::optional<QString> permissionFor(const QString &) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<QDateTime> deletionsSentUntil() const override
    {
        return std::nullopt;
    }
    [[nodiscard]] bool canEditCookbook(const QString &) const override
    {
        return false;
    }
    void markRecipeDirty(const QString &) override
    {
    }
};

} // namespace bw::sync

#pragma once

#include "app/ui/neighbours/recipeneighbours.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace bw::test {

// The rights of shared cookbooks as a test sets them: which cookbooks another account shares with this
// one and which of those grant "edit" or "add". Marked recipes and sync calls are recorded.
class SettableCollaboration final : public recipeview::Collaboration
{
public:
    void share(const QString &cookbookId, bool mayAdd)
    {
        m_shared.insert(cookbookId);
        if (mayAdd) {
            m_editable.insert(cookbookId);
        } else {
            m_editable.remove(cookbookId);
        }
        ++m_revision;
    }

    [[nodiscard]] int revision() const override
    {
        return m_revision;
    }
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override
    {
        return m_shared.contains(cookbookId);
    }
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override
    {
        return m_editable.contains(cookbookId);
    }
    void markRecipeDirty(const QString &recipeId) override
    {
        marked.append(recipeId);
    }
    void sync() override
    {
        ++syncs;
    }

    QStringList marked;
    int syncs = 0;

private:
    QSet<QString> m_shared;
    QSet<QString> m_editable;
    int m_revision = 0;
};

} // namespace bw::test

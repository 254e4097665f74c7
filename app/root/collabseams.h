#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/services/collab/collabservice.h"
#include "app/services/family/familyservice.h"
#include "app/ui/neighbours/recipeneighbours.h"

#include <QPointer>

#include <functional>

namespace bw {

namespace sync {
class SyncService;
}

// The collaboration as the shopping screens, the automatic sync and start-up reach it: a sync asked
// for here is an exchange of the collaborative lists, once the root has attached it.
class CollabListSeam final : public neighbours::CollabService
{
    Q_OBJECT

public:
    explicit CollabListSeam(collab::CollabService &collab, QObject *parent = nullptr);

    void setDatabase(AppDatabase &database) override;
    [[nodiscard]] QCoro::Task<> load() override;
    [[nodiscard]] bool isCollab(const QString &listId) const override;
    [[nodiscard]] std::optional<QString> permissionFor(const QString &listId) const override;
    void syncNow(bool fullPull) override;
    [[nodiscard]] QCoro::Task<std::optional<Json>> buildListSnapshot(QString listId) override;

private:
    collab::CollabService &m_collab;
};

// The collaboration as the recipe, cookbook and import screens reach it; a sync they ask for after an
// edit in a shared cookbook is a run of the engine, once the root has attached one.
class CollabCookbookSeam final : public recipeview::Collaboration
{
public:
    explicit CollabCookbookSeam(collab::CollabService &collab);

    void attachSync(std::function<void()> sync);

    [[nodiscard]] int revision() const override;
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override;
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override;
    void markRecipeDirty(const QString &recipeId) override;
    void sync() override;

private:
    collab::CollabService &m_collab;
    std::function<void()> m_sync;
};

// What the family client's collaboration links of shopping lists need from above it: whether the list
// is collaborative already, and the list's id of the signed-in account from the sync engine.
class CollabListRekeying final : public family::ListRekeying
{
public:
    CollabListRekeying(collab::CollabService &collab, sync::SyncService &sync);

    [[nodiscard]] bool isCollab(const QString &listId) const override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> rekeyList(QString listId) override;

private:
    collab::CollabService &m_collab;
    sync::SyncService &m_sync;
};

} // namespace bw

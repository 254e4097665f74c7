#pragma once

#include "clipimportroads.h"

#include <functional>

namespace bw {

class AppDatabase;

// The program's clip roads: the link import's clip loading, the library's cookbooks, and the
// collaboration and the selected cookbook as the composition root reaches them.
class StandardClipImportRoads final : public ClipImportRoads
{
public:
    struct Services
    {
        AppDatabase &database;
        std::function<bool(const QString &cookbookId)> isCollabCookbook;
        std::function<bool(const QString &cookbookId)> canEditCookbook;
        std::function<QString()> selectedCookbookId;
    };

    explicit StandardClipImportRoads(Services services);

    QCoro::Task<ImportedRecipe> loadClip(ClipRequest request) override;
    QCoro::Task<QList<CookbookEntry>> allCookbooks() override;
    bool isCollabCookbook(const QString &cookbookId) const override;
    bool canEditCookbook(const QString &cookbookId) const override;
    std::optional<QString> selectedCookbookId() const override;

private:
    Services m_services;
};

} // namespace bw

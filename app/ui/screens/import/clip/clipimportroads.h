#pragma once

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// What the clip import screen calls outside itself: the clip's loading, the cookbooks and who may write
// to them, and the cookbook the user works in. The program hands over its own; tests a scripted one.
namespace bw {

class ClipRequest;

// A cookbook as the picker offers it.
struct CookbookEntry
{
    QString id;
    QString name;
};

class ClipImportRoads
{
public:
    virtual ~ClipImportRoads() = default;

    // The clipped recipe; throws the link import's failures.
    [[nodiscard]] virtual QCoro::Task<ImportedRecipe> loadClip(ClipRequest request) = 0;
    // Every cookbook by name; may throw.
    [[nodiscard]] virtual QCoro::Task<QList<CookbookEntry>> allCookbooks() = 0;
    [[nodiscard]] virtual bool isCollabCookbook(const QString &cookbookId) const = 0;
    [[nodiscard]] virtual bool canEditCookbook(const QString &cookbookId) const = 0;
    // The cookbook the user works in; nothing when it cannot be told.
    [[nodiscard]] virtual std::optional<QString> selectedCookbookId() const = 0;
};

} // namespace bw

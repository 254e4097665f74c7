#pragma once

#include "app/database/tables/cookbooks.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace bw {
class Catalogue;
class Router;
} // namespace bw

namespace bw::nutrition {

class BulkNutritionRunner;
class BulkNutritionSheetModel;

// The bulk nutrition sheet's opener: each sheet gets a model over a run of its own and is shown by the
// window's host (sheetRequested), whose rows open recipes on the router. Without a host nothing is
// shown.
class BulkNutritionSheetService final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("app/ui/widgets/nutrition/bulk/bulknutritionsheetmodel.h")

public:
    using MakeRunner = std::function<std::unique_ptr<BulkNutritionRunner>()>;

    // requestSync asks the account for one sync without waiting for it. The catalogue and the router
    // must outlive the service; a sheet opened without a router opens no recipe.
    BulkNutritionSheetService(MakeRunner makeRunner, std::function<void()> requestSync, const Catalogue &catalogue, Router *router, QObject *parent = nullptr);
    ~BulkNutritionSheetService() override;

    // The sheet over the cookbook's recipes; without one, over every cookbook the account may write to.
    void show(std::optional<Cookbook> cookbook);
    // The sheet over the whole library, as the nutrition settings open it.
    Q_INVOKABLE void showForLibrary();

Q_SIGNALS:
    // Show the sheet as an adaptive sheet with these options; once its view has gone, or when it
    // cannot be shown, call BulkNutritionSheetModel::viewClosed.
    void sheetRequested(bw::nutrition::BulkNutritionSheetModel *sheet, const QVariantMap &options);

private:
    MakeRunner m_makeRunner;
    std::function<void()> m_requestSync;
    const Catalogue &m_catalogue;
    QPointer<Router> m_router;
};

} // namespace bw::nutrition

#pragma once

#include "app/l10n/catalogue.h"
#include "app/router/router.h"
#include "app/ui/widgets/nutrition/bulk/bulknutritionsheetservice.h"
#include "tests/ui/widgets/nutrition/bulk/scriptedrunner.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace bw::test {

// The bulk nutrition sheet for the Qt Quick tests, as BulkNutritionFixture in the module
// BrindlewickTesting: its opener over a scripted run whose recipes, progress and report the test
// gives, a router the report's rows open recipes on, and the syncs asked for.
class BulkNutritionFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::nutrition::BulkNutritionSheetService *service READ service CONSTANT FINAL)
    // Read by polling: the sheet starts and stops its run on its own.
    Q_PROPERTY(int runs READ runs NOTIFY changed FINAL)
    // The run in flight was asked to stop.
    Q_PROPERTY(bool runStopped READ isRunStopped NOTIFY changed FINAL)
    Q_PROPERTY(QString location READ location NOTIFY changed FINAL)

public:
    explicit BulkNutritionFixture(QObject *parent = nullptr);
    ~BulkNutritionFixture() override;

    [[nodiscard]] nutrition::BulkNutritionSheetService *service();
    [[nodiscard]] int runs() const;
    [[nodiscard]] bool isRunStopped() const;
    [[nodiscard]] QString location() const;

    // The recipes loaded next: that many without nutrition, then that many entered by hand, titled
    // "Recipe 1", "Recipe 2" and so on.
    Q_INVOKABLE void setRecipes(int withoutNutrition, int entered);
    // The sheet over the cookbook "Soups".
    Q_INVOKABLE void showCookbook();
    Q_INVOKABLE void progress(int done, int total, const QString &title);
    // Ends the run: the first recipes calculated, the next ones failed.
    Q_INVOKABLE void finishRun(int calculated, int failed, bool stopped);

Q_SIGNALS:
    void changed();

private:
    Catalogue m_catalogue;
    RunnerScript m_script;
    Router m_router { QStringLiteral("/cookbooks") };
    nutrition::BulkNutritionSheetService m_service;
};

} // namespace bw::test

#pragma once

#include "app/ui/shell/palette/paletteitems.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace bw {

class PaletteRecipeSource;
class PlatformBrightness;
class Router;
class SettingsNotifier;
class ShellOverlays;

// What the command palette's rows do, and the recipes it lists. The palette's dialogs belong to other
// parts of the application, so they are asked for by signal; navigation goes through the router.
class CommandPalette : public QObject
{
    Q_OBJECT
    // The cookbook that new and imported recipes go to; empty when none is selected, which means the
    // starter cookbook.
    Q_PROPERTY(QString selectedCookbookId READ selectedCookbookId WRITE setSelectedCookbookId NOTIFY selectedCookbookIdChanged FINAL)

public:
    // Everything must outlive the palette.
    struct Services
    {
        ShellOverlays &overlays;
        Router &router;
        SettingsNotifier &settings;
        const PlatformBrightness &brightness;
        PaletteRecipeSource &recipes;
    };

    explicit CommandPalette(Services services, QObject *parent = nullptr);

    [[nodiscard]] PaletteRecipeSource &recipes() const;

    [[nodiscard]] QString selectedCookbookId() const;
    void setSelectedCookbookId(const QString &cookbookId);

    // Carries out a row's action. Everything but the shortcut sheet's toggle closes the palette first;
    // guarded navigation finishes on its own once the unsaved-editor guard has answered.
    void run(const palette::Action &action);

Q_SIGNALS:
    void selectedCookbookIdChanged();
    void newRecipeRequested(const QString &cookbookId);
    void importRecipeRequested(const QString &cookbookId);
    // The add-recipe sheet for the cookbook, its barcode scanner started at once.
    void scanBarcodeRequested(const QString &cookbookId);
    void joinWithLinkRequested();
    void pantrySheetRequested();
    void sidebarToggleRequested();

private:
    [[nodiscard]] QString cookbookId() const;
    void toggleTheme();
    QCoro::Task<> guardedGo(QString location);
    QCoro::Task<> goToDestination(ShellDestination destination);

    ShellOverlays &m_overlays;
    QPointer<Router> m_router;
    SettingsNotifier &m_settings;
    const PlatformBrightness &m_brightness;
    PaletteRecipeSource &m_recipes;
    QString m_selectedCookbookId;
};

} // namespace bw

#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/providers/observablestate.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace bw {

class DatabaseProviders;
class SettingsNotifier;

// The cookbook to select instead of one that is gone: the first (in list order) whose id continues the
// preferred id directly with "~" (the sync re-keys a colliding cookbook so), else "starter" when it is
// listed, else the first. The list must not be empty.
[[nodiscard]] QString fallbackCookbookId(const QList<Cookbook> &cookbooks, const std::optional<QString> &preferredId);

// The one selected cookbook of the program: its id, every cookbook by name, and the selected cookbook's
// row, which repairs a selection whose cookbook has vanished. Until a writer selects a cookbook, the id is
// the settings' current cookbook as they are published (they load once the event loop runs), else
// "starter"; from then on the settings no longer move it, and selecting does not write them.
class CookbookSelection final : public QObject
{
    Q_OBJECT

public:
    // Both must outlive the selection.
    CookbookSelection(SettingsNotifier &settings, DatabaseProviders &databases, QObject *parent = nullptr);
    ~CookbookSelection() override;

    [[nodiscard]] QString selectedId() const;
    // An empty id goes back to following the settings.
    void select(const QString &cookbookId);

    // Every cookbook by name, watched from the first call.
    [[nodiscard]] ObservableState<QList<Cookbook>> &cookbooks();
    // The selected cookbook's row, none when the list lacks it; loading while the list loads, failed with
    // it. When the selected id is missing from a list that is not empty, a step queued on this loop
    // selects the fallback and stores it in the settings, unless the selection moved meanwhile.
    [[nodiscard]] ObservableState<std::optional<Cookbook>> &selectedCookbook();

    [[nodiscard]] SettingsNotifier &settings() const;
    [[nodiscard]] DatabaseProviders &databases() const;

Q_SIGNALS:
    void selectedIdChanged();

private:
    class Derived;

    [[nodiscard]] QString settingsId() const;
    void publishId();
    void recompute();
    // Nobody awaits it; it ends every failure in a diagnostic line.
    QCoro::Task<> repair(QString vanishedId, QString fallbackId);

    SettingsNotifier &m_settings;
    DatabaseProviders &m_databases;
    std::optional<QString> m_chosenId;
    QString m_publishedId;
    std::unique_ptr<Derived> m_selected;
};

// After the user left or deleted the cookbook: when the selection or the stored setting names it, selects
// the fallback among the other cookbooks (no preferred id), else "starter", and stores it (awaited). A
// failure of the read or of the store reaches the caller; by then the selection is already replaced.
QCoro::Task<> moveOnFromCookbook(CookbookSelection &selection, QString cookbookId);
// Deletes the cookbook (its recipes go to the trash), then moves on from it. A failing delete reaches the
// caller before anything moves.
QCoro::Task<> deleteCookbookAndMoveOn(CookbookSelection &selection, QString cookbookId);

} // namespace bw

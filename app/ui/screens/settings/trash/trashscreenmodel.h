#pragma once

#include "app/database/daos/recipedao.h"
#include "app/models/countedlistmodel.h"
#include "app/models/idselection.h"
#include "app/ui/screens/settings/trash/trashscreenservices.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class Executor;
class QueryWatchBase;

// One recipe of the trash as the screen shows it.
struct TrashRow
{
    QString id;
    QString title;
    // The photo reference, empty when there is none to draw: a server photo path, or a local file that
    // is not there, shows the cutlery icon.
    QString photo;
    std::optional<QDateTime> deletedAt;

    friend bool operator==(const TrashRow &, const TrashRow &) = default;
};

// The trash screen: every recipe in the trash, most recently deleted first, from the watched list of
// the library (RecipeDao::watchTrash) (a restore or deletion anywhere changes only its own row), with the days left before the
// start-up purge and the deletion date read against the clock; the insertion-ordered selection of the
// select mode, pruned against each new list without leaving select mode; and the actions, each one
// database job: restore or delete one recipe, restore or delete the selection (one transaction per
// recipe in the selection's order), empty the trash. Banners name what the job actually did; a failing
// job dismisses its loading banner and shows the error, and what it did before the failure stays done.
// The base is named with its namespace for the QML type registration, which does not look it up.
class TrashScreenModel : public bw::CountedListModel
{
    Q_OBJECT
    Q_PROPERTY(bw::TrashScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // Until the first list has arrived.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
    // "Something went wrong: " and the failure's text.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged FINAL)
    // "Trash", "Trash (3)", or in select mode "2 selected".
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(bool selectMode READ selectMode NOTIFY selectionChanged FINAL)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
    // Every listed recipe is selected (the toggle then reads "Deselect all").
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bw::IdSelection *selection READ selection CONSTANT FINAL)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        PhotoRole,
        DeletedTextRole,
        DaysLeftRole,
        DaysLeftTextRole,
        WarningRole,
        SelectedRole,
    };

    explicit TrashScreenModel(QObject *parent = nullptr);
    ~TrashScreenModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] TrashScreenServices *services() const;
    void setServices(TrashScreenServices *services);
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool failed() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool selectMode() const;
    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] bool allSelected() const;
    [[nodiscard]] IdSelection *selection();

    // A tap on a card: in select mode it toggles the recipe and answers false; otherwise it answers
    // true, the screen then opens the recipe's actions sheet.
    Q_INVOKABLE bool tap(const QString &recipeId);
    // A long press: enters select mode with the recipe; nothing in select mode.
    Q_INVOKABLE void longPress(const QString &recipeId);
    // Takes the recipe out of the selection when it is selected, leaving select mode once it is empty;
    // adds it otherwise.
    Q_INVOKABLE void toggleSelect(const QString &recipeId);
    Q_INVOKABLE void selectAll();
    // Empties the selection and leaves select mode.
    Q_INVOKABLE void deselectAll();

    // The title of a listed recipe, empty for none.
    Q_INVOKABLE [[nodiscard]] QString titleOf(const QString &recipeId) const;
    // The question of the bulk deletion: "Permanently delete 3 recipes? This cannot be undone."
    Q_INVOKABLE [[nodiscard]] QString bulkDeleteQuestion() const;

    // The actions. restored() follows a restore of one recipe that took it out of the trash.
    Q_INVOKABLE void restore(const QString &recipeId);
    Q_INVOKABLE void deletePermanently(const QString &recipeId);
    Q_INVOKABLE void emptyTrash();
    Q_INVOKABLE void bulkRestore();
    Q_INVOKABLE void bulkDelete();
    // Opens the recipe's screen ("View" of the restored message).
    Q_INVOKABLE void viewRecipe(const QString &recipeId) const;

Q_SIGNALS:
    void servicesChanged();
    void stateChanged();
    void titleChanged();
    void selectionChanged();
    // '"Soup" restored', for the message at the bottom of the screen.
    void restored(const QString &recipeId, const QString &message);
    // An action's job has ended, whatever its outcome.
    void actionFinished();

private:
    [[nodiscard]] const AppLocalizations &l10n() const;
    [[nodiscard]] QDateTime now() const;
    void watch();
    void show(const QList<TrashedRecipe> &recipes);
    void showFailure(std::exception_ptr failure);
    void selectionTouched();
    // Runs the job on the database; answers its count, or nothing after a failure, which it has shown.
    QCoro::Task<std::optional<int>> run(std::function<int(Executor &, const QString &documents)> job);
    QCoro::Task<> runRestore(QString recipeId, QString title);
    QCoro::Task<> runDelete(QString recipeId);
    QCoro::Task<> runEmpty();
    QCoro::Task<> runBulkRestore(QStringList ids);
    QCoro::Task<> runBulkDelete(QStringList ids);

    QPointer<TrashScreenServices> m_services;
    QPointer<QueryWatchBase> m_watch;
    QList<TrashRow> m_rows;
    QDateTime m_now;
    IdSelection m_selection;
    bool m_selectMode = false;
    bool m_loaded = false;
    QString m_failure;
};

} // namespace bw

#pragma once

#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/ui/screens/recipe/list/pendingprompt.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class LibraryLists;
class RecipeListScreenModel;
class SelectedCookbook;
class UncategorizedRecipesState;

// The uncategorised screen: the selected cookbook's recipes without a recognised course (course mode)
// or without a recognised course and category (category mode), by title, read a page at a time as the
// library list is (its rows are those of a RecipeListScreenModel whose query leaves out the recognised
// ones), the custom ids read once for the cookbook selected when the screen opened; the selection and the four
// bulk actions. Each action works on a copy of the selection, waits for one call per recipe and ends
// with a banner (banner, shown by the screen) and the end of the selection while the screen is shown;
// a failing call ends it there with the selection kept. Its questions go to the screen
// (promptRequested, then answerPrompt or dismissPrompt).
class UncategorizedRecipesModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bw::LibraryLists *library READ library WRITE setLibrary NOTIFY inputsChanged FINAL)
    // The route's "type": "course" for course mode, anything else for category mode.
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY inputsChanged FINAL)
    // The texts of the language shown (App.catalogue); none until it is set.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY inputsChanged REQUIRED FINAL)
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool courseMode READ courseMode NOTIFY inputsChanged FINAL)
    // Until the list's first page; a failed list counts as empty.
    Q_PROPERTY(bool loading READ isLoading NOTIFY listChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY listChanged FINAL)
    Q_PROPERTY(bool selecting READ isSelecting NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged FINAL)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)

public:
    explicit UncategorizedRecipesModel(QObject *parent = nullptr);
    ~UncategorizedRecipesModel() override;

    [[nodiscard]] LibraryLists *library() const;
    // Taken once: the custom ids are read then.
    void setLibrary(LibraryLists *library);
    [[nodiscard]] QString type() const;
    void setType(const QString &type);
    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] bool isShown() const;
    void setShown(bool shown);
    [[nodiscard]] bool courseMode() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isSelecting() const;
    [[nodiscard]] QStringList selectedIds() const;
    [[nodiscard]] int selectedCount() const;

    // A row's tap (toggles while selecting, else asks for the recipe's route) and long press.
    Q_INVOKABLE void tap(const QString &recipeId);
    Q_INVOKABLE void longPress(const QString &recipeId);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void exitSelection();
    // "favorite", "course", "category" or "delete".
    Q_INVOKABLE void runBulk(const QString &action);
    Q_INVOKABLE void answerPrompt(const QVariant &answer);
    Q_INVOKABLE void dismissPrompt();

    // The action itself, for tests: true when it ran to its end.
    QCoro::Task<bool> bulk(QString action);
    // "Select All" itself, for tests: every listed recipe, read from the database, joins the selection.
    QCoro::Task<> selectEvery();

Q_SIGNALS:
    void inputsChanged();
    void listChanged();
    void selectionChanged();
    void recipeOpened(const QString &location);
    void banner(const QString &message);
    // "delete" { title, message, cancel, confirm }, "course" or "category" { title, tiles: [{ id,
    // emoji, name }] }.
    void promptRequested(const QString &kind, const QVariantMap &data);
    void promptWithdrawn();

private:
    // The catalogue or its language changed: the texts are made again.
    void retext();

    // The mode or the custom ids changed: the list's query follows.
    void refilter();
    QFuture<QVariant> ask(const QString &kind, const QVariantMap &data);

    QPointer<LibraryLists> m_library;
    QString m_type;
    bool m_shown = true;
    QPointer<Catalogue> m_catalogue;
    std::unique_ptr<SelectedCookbook> m_opened;
    std::unique_ptr<UncategorizedRecipesState> m_state;
    std::unique_ptr<RecipeListScreenModel> m_rows;
    recipelist::PendingPrompt m_prompt;
};

} // namespace bw

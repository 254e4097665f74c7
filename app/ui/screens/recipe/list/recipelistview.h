#pragma once

#include "app/database/tables/tags.h"
#include "app/ui/screens/recipe/list/pendingprompt.h"
#include "app/ui/screens/recipe/list/recipelistselection.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class AppRouter;
class LibraryLists;
class RecipeListActions;
class RecipeListScreenModel;
class RecipeNeighbourSet;
class RecipeScreenServices;
class SelectionBarModel;
class ShellState;

template<typename T>
class WatchedState;

// One shown recipe list: its visible recipes (model), the multi-selection and the bar it publishes in
// the shell's slot, the cursor of the keys (the recipe open in the detail pane), the context menu's
// and the bar's actions, and the questions those actions ask, which the screen shows as sheets and
// answers (promptRequested, then answerPrompt or dismissPrompt). QML sets the inputs when it creates
// the view; the list starts once they are all set.
class RecipeListView : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::LibraryLists *library READ library WRITE setLibrary NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bw::RecipeScreenServices *services READ services WRITE setServices NOTIFY inputsChanged FINAL)
    // The neighbours instead of the services' own (collaboration, the sub-recipe chooser); tests give
    // recording ones.
    Q_PROPERTY(bw::RecipeNeighbourSet *neighbours READ neighbours WRITE setNeighbours NOTIFY inputsChanged FINAL)
    // The shell whose selection slot the bar goes into.
    Q_PROPERTY(bw::ShellState *shell READ shell WRITE setShell NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bw::AppRouter *router READ router WRITE setRouter NOTIFY inputsChanged FINAL)
    // The component that shows barModel, put into the shell's slot while selecting.
    Q_PROPERTY(QQmlComponent *selectionBar READ selectionBar WRITE setSelectionBar NOTIFY inputsChanged FINAL)
    // The route's parameters; an empty cookbook follows the selected cookbook.
    Q_PROPERTY(QString cookbookId READ cookbookId WRITE setCookbookId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY inputsChanged FINAL)
    // The route's title, or else the catalogue key of the title it names ("navAllRecipes",
    // "browseViewAll" or "recipesTitle").
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString titleKey READ titleKey WRITE setTitleKey NOTIFY inputsChanged FINAL)
    // The title shown: the route's, else the one its key names.
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageTitleChanged FINAL)
    // Two panes fit the window: opening a recipe shows it beside the list instead of pushing its route.
    Q_PROPERTY(bool twoPane READ twoPane WRITE setTwoPane NOTIFY twoPaneChanged FINAL)
    // The screen is the one shown: the bar is published, banners and the end of an action wait for it.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged FINAL)

    // Null until the view has started.
    Q_PROPERTY(bw::RecipeListScreenModel *model READ model NOTIFY modelChanged FINAL)
    Q_PROPERTY(bw::SelectionBarModel *barModel READ barModel CONSTANT FINAL)
    Q_PROPERTY(bool selecting READ isSelecting NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged FINAL)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
    // "<selected> of <visible> selected", the narrow title while selecting.
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionTitleChanged FINAL)
    // The keys' cursor: the recipe open in the detail pane on two-pane windows; empty for none.
    Q_PROPERTY(QString openRecipeId READ openRecipeId NOTIFY openRecipeChanged FINAL)
    // The recipes a page of the list or grid shown holds, whole (at least 1): Page Down and Page Up move
    // by it. The view shown sets it.
    Q_PROPERTY(int pageSize MEMBER m_pageSize NOTIFY pageSizeChanged FINAL)
    // Recipes may be added to the listed cookbook: not a shared one that grants only reading.
    Q_PROPERTY(bool editable READ isEditable NOTIFY editableChanged FINAL)
    // The selected cookbook's name, the desktop header's subtitle; empty while unknown.
    Q_PROPERTY(QString cookbookName READ cookbookName NOTIFY cookbookNameChanged FINAL)
    // 0 small (rows), 1 medium, 2 large.
    Q_PROPERTY(int viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged FINAL)
    // The menus' entries, each { value, icon, label }.
    Q_PROPERTY(QVariantList viewSizeEntries READ viewSizeEntries NOTIFY textsChanged FINAL)
    Q_PROPERTY(QVariantList sortEntries READ sortEntries NOTIFY textsChanged FINAL)
    // The tag sheet's rows, each { id, name, icon (a glyph name), color (empty for the theme's),
    // selected }; reading it
    // starts watching the tags.
    Q_PROPERTY(QVariantList tagRows READ tagRows NOTIFY tagRowsChanged FINAL)
    Q_PROPERTY(bool tagsLoading READ tagsLoading NOTIFY tagRowsChanged FINAL)

public:
    explicit RecipeListView(QObject *parent = nullptr);
    ~RecipeListView() override;

    void classBegin() override;
    void componentComplete() override;

    [[nodiscard]] LibraryLists *library() const;
    void setLibrary(LibraryLists *library);
    [[nodiscard]] RecipeScreenServices *services() const;
    void setServices(RecipeScreenServices *services);
    [[nodiscard]] RecipeNeighbourSet *neighbours() const;
    void setNeighbours(RecipeNeighbourSet *neighbours);
    [[nodiscard]] ShellState *shell() const;
    void setShell(ShellState *shell);
    [[nodiscard]] AppRouter *router() const;
    void setRouter(AppRouter *router);
    [[nodiscard]] QQmlComponent *selectionBar() const;
    void setSelectionBar(QQmlComponent *bar);
    [[nodiscard]] QString cookbookId() const;
    void setCookbookId(const QString &id);
    [[nodiscard]] QString courseId() const;
    void setCourseId(const QString &id);
    [[nodiscard]] QString categoryId() const;
    void setCategoryId(const QString &id);
    [[nodiscard]] QString title() const;
    void setTitle(const QString &title);
    [[nodiscard]] QString titleKey() const;
    void setTitleKey(const QString &key);
    [[nodiscard]] QString pageTitle() const;
    [[nodiscard]] bool twoPane() const;
    void setTwoPane(bool twoPane);
    [[nodiscard]] bool isShown() const;
    void setShown(bool shown);

    [[nodiscard]] RecipeListScreenModel *model() const;
    [[nodiscard]] SelectionBarModel *barModel() const;
    [[nodiscard]] bool isSelecting() const;
    [[nodiscard]] QStringList selectedIds() const;
    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] QString selectionTitle() const;
    [[nodiscard]] QString openRecipeId() const;
    [[nodiscard]] bool isEditable() const;
    [[nodiscard]] QString cookbookName() const;
    [[nodiscard]] int viewSize() const;
    void setViewSize(int size);
    [[nodiscard]] QVariantList viewSizeEntries() const;
    [[nodiscard]] QVariantList sortEntries() const;
    [[nodiscard]] QVariantList tagRows();
    [[nodiscard]] bool tagsLoading() const;

    // A tap and a long press of the narrow layout. These and the other calls with a recipe's id ignore
    // an empty one: a row whose recipe has not been read yet stands for none.
    Q_INVOKABLE void tap(const QString &recipeId);
    Q_INVOKABLE void longPress(const QString &recipeId);
    // A click of the desktop layouts with the keyboard's modifiers (Qt.ShiftModifier and the like); -1
    // takes those the application last saw, which held with the click.
    Q_INVOKABLE void desktopClick(const QString &recipeId, int modifiers);
    // Beside the list on two-pane windows, else the recipe's route.
    Q_INVOKABLE void openRecipe(const QString &recipeId);
    // The detail pane's close: the cursor is cleared.
    Q_INVOKABLE void closeRecipe();
    // A key of the list's focus area: true when it was handled (presses and repeats only).
    Q_INVOKABLE bool handleKey(int key, int modifiers);
    // Page Down, Page Up, Home or End in the narrow layout, which has no cursor: the view shown turns to
    // the page the key leads to from firstShown, its first row shown (revealRequested). True when the
    // key was one of them.
    Q_INVOKABLE bool scrollKey(int key, int firstShown);
    // Page Down, Page Up, Home and End: the keys that page through the list from anywhere on the
    // screen, a search field's text aside.
    Q_INVOKABLE [[nodiscard]] bool isPagingKey(int key) const;
    // The row of the recipe open in the detail pane, -1 for none or while only the database can tell
    // where it stands: the list or grid shown is then asked to bring it into view (revealRequested)
    // once it is known.
    Q_INVOKABLE int openRecipeRow();
    // A context menu entry of a recipe: "view", "edit", "favorite", "copy", "select" or "delete".
    Q_INVOKABLE void contextAction(const QString &recipeId, const QString &action);
    // A card's heart: the favourite flag the other way.
    Q_INVOKABLE void toggleFavorite(const QString &recipeId, bool favorite);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void exitSelection();
    // A bulk action on the selection: "delete", "move", "copy", "favorite", "course" or "category".
    Q_INVOKABLE void runBulk(const QString &action);
    // Asks for the add-recipe chooser of the listed cookbook (newRecipeRequested).
    Q_INVOKABLE void addRecipe();
    // The shown question's answer: true for the delete question, the chosen id for the sheets.
    Q_INVOKABLE void answerPrompt(const QVariant &answer);
    Q_INVOKABLE void dismissPrompt();

    // The recipe list's questions, for the actions; nothing stands for a dismissed one.
    QFuture<QVariant> ask(const QString &kind, const QVariantMap &data);
    QCoro::Task<std::optional<QStringList>> chooseSubRecipes(int action, QStringList recipeIds);
    // The texts of the language shown, which the services' catalogue holds; only while there are services.
    [[nodiscard]] const AppLocalizations &catalogue() const;

Q_SIGNALS:
    void inputsChanged();
    void textsChanged();
    void pageTitleChanged();
    void twoPaneChanged();
    void shownChanged();
    void modelChanged();
    void selectionChanged();
    void selectionTitleChanged();
    void openRecipeChanged();
    void editableChanged();
    void cookbookNameChanged();
    void viewSizeChanged();
    void tagRowsChanged();
    // Show a question: "delete" { title, message, cancel, confirm }, "cookbook" { title, cookbooks:
    // [{ id, name }] }, "course" or "category" { title, tiles: [{ id, emoji, name }] }.
    void promptRequested(const QString &kind, const QVariantMap &data);
    // The question's sheet or dialog should go: it was answered meanwhile or another took its place.
    void promptWithdrawn();
    void newRecipeRequested(const QString &cookbookId);
    // A desktop click: the list's focus area takes the keyboard focus.
    void focusRequested();
    void pageSizeChanged();
    // A key moved the cursor or turned a page: the list or grid shown brings the recipe at index (of
    // the visible ones) into view, or to its top.
    void revealRequested(int index, bool atTop);

private:
    class Prompts;

    void start();
    void makeActions();
    // The services' catalogue changed language: the actions, the titles and the bar follow.
    void retext();
    void selectionUpdated();
    void updateBar();
    void updateEditable();
    // Whether the key waits for the list's count, after which retry runs.
    bool awaitsCount(int key, const std::function<void()> &retry);
    // The row, when known, is where the keys go on from.
    void setCursor(std::optional<QString> cursor, std::optional<qsizetype> row = std::nullopt);
    // The cursor's row: -1 without a cursor or when the list does not hold it, nothing when only the
    // database can tell.
    [[nodiscard]] std::optional<qsizetype> knownCursorRow() const;
    QCoro::Task<> keyFromCursor(int key, int modifiers);
    void moveCursorTo(qsizetype row, bool atTop);
    QCoro::Task<> placeCursor(quint64 serial, qsizetype row, bool atTop);
    QCoro::Task<> revealRow(QString recipeId);
    QCoro::Task<> shiftClick(QString recipeId, bool control);
    void finishClick(const QString &recipeId, const std::optional<QStringList> &range, bool shift, bool control);
    QCoro::Task<> selectEveryId();
    void selectIds(const QStringList &ids);
    QCoro::Task<> bulk(QString action, QStringList ids);
    QCoro::Task<> trashCursor();
    [[nodiscard]] RecipeNeighbourSet *neighbourSet() const;

    QPointer<LibraryLists> m_library;
    QPointer<RecipeScreenServices> m_services;
    QPointer<RecipeNeighbourSet> m_neighbours;
    QPointer<ShellState> m_shell;
    QPointer<AppRouter> m_router;
    QPointer<QQmlComponent> m_barComponent;
    QString m_cookbookId;
    QString m_courseId;
    QString m_categoryId;
    QString m_title;
    QString m_titleKey;
    bool m_twoPane = false;
    bool m_shown = true;
    bool m_complete = false;
    bool m_editable = true;
    int m_viewSize = 1;
    int m_pageSize = 1;
    int m_publishedCount = 0;
    QMetaObject::Connection m_languageConnection;
    std::unique_ptr<RecipeListScreenModel> m_model;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<RecipeListActions> m_actions;
    std::unique_ptr<SelectionBarModel> m_barModel;
    std::unique_ptr<WatchedState<QList<Tag>>> m_tags;
    recipelist::PendingPrompt m_prompt;
    recipelist::RecipeListSelection m_selection;
    std::optional<QString> m_cursor;
    // The row the keys last moved the cursor to, while the list's rows have not moved since.
    std::optional<qsizetype> m_cursorRow;
    quint64 m_cursorRowVersion = 0;
    // Counts the cursor's moves, so that a move still looking up its recipe gives way to a later one.
    quint64 m_moveSerial = 0;
    QMetaObject::Connection m_afterCount;
    QMetaObject::Connection m_collaborationConnection;
};

} // namespace bw

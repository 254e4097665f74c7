#pragma once

#include "app/ui/screens/recipe/list/pendingprompt.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

Q_MOC_INCLUDE("app/router/approuter.h")
Q_MOC_INCLUDE("app/ui/screens/recipe/collections/librarylists.h")
Q_MOC_INCLUDE("app/ui/neighbours/recipeneighbourset.h")
Q_MOC_INCLUDE("app/ui/screens/recipe/recipescreenview.h")
Q_MOC_INCLUDE("app/ui/screens/search/librarysearch.h")

namespace bw {

class AppLocalizations;
class AppRouter;
class LibraryLists;
class LibrarySearch;
class RecipeListActions;
class RecipeNeighbourSet;
class RecipeScreenServices;
class SearchResultsModel;
class SearchScreenState;

// One shown search screen: the field's text and its start (the route's query, published after the
// first frame), the results of the app-wide search as the layouts show them, the narrow layout's
// selection with its bulk actions, the recipe in the wide layout's detail pane and the context
// menu's favourite. The bulk actions' questions go to the screen (promptRequested, then answerPrompt
// or dismissPrompt). QML sets the inputs when it creates the view.
class SearchScreenView : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::LibrarySearch *search READ search WRITE setSearch NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bw::LibraryLists *library READ library WRITE setLibrary NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bw::RecipeScreenServices *services READ services WRITE setServices NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bw::AppRouter *router READ router WRITE setRouter NOTIFY inputsChanged FINAL)
    // The route's "q"; read once, when the view starts.
    Q_PROPERTY(QString routeQuery READ routeQuery WRITE setRouteQuery NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool twoPane READ twoPane WRITE setTwoPane NOTIFY twoPaneChanged FINAL)
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged FINAL)

    // The field's text; writing it searches once the screen is ready.
    Q_PROPERTY(QString fieldText READ fieldText WRITE setFieldText NOTIFY fieldTextChanged FINAL)
    // The query the layouts choose their body by, as typed: the field's until ready, then the search's.
    Q_PROPERTY(QString shownQuery READ shownQuery NOTIFY shownQueryChanged FINAL)
    Q_PROPERTY(bool ready READ isReady NOTIFY shownQueryChanged FINAL)
    // The results; null while the screen is not ready (the results count as an empty list then).
    Q_PROPERTY(bw::SearchResultsModel *results READ results NOTIFY resultsChanged FINAL)
    Q_PROPERTY(bool loading READ isLoading NOTIFY resultsChanged FINAL)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY resultsChanged FINAL)
    // "Something went wrong: <error>" while failed.
    Q_PROPERTY(QString errorText READ errorText NOTIFY resultsChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY resultsChanged FINAL)
    // The wide title's count ("No recipes", "1 recipe", "3 recipes"); empty without a list at hand.
    Q_PROPERTY(QString countText READ countText NOTIFY resultsChanged FINAL)

    Q_PROPERTY(bool selecting READ isSelecting NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged FINAL)
    // "<selected> of <listed> selected".
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY selectionChanged FINAL)
    // Every listed result is selected: the strip's button reads "Deselect All".
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged FINAL)
    // The recipe in the detail pane; empty for none.
    Q_PROPERTY(QString detailRecipeId READ detailRecipeId NOTIFY detailChanged FINAL)

public:
    explicit SearchScreenView(QObject *parent = nullptr);
    ~SearchScreenView() override;

    void classBegin() override;
    void componentComplete() override;

    [[nodiscard]] LibrarySearch *search() const;
    void setSearch(LibrarySearch *search);
    [[nodiscard]] LibraryLists *library() const;
    void setLibrary(LibraryLists *library);
    [[nodiscard]] RecipeScreenServices *services() const;
    void setServices(RecipeScreenServices *services);
    [[nodiscard]] AppRouter *router() const;
    void setRouter(AppRouter *router);
    [[nodiscard]] QString routeQuery() const;
    void setRouteQuery(const QString &query);
    [[nodiscard]] bool twoPane() const;
    void setTwoPane(bool twoPane);
    [[nodiscard]] bool isShown() const;
    void setShown(bool shown);

    [[nodiscard]] QString fieldText() const;
    void setFieldText(const QString &text);
    [[nodiscard]] QString shownQuery() const;
    [[nodiscard]] bool isReady() const;
    [[nodiscard]] SearchResultsModel *results() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] int count() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool isSelecting() const;
    [[nodiscard]] QStringList selectedIds() const;
    [[nodiscard]] QString selectionText() const;
    [[nodiscard]] bool allSelected() const;
    [[nodiscard]] QString detailRecipeId() const;

    // The screen's first frame has been drawn: the field's text is published and the field focused.
    Q_INVOKABLE void firstFrameDrawn();
    // A card's tap and long press in the narrow layout.
    Q_INVOKABLE void tap(const QString &recipeId);
    Q_INVOKABLE void longPress(const QString &recipeId);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void exitSelection();
    // A wide row's click: beside the list with two panes, else the recipe's route.
    Q_INVOKABLE void open(const QString &recipeId);
    Q_INVOKABLE void closeDetail();
    // Page Down, Page Up, Home or End over the results, as in the library's list, by pages of pageSize
    // results (those the list shown holds whole): beside the list with two panes, the recipe in the
    // detail pane moves as the list's cursor does; otherwise the list shown turns to the page the key
    // leads to from firstShown, its first result shown (revealRequested). True when the key was one
    // of them.
    Q_INVOKABLE bool pageKey(int key, int firstShown, int pageSize);
    // The wide row's menu: "view", "edit" or "favorite".
    Q_INVOKABLE void menuAction(const QString &recipeId, const QString &action);
    // A bulk action on the selection: "favorite", "copy", "move" or "delete".
    Q_INVOKABLE void runBulk(const QString &action);
    Q_INVOKABLE void answerPrompt(const QVariant &answer);
    Q_INVOKABLE void dismissPrompt();

    // The screen's questions, for the actions; nothing stands for a dismissed one.
    QFuture<QVariant> ask(const QString &kind, const QVariantMap &data);
    QCoro::Task<std::optional<QStringList>> chooseSubRecipes(int action, QStringList recipeIds);
    // The texts of the language shown, which the services' catalogue holds; only while there are services.
    [[nodiscard]] const AppLocalizations &catalogue() const;

Q_SIGNALS:
    void inputsChanged();
    void textsChanged();
    void twoPaneChanged();
    void shownChanged();
    void fieldTextChanged();
    void shownQueryChanged();
    void resultsChanged();
    void selectionChanged();
    void detailChanged();
    // The field should take the keyboard focus.
    void focusRequested();
    // The list shown brings the result at index into view, or to its top.
    void revealRequested(int index, bool atTop);
    // Show a question: "delete" { title, message, cancel, confirm } or "cookbook" { title, cookbooks:
    // [{ id, name }] }.
    void promptRequested(const QString &kind, const QVariantMap &data);
    void promptWithdrawn();

private:
    class Prompts;

    void start();
    void makeActions();
    // The services' catalogue changed language: the actions and the texts follow.
    void retext();
    void resultsUpdated();
    void setDetail(const QString &recipeId);
    void push(const QString &location);
    QCoro::Task<> bulk(QString action, QStringList ids);
    QCoro::Task<bool> bulkFavorite(QStringList ids);
    QCoro::Task<> writeFavorite(QString recipeId, bool favorite);
    [[nodiscard]] RecipeNeighbourSet *neighbourSet() const;

    QPointer<LibrarySearch> m_search;
    QPointer<LibraryLists> m_library;
    QPointer<RecipeScreenServices> m_services;
    QPointer<AppRouter> m_router;
    QString m_routeQuery;
    bool m_complete = false;
    bool m_twoPane = false;
    bool m_shown = true;
    QMetaObject::Connection m_languageConnection;
    std::unique_ptr<SearchScreenState> m_state;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<RecipeListActions> m_actions;
    recipelist::PendingPrompt m_prompt;
    // In the order they were selected.
    QStringList m_selected;
    bool m_selecting = false;
    QString m_detailRecipeId;
};

} // namespace bw

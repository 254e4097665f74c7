#pragma once

#include "app/services/community/recipesaver.h"
#include "app/services/family/familyservice.h"
#include "app/ui/screens/share/sharedrecipemodel.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AppDatabase;
class AppLocalizations;
class AppSnackbar;
class Catalogue;
class Clock;

// What the share viewer reaches of the program: made once by the composition root over the one family
// client, the library, the account services and the collaboration service, and by the tests over their
// own.
class ShareViewerServices : public QObject
{
    Q_OBJECT

public:
    // Whether the screen that asked is still shown.
    using Shown = std::function<bool()>;

    struct Parts
    {
        Catalogue &catalogue;
        QPointer<AppSnackbar> snackbar;
        // The anonymous read of a code, the share photo address and the join.
        family::FamilyService &shares;
        AppDatabase &database;
        Clock &clock;
        // Until the sign-in state has settled, at most its own limit; never fails.
        std::function<QCoro::Task<>()> waitForAuthReady;
        std::function<bool()> signedIn;
        // The account services' sign-in prompt: true when an account is signed in afterwards.
        std::function<QCoro::Task<bool>(QString message, QString icon, Shown shown)> promptSignIn;
        std::function<QCoro::Task<>()> signOut;
        // The collaboration service's records of a joined list or cookbook, and the pulls after a join.
        std::function<QCoro::Task<>(QString listId, QString permission)> markCollab;
        std::function<QCoro::Task<>()> syncAfterJoin;
        std::function<QCoro::Task<>(
            QString cookbookId, QString permission, std::optional<QString> ownerAvatarUrl, std::optional<QString> ownerId, std::optional<QString> ownerName)>
            markCollabCookbook;
        std::function<QCoro::Task<>()> pullSharedNow;
        // The library's selected cookbook.
        std::function<void(QString cookbookId)> selectCookbook;
        // Saves a shared recipe with what it includes into the cookbook; raises on failure
        // (community::saveSharedRecipe over the library and the image service).
        std::function<QCoro::Task<community::SharedRecipeSaved>(Json recipe, QList<Json> shownRecipes, QString cookbookId, QString code)> saveSharedRecipe;
    };

    explicit ShareViewerServices(Parts parts, QObject *parent = nullptr);

    [[nodiscard]] const Parts &parts() const
    {
        return m_parts;
    }

private:
    Parts m_parts;
};

// The share viewer's state while it lives: the anonymous read of the link's code, then one of the
// error panels, a shared recipe, a cookbook's recipes or a shopping list, with who shared it and how
// long the link is valid; and the actions from there (saving a recipe into a cookbook, copying a list,
// joining a live list or cookbook). Every text is ready here; the page only lays them out and carries
// out where the model sends it.
class ShareViewerModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::ShareViewerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged FINAL)

    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
    // "", "expired", "no_connection" or "failed".
    Q_PROPERTY(QString error READ error NOTIFY stateChanged FINAL)
    // A save, a list copy or a join is running: every action button is disabled.
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged FINAL)

    // The error panel.
    Q_PROPERTY(QString errorIcon READ errorIcon NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged FINAL)
    // Empty for none.
    Q_PROPERTY(QString errorHint READ errorHint NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString errorActionLabel READ errorActionLabel NOTIFY stateChanged FINAL)
    // Empty when the panel has no "Go Home".
    Q_PROPERTY(QString goHomeLabel READ goHomeLabel NOTIFY stateChanged FINAL)

    // Loaded: a shopping list, else recipes.
    Q_PROPERTY(bool showsList READ showsList NOTIFY stateChanged FINAL)
    // The shared-by banner.
    Q_PROPERTY(QString sharedByText READ sharedByText NOTIFY stateChanged FINAL)
    // The sharer's picture: an https address with a host, else empty and a person icon shows.
    Q_PROPERTY(QUrl avatarSource READ avatarSource NOTIFY stateChanged FINAL)
    // "Expires: …", worked out by the clock each time it is read; empty when no expiry is known.
    Q_PROPERTY(QString expiryText READ expiryText NOTIFY stateChanged FINAL)

    // The shown recipes as SharedRecipeModels, in the reply's order.
    Q_PROPERTY(QVariantList recipes READ recipeList NOTIFY stateChanged FINAL)
    // The one shown recipe in full; null for any other number.
    Q_PROPERTY(bw::SharedRecipeModel *singleRecipe READ singleRecipe NOTIFY stateChanged FINAL)
    // "2 recipes"; empty when one recipe shows in full.
    Q_PROPERTY(QString countText READ countText NOTIFY stateChanged FINAL)
    // "join" (a live cookbook), "save" (exactly one recipe) or "" (none).
    Q_PROPERTY(QString bottomBar READ bottomBar NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString bottomBarLabel READ bottomBarLabel NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString bottomBarIcon READ bottomBarIcon NOTIFY stateChanged FINAL)

    // The list body.
    Q_PROPERTY(QString listName READ listName NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString listSubtitle READ listSubtitle NOTIFY stateChanged FINAL)
    // {"checked": bool, "name", "amount"} each.
    Q_PROPERTY(QVariantList listItems READ listItems NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString listActionLabel READ listActionLabel NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString listActionIcon READ listActionIcon NOTIFY stateChanged FINAL)

    // The cookbook chooser of a save, while it is asked for.
    Q_PROPERTY(QString chooserTitle READ chooserTitle NOTIFY chooserChanged FINAL)
    // {"id", "name"} each.
    Q_PROPERTY(QVariantList chooserCookbooks READ chooserCookbooks NOTIFY chooserChanged FINAL)

public:
    enum class Error {
        None,
        Expired,
        NoConnection,
        Failed,
    };

    explicit ShareViewerModel(QObject *parent = nullptr);
    ~ShareViewerModel() override;

    [[nodiscard]] ShareViewerServices *services() const
    {
        return m_services;
    }
    void setServices(ShareViewerServices *services);
    [[nodiscard]] QString code() const
    {
        return m_code;
    }
    void setCode(const QString &code);

    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] Error errorKind() const
    {
        return m_error;
    }
    [[nodiscard]] QString error() const;
    [[nodiscard]] bool busy() const
    {
        return m_busy;
    }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString errorIcon() const;
    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] QString errorHint() const;
    [[nodiscard]] QString errorActionLabel() const;
    [[nodiscard]] QString goHomeLabel() const;
    [[nodiscard]] bool showsList() const;
    [[nodiscard]] QString sharerName() const;
    [[nodiscard]] QString sharedByText() const;
    [[nodiscard]] QUrl avatarSource() const;
    [[nodiscard]] QString expiryText() const;
    // The label of the time left until the expiry, by the services' clock.
    [[nodiscard]] QString formatExpiry(const QDateTime &expiresAt) const;
    [[nodiscard]] QList<QObject *> recipes() const;
    [[nodiscard]] QVariantList recipeList() const;
    [[nodiscard]] SharedRecipeModel *singleRecipe() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString bottomBar() const;
    [[nodiscard]] QString bottomBarLabel() const;
    [[nodiscard]] QString bottomBarIcon() const;
    [[nodiscard]] QString listName() const;
    [[nodiscard]] QString listSubtitle() const;
    [[nodiscard]] QVariantList listItems() const;
    [[nodiscard]] QString listActionLabel() const;
    [[nodiscard]] QString listActionIcon() const;
    [[nodiscard]] QString chooserTitle() const
    {
        return m_chooserTitle;
    }
    [[nodiscard]] QVariantList chooserCookbooks() const
    {
        return m_chooserCookbooks;
    }
    // The decoded reply; null before it and for a reply of null.
    [[nodiscard]] const Json &data() const
    {
        return m_data;
    }

    // The controls. Each does nothing while busy (or, for the error panel, without an error).
    Q_INVOKABLE void load();
    // "Retry" or "Try another link".
    Q_INVOKABLE void activateErrorAction();
    Q_INVOKABLE void goHome();
    // The bottom bar's button: the cookbook join or the save of the one recipe.
    Q_INVOKABLE void activateBottomBar();
    // The save button of a recipe tile.
    Q_INVOKABLE void saveRecipeAt(int index);
    // The list body's button: the copy, or the join of a live list.
    Q_INVOKABLE void activateListAction();
    // The chooser's answer: a cookbook picked, or the sheet closed without one.
    Q_INVOKABLE void chooseCookbook(const QString &cookbookId);
    Q_INVOKABLE void dismissChooser();

    // The operations behind the controls, for the tests to await.
    QCoro::Task<> fetchShareData();
    QCoro::Task<> promptSave(Json recipe);
    QCoro::Task<> saveRecipe(Json recipe, QString cookbookId);
    QCoro::Task<> importSnapshotList();
    // The shared first steps of both joins: the joined share, or none (busy is then clear again).
    QCoro::Task<std::optional<family::ShareJoinInfo>> joinInvite(QString signInMessage);
    QCoro::Task<> joinCollabList();
    QCoro::Task<> joinCollabCookbook();

Q_SIGNALS:
    void servicesChanged();
    void codeChanged();
    void stateChanged();
    void chooserChanged();
    // The chooser of cookbooks is to be shown (chooserTitle, chooserCookbooks).
    void chooserRequested();
    // The screen goes to another location ("/", "/shopping").
    void navigationRequested(const QString &location);
    // The join-with-link dialog for any link, whose target takes this screen's place.
    void anotherLinkRequested();

private:
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] QString shareType() const;
    [[nodiscard]] bool isCollab() const;
    [[nodiscard]] QList<Json> shownRecipes() const;
    void setBusy(bool busy);
    void rebuildRecipes();
    void clearChooser();
    [[nodiscard]] AppSnackbar *snackbar() const;

    QPointer<ShareViewerServices> m_services;
    QPointer<Catalogue> m_catalogue;
    // False once the screen has gone: every step after an await checks it before touching the state.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Counts the loads begun, so that only the latest one's answer is taken over.
    int m_loads = 0;
    QString m_code;
    bool m_loading = true;
    bool m_busy = false;
    Error m_error = Error::None;
    Json m_data;
    QList<QObject *> m_recipes;
    // The recipe the chooser would save.
    std::optional<Json> m_chooserRecipe;
    QString m_chooserTitle;
    QVariantList m_chooserCookbooks;
};

} // namespace bw

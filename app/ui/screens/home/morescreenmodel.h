#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AccountStatus;
class HomeServices;

namespace account {
struct AuthState;
} // namespace account

namespace more {

// The rows of the more screen, in the order they are shown, each named by its action.
enum class Row {
    AllRecipes,
    Favorites,
    Cookbooks,
    PantryCooking,
    Pantry,
    ImportRecipe,
    AddBook,
    ImportGuides,
    Transfer,
    JoinWithLink,
    Family,
    InviteFriends,
    Settings,
    Help
};

// The action id of a row ("allRecipes", …) and back; none for an unknown id.
[[nodiscard]] QString rowId(Row row);
[[nodiscard]] std::optional<Row> rowOf(const QString &id);
// The location a row pushes; empty for the rows that open a dialog or share.
[[nodiscard]] QString rowLocation(Row row);

} // namespace more

// The more screen's model: the account header, the rows of the five groups with their counts, and the
// version line. A row whose screen is not built is not shown; its counts come from the same states the
// homes read, and a count is offered only once known and above zero.
class MoreScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::HomeServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)

    // The header.
    Q_PROPERTY(QString title READ title NOTIFY headerChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY headerChanged FINAL)
    // The upper-cased first character of the display name when signed in with one; else empty and the
    // circle shows the person icon.
    Q_PROPERTY(QString initial READ initial NOTIFY headerChanged FINAL)
    // The avatar's picture: an https address with a host, else empty (avatarSource).
    Q_PROPERTY(QUrl avatarSource READ avatarSource NOTIFY headerChanged FINAL)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY headerChanged FINAL)
    Q_PROPERTY(bool signingIn READ isSigningIn NOTIFY headerChanged FINAL)
    // Signed out and no sign-in under way: the "Continue with Google" button shows.
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY headerChanged FINAL)
    // A tap on the header opens the account screen: only when that screen is built and no sign-in runs.
    Q_PROPERTY(bool headerTappable READ isHeaderTappable NOTIFY headerChanged FINAL)
    Q_PROPERTY(QString signInLabel READ signInLabel NOTIFY textsChanged FINAL)
    // The community card: shown signed in once the slot holds figures.
    Q_PROPERTY(bool showsFigures READ showsFigures NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString followersText READ followersText NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString followingText READ followingText NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString downloadsText READ downloadsText NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString followersLabel READ followersLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString followingLabel READ followingLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString downloadsLabel READ downloadsLabel NOTIFY textsChanged FINAL)
    // The card opens the community screen where it is built.
    Q_PROPERTY(bool figuresTappable READ figuresTappable NOTIFY figuresChanged FINAL)

    // The group captions.
    Q_PROPERTY(QString libraryLabel READ libraryLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString kitchenLabel READ kitchenLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString addRecipesLabel READ addRecipesLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString sharingLabel READ sharingLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString appLabel READ appLabel NOTIFY textsChanged FINAL)
    // The rows by action id: { shown, icon, title, subtitle, chevron, count (0 for none) }.
    Q_PROPERTY(QVariantMap rows READ rows NOTIFY rowsChanged FINAL)
    // The selected cookbook, else "starter": where the import sheet files a recipe.
    Q_PROPERTY(QString cookbookId READ cookbookId NOTIFY rowsChanged FINAL)
    Q_PROPERTY(QString versionText READ versionText NOTIFY textsChanged FINAL)

public:
    // Whether a location shows a built screen; the program's page table unless a test gives another.
    using BuiltCheck = std::function<bool(const QString &)>;

    explicit MoreScreenModel(QObject *parent = nullptr);
    ~MoreScreenModel() override;

    [[nodiscard]] HomeServices *services() const;
    // Set once, by QML; later calls are ignored.
    void setServices(HomeServices *services);
    // Set before the services, for a test's own idea of which screens are built.
    void setBuiltCheck(BuiltCheck check);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString initial() const;
    [[nodiscard]] QUrl avatarSource() const;
    [[nodiscard]] bool isSignedIn() const;
    [[nodiscard]] bool isSigningIn() const;
    [[nodiscard]] bool showsSignIn() const;
    [[nodiscard]] bool isHeaderTappable() const;
    [[nodiscard]] QString signInLabel() const;
    [[nodiscard]] bool showsFigures() const;
    [[nodiscard]] QString followersText() const;
    [[nodiscard]] QString followingText() const;
    [[nodiscard]] QString downloadsText() const;
    [[nodiscard]] QString followersLabel() const;
    [[nodiscard]] QString followingLabel() const;
    [[nodiscard]] QString downloadsLabel() const;
    [[nodiscard]] bool figuresTappable() const;
    // The group captions by group id ("library", "kitchen", "addRecipes", "sharing", "app").
    [[nodiscard]] QVariantMap groupLabels() const;
    [[nodiscard]] QString libraryLabel() const;
    [[nodiscard]] QString kitchenLabel() const;
    [[nodiscard]] QString addRecipesLabel() const;
    [[nodiscard]] QString sharingLabel() const;
    [[nodiscard]] QString appLabel() const;
    [[nodiscard]] QVariantMap rows() const;
    [[nodiscard]] QString cookbookId() const;
    [[nodiscard]] QString versionText() const;

    // The header's button: starts the sign-in; the header follows its state.
    Q_INVOKABLE void signInWithGoogle();
    // A tap on the header: opens the account screen where it may (headerTappable).
    Q_INVOKABLE void openAccount();
    // A tap on the community card.
    Q_INVOKABLE void openCommunity();
    // A row's tap by its action id. The rows of dialogs are QML's; the invitation is shared with the
    // anchor, the list's box in window coordinates.
    Q_INVOKABLE void activate(const QString &id, const QRectF &anchor = {});

Q_SIGNALS:
    void servicesChanged();
    void headerChanged();
    void textsChanged();
    void rowsChanged();
    void figuresChanged();

private:
    void start();
    void followCookbook();
    // Loads the figures once for each account signed in while the screen shows.
    void loadFigures();
    [[nodiscard]] bool isBuilt(more::Row row) const;
    [[nodiscard]] AccountStatus *account() const;

    QPointer<HomeServices> m_services;
    BuiltCheck m_built;
    std::unique_ptr<QObject> m_cookbookContext;
    QString m_followedCookbook;
    QString m_figuresLoadedFor;
};

} // namespace bw

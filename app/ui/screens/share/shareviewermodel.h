#pragma once

#include "app/services/community/recipesaver.h"
#include "app/services/family/familyservice.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace bw {

class AppDatabase;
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

// The share viewer's state while it lives (built by the share viewer's step).
class ShareViewerModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::ShareViewerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged FINAL)

public:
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

Q_SIGNALS:
    void servicesChanged();
    void codeChanged();

private:
    QPointer<ShareViewerServices> m_services;
    QString m_code;
};

} // namespace bw

#pragma once

#include "app/services/family/familyservice.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class AppSnackbar;
class Catalogue;

// What the family join screen reaches of the program: made once by the composition root over the one
// family client and the account services, and by the tests over their own.
class FamilyJoinScreenServices : public QObject
{
    Q_OBJECT

public:
    // Whether the screen that asked is still shown.
    using Shown = std::function<bool()>;

    struct Parts
    {
        Catalogue &catalogue;
        QPointer<AppSnackbar> snackbar;
        family::FamilyGroup &family;
        // Until the sign-in state has settled (a restore at start-up), at most its own limit; never fails.
        std::function<QCoro::Task<>()> waitForAuthReady;
        // An account with its sign-in token is signed in.
        std::function<bool()> signedIn;
        // The account services' sign-in prompt with its message and icon: true when an account is
        // signed in afterwards.
        std::function<QCoro::Task<bool>(QString message, QString icon, Shown shown)> promptSignIn;
        std::function<QCoro::Task<>()> signOut;
    };

    explicit FamilyJoinScreenServices(Parts parts, QObject *parent = nullptr);

    [[nodiscard]] const Parts &parts() const
    {
        return m_parts;
    }

private:
    Parts m_parts;
};

// The family join screen's state while it lives: the preview of the invite code's family once the
// sign-in state has settled, and the one panel that the screen shows for it, with its texts and what
// its two buttons do. Nothing joins until the user presses the join button of a preview.
class FamilyJoinScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::FamilyJoinScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The route's code as it came; shown upper-cased, sent unchanged.
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged FINAL)

    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool joining READ joining NOTIFY stateChanged FINAL)
    // "signIn", "generic", "alreadyMember", "otherFamily", "full", "ready", "invalid", "sessionExpired",
    // "network" or "failed".
    Q_PROPERTY(QString panel READ panelName NOTIFY stateChanged FINAL)
    // The panel's icon of the icon font; the ready panel shows the owner's avatar in its place.
    Q_PROPERTY(QString icon READ icon NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool showsAvatar READ showsAvatar NOTIFY stateChanged FINAL)
    // The owner's picture: an https address with a host, else empty and the family icon shows.
    Q_PROPERTY(QUrl avatarSource READ avatarSource NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged FINAL)
    // Empty for none.
    Q_PROPERTY(QString body READ body NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString detail READ detail NOTIFY stateChanged FINAL)
    // Empty when the panel has no such button.
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool primaryEnabled READ primaryEnabled NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool primaryBusy READ primaryBusy NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString secondaryLabel READ secondaryLabel NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool secondaryEnabled READ secondaryEnabled NOTIFY stateChanged FINAL)

public:
    enum class Panel {
        SignIn,
        // The backend offers no previews: the code alone.
        Generic,
        AlreadyMember,
        OtherFamily,
        Full,
        Ready,
        Invalid,
        SessionExpired,
        Network,
        Failed,
    };

    explicit FamilyJoinScreenModel(QObject *parent = nullptr);
    ~FamilyJoinScreenModel() override;

    [[nodiscard]] FamilyJoinScreenServices *services() const
    {
        return m_services;
    }
    void setServices(FamilyJoinScreenServices *services);
    [[nodiscard]] QString code() const
    {
        return m_code;
    }
    void setCode(const QString &code);

    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] bool joining() const
    {
        return m_joining;
    }
    [[nodiscard]] Panel panel() const;
    [[nodiscard]] QString panelName() const;
    [[nodiscard]] QString icon() const;
    [[nodiscard]] bool showsAvatar() const;
    [[nodiscard]] QUrl avatarSource() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] QString detail() const;
    [[nodiscard]] QString primaryLabel() const;
    [[nodiscard]] bool primaryEnabled() const;
    [[nodiscard]] bool primaryBusy() const;
    [[nodiscard]] QString secondaryLabel() const;
    [[nodiscard]] bool secondaryEnabled() const;

    // When the screen opens: the preview once the sign-in state has settled.
    Q_INVOKABLE void load();
    // The panel's buttons; a disabled one does nothing.
    Q_INVOKABLE void activatePrimary();
    Q_INVOKABLE void activateSecondary();

    // The operations behind the controls, for the tests to await.
    QCoro::Task<> loadTask();
    // expired: from the panel of an expired session, which signs out first.
    QCoro::Task<> signInTask(bool expired);
    QCoro::Task<> joinTask();

Q_SIGNALS:
    void servicesChanged();
    void codeChanged();
    void stateChanged();
    // The screen goes to another location ("/settings/family", "/").
    void navigationRequested(const QString &location);
    // The screen closes: back, or home when it was the first one.
    void closeRequested();
    // The join-with-link dialog for families, whose target takes this screen's place.
    void anotherLinkRequested();

private:
    [[nodiscard]] const AppLocalizations &texts() const;

    QPointer<FamilyJoinScreenServices> m_services;
    QPointer<Catalogue> m_catalogue;
    // False once the screen has gone: every step after an await checks it before touching the state.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Counts the loads begun, so that only the latest one's answer is taken over.
    int m_loads = 0;
    QString m_code;
    bool m_loading = true;
    bool m_joining = false;
    bool m_needsSignIn = false;
    std::optional<family::FamilyInvitePreview> m_preview;
    bool m_previewUnsupported = false;
    std::optional<family::InviteErrorKind> m_error;
};

} // namespace bw

#pragma once

#include "app/models/keyedlistmodel.h"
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
class Clipboard;
class FamilyInviteSheetModel;
class SystemShare;

// What the family screen reaches of the program: made once by the composition root over the one family
// client and the account services, and by the tests over their own.
class FamilyScreenServices : public QObject
{
    Q_OBJECT

public:
    // Whether the screen that asked is still shown.
    using Shown = std::function<bool()>;

    struct Parts
    {
        Catalogue &catalogue;
        QPointer<AppSnackbar> snackbar;
        Clipboard &clipboard;
        SystemShare &share;
        family::FamilyGroup &family;
        // The account services' sign-in prompt with its message and icon: true at once when an account
        // is signed in.
        std::function<QCoro::Task<bool>(QString message, QString icon, Shown shown)> promptSignIn;
        std::function<QCoro::Task<>()> signOut;
        // An account with its sign-in token is signed in.
        std::function<bool()> signedIn;
        // The signed-in account's id, none when signed out.
        std::function<std::optional<QString>()> currentUserId;
        // Opens the join-with-link dialog for a family invitation.
        std::function<void()> requestJoin;
    };

    explicit FamilyScreenServices(Parts parts, QObject *parent = nullptr);

    [[nodiscard]] const Parts &parts() const
    {
        return m_parts;
    }

private:
    Parts m_parts;
};

// One member's row as the members card shows it.
struct FamilyMemberRow
{
    QString userId;
    QString displayName;
    // The name, with " (You)" for the viewer.
    QString title;
    QString email;
    QString initial;
    QUrl avatarSource;
    bool isOwner = false;
    bool isViewer = false;
    // The viewer may remove this member.
    bool removable = false;

    friend bool operator==(const FamilyMemberRow &, const FamilyMemberRow &) = default;
};

// The members of the shown family, in the family's order, keyed by their user ids.
class FamilyMembersModel : public KeyedListModel
{
    Q_OBJECT

public:
    enum Role {
        UserIdRole = Qt::UserRole + 1,
        DisplayNameRole,
        TitleRole,
        EmailRole,
        InitialRole,
        AvatarSourceRole,
        IsOwnerRole,
        IsViewerRole,
        RemovableRole,
    };

    using KeyedListModel::KeyedListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<FamilyMemberRow> &rows);
    [[nodiscard]] const QList<FamilyMemberRow> &rows() const
    {
        return m_rows;
    }

private:
    QList<FamilyMemberRow> m_rows;
};

// The rows of a family's members for a viewer (none when signed out). A remove button needs an admin
// viewer and a member who is neither an owner by role, nor the viewer, nor the owner the cached family
// names.
[[nodiscard]] QList<FamilyMemberRow> familyMemberRows(
    const family::FamilyInfo &family, const std::optional<QString> &viewerId, const std::optional<QString> &cachedOwnerId, const AppLocalizations &texts);

// The family screen's state while it is shown: loading, no family or the family, with the texts and
// rules of its cards, and the flows of its buttons and dialogs. Every change reloads the family; a
// change that fails says so in the error banner and keeps the family shown.
class FamilyScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::FamilyScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // "loading", "none" or "family".
    Q_PROPERTY(QString state READ state NOTIFY familyChanged FINAL)
    Q_PROPERTY(QString familyName READ familyName NOTIFY familyChanged FINAL)
    // The viewer's role in upper case.
    Q_PROPERTY(QString roleBadge READ roleBadge NOTIFY familyChanged FINAL)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY familyChanged FINAL)
    Q_PROPERTY(int maxMembers READ maxMembers NOTIFY familyChanged FINAL)
    Q_PROPERTY(bool full READ full NOTIFY familyChanged FINAL)
    // The member count over the seats, within 0..1; 1 without seats.
    Q_PROPERTY(double progress READ progress NOTIFY familyChanged FINAL)
    Q_PROPERTY(QString membersCountText READ membersCountText NOTIFY familyChanged FINAL)
    // Empty when the family is full.
    Q_PROPERTY(QString seatsLeftText READ seatsLeftText NOTIFY familyChanged FINAL)
    // No one but the viewer is a member.
    Q_PROPERTY(bool alone READ alone NOTIFY familyChanged FINAL)
    Q_PROPERTY(QString inviteCode READ inviteCode NOTIFY familyChanged FINAL)
    Q_PROPERTY(QString fullBody READ fullBody NOTIFY familyChanged FINAL)
    Q_PROPERTY(bool canRegenerate READ canRegenerate NOTIFY familyChanged FINAL)
    Q_PROPERTY(bool canRename READ canRename NOTIFY familyChanged FINAL)
    // The owner deletes the family; everyone else leaves it.
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY familyChanged FINAL)
    Q_PROPERTY(bw::FamilyMembersModel *members READ members CONSTANT FINAL)
    // The invite sheet's model of the last prepareInviteSheet, owned by this model; null before.
    Q_PROPERTY(bw::FamilyInviteSheetModel *inviteSheet READ inviteSheet NOTIFY inviteSheetChanged FINAL)

public:
    explicit FamilyScreenModel(QObject *parent = nullptr);
    ~FamilyScreenModel() override;

    [[nodiscard]] FamilyScreenServices *services() const
    {
        return m_services;
    }
    void setServices(FamilyScreenServices *services);

    [[nodiscard]] QString state() const;
    [[nodiscard]] const std::optional<family::FamilyInfo> &family() const
    {
        return m_family;
    }
    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] QString familyName() const;
    [[nodiscard]] QString roleBadge() const;
    [[nodiscard]] int memberCount() const;
    [[nodiscard]] int maxMembers() const;
    [[nodiscard]] bool full() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString membersCountText() const;
    [[nodiscard]] QString seatsLeftText() const;
    [[nodiscard]] bool alone() const;
    [[nodiscard]] QString inviteCode() const;
    [[nodiscard]] QString fullBody() const;
    [[nodiscard]] bool canRegenerate() const;
    [[nodiscard]] bool canRename() const;
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] FamilyMembersModel *members() const
    {
        return m_members;
    }

    // The reload, also the pull on the family view's list; loaded() when it has ended.
    Q_INVOKABLE void load();
    // The no-family view's buttons: the sign-in first, then the create dialog (createRequested) or the
    // join-with-link dialog.
    Q_INVOKABLE void startCreate();
    Q_INVOKABLE void startJoin();
    // The page is the one shown again (the join screen the join dialog opened has gone): after the
    // join flow the family is read again, once.
    Q_INVOKABLE void shownAgain();
    // The create dialog's button and Enter key: false, leaving the dialog open, for a blank name.
    Q_INVOKABLE bool create(const QString &name);
    // The rename dialog's Save: false for a blank name.
    Q_INVOKABLE bool rename(const QString &name);
    Q_INVOKABLE void leave();
    Q_INVOKABLE void deleteFamily();
    Q_INVOKABLE void removeMember(const QString &userId);
    // The remove dialog's question about that member.
    Q_INVOKABLE [[nodiscard]] QString removeQuestion(const QString &userId) const;
    Q_INVOKABLE void regenerateCode();
    Q_INVOKABLE void copyCode();
    Q_INVOKABLE void copyLink();
    // Makes the invite sheet's model of the family as it is shown now (inviteSheet); false without a
    // family.
    Q_INVOKABLE bool prepareInviteSheet();
    [[nodiscard]] FamilyInviteSheetModel *inviteSheet() const;

    // The operations behind the controls, for the tests to await.
    QCoro::Task<> loadTask();
    QCoro::Task<> startCreateTask();
    QCoro::Task<> createTask(QString name, bool secondAttempt = false);
    QCoro::Task<> startJoinTask();
    QCoro::Task<> renameTask(QString name);
    QCoro::Task<> leaveTask();
    QCoro::Task<> deleteTask();
    QCoro::Task<> removeTask(QString userId);
    QCoro::Task<> regenerateTask();

Q_SIGNALS:
    void servicesChanged();
    void familyChanged();
    void loaded();
    // The sign-in was passed: the screen shows the create dialog.
    void createRequested();
    void inviteSheetChanged();

private:
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] QCoro::Task<bool> ensureSignedIn();
    // The change's outcome: on success a reload, then the banner (when there is one); otherwise the
    // error banner, keeping the family shown.
    [[nodiscard]] QCoro::Task<> finishChange(bool succeeded, QString banner);
    void setFamily(std::optional<family::FamilyInfo> family);
    void setLoading(bool loading);
    void publishMembers();
    void success(const QString &message) const;
    void error(const QString &message) const;
    void info(const QString &message) const;

    QPointer<FamilyScreenServices> m_services;
    // False once the screen has gone: every step after an await checks it before touching the state.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::optional<family::FamilyInfo> m_family;
    bool m_loading = true;
    FamilyMembersModel *m_members;
    QPointer<FamilyInviteSheetModel> m_sheet;
    bool m_joinStarted = false;
    QMetaObject::Connection m_cacheConnection;
};

} // namespace bw

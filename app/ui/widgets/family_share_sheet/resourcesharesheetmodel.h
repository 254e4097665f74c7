#pragma once

#include "app/models/keyedlistmodel.h"
#include "app/services/family/familyservice.h"
#include "app/utils/jsonfwd.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace bw {

class AppLocalizations;
class AppSnackbar;
class Catalogue;
class Clipboard;
class SystemShare;

// What every resource share sheet works with; all of it outlives the sheets.
struct ResourceShareSheetServices
{
    family::FamilyService &family;
    // Whether an account with its token is signed in now.
    std::function<bool()> signedIn;
    // The items of a shopping list as a collaboration link hands them over; none without such a list.
    std::function<QCoro::Task<std::optional<Json>>(QString listId)> listSnapshot;
    // Records a list as collaborative on this device, with the permission this device holds in it.
    std::function<QCoro::Task<>(QString listId, QString permission)> markCollab;
    Clipboard &clipboard;
    SystemShare &share;
    AppSnackbar &snackbar;
    const Catalogue &catalogue;
};

// One permission a grant or a new invitation can carry, as the choosers show it.
struct SharePermissionOption
{
    QString value;
    QString label;
    QString description;
};

// The permissions offered for a resource type, the one chosen at first leading: for a shopping list
// "full", "check" and "read", for a cookbook "edit" and "read".
[[nodiscard]] QList<SharePermissionOption> sharePermissionOptions(const QString &resourceType, const AppLocalizations &texts);

// The people who have access to one resource, one row per grant in the backend's order, keyed by the
// grant's id. Not final: QML's type registration derives from it.
class ShareGrantRows : public KeyedListModel
{
    Q_OBJECT

public:
    enum Role {
        GrantIdRole = Qt::UserRole + 1,
        // The name, else the e-mail address, else the unknown-member text.
        DisplayNameRole,
        // The name's first character, upper-cased; "?" without a name.
        InitialRole,
        // The picture's address where it may be loaded from; empty otherwise.
        AvatarSourceRole,
        // The grant's permission as the backend holds it, and the label of the option shown for it.
        PermissionRole,
        PermissionLabelRole,
    };
    Q_ENUM(Role)

    struct Row
    {
        QString grantId;
        QString displayName;
        QString initial;
        QUrl avatarSource;
        QString permission;
        QString permissionLabel;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using KeyedListModel::KeyedListModel;

    void setRows(const QList<Row> &rows);
    [[nodiscard]] const QList<Row> &rows() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

// The sheet in which the owner of a cookbook or a shopping list invites people to work on it live: who
// has access, with a permission to change or a grant to revoke each, and a collaboration link made with
// the permission chosen for it. The grants are read when the sheet opens and again after every change,
// so the sheet shows what the backend holds. A request that ends after the sheet closed changes nothing
// shown. The link lives only as long as this sheet.
class ResourceShareSheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString resourceType READ resourceType CONSTANT FINAL)
    Q_PROPERTY(QString resourceId READ resourceId NOTIFY resourceIdChanged FINAL)
    Q_PROPERTY(QString resourceName READ resourceName CONSTANT FINAL)
    Q_PROPERTY(bool isList READ isList CONSTANT FINAL)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged FINAL)
    // Whether the last reading found the account signed in; signed out the sheet offers only the sign-in note.
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY loadingChanged FINAL)
    Q_PROPERTY(bw::ShareGrantRows *grants READ grants CONSTANT FINAL)
    Q_PROPERTY(bool hasGrants READ hasGrants NOTIFY grantsChanged FINAL)
    // [{ value, label, description }], for the invitation's chooser and each grant's.
    Q_PROPERTY(QVariantList permissionOptions READ permissionOptions NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString collabPermission READ collabPermission NOTIFY descriptionChanged FINAL)
    Q_PROPERTY(QString collabPermissionLabel READ collabPermissionLabel NOTIFY descriptionChanged FINAL)
    Q_PROPERTY(QString collabPermissionDescription READ collabPermissionDescription NOTIFY descriptionChanged FINAL)
    Q_PROPERTY(bool creating READ creating NOTIFY creatingChanged FINAL)
    Q_PROPERTY(bool hasLink READ hasLink NOTIFY linkChanged FINAL)
    Q_PROPERTY(QString linkUrl READ linkUrl NOTIFY linkChanged FINAL)
    // The grant the user asked to revoke and has not yet confirmed, with the question to ask.
    Q_PROPERTY(bool revokeAsked READ revokeAsked NOTIFY revokeQuestionChanged FINAL)
    Q_PROPERTY(QString revokeQuestion READ revokeQuestion NOTIFY revokeQuestionChanged FINAL)

public:
    ResourceShareSheetModel(ResourceShareSheetServices services, QString resourceType, QString resourceId, QString resourceName, QObject *parent = nullptr);
    ~ResourceShareSheetModel() override;

    [[nodiscard]] QString resourceType() const;
    [[nodiscard]] QString resourceId() const;
    [[nodiscard]] QString resourceName() const;
    [[nodiscard]] bool isList() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool signedIn() const;
    [[nodiscard]] ShareGrantRows *grants();
    [[nodiscard]] bool hasGrants() const;
    [[nodiscard]] QVariantList permissionOptions() const;
    [[nodiscard]] QString collabPermission() const;
    [[nodiscard]] QString collabPermissionLabel() const;
    [[nodiscard]] QString collabPermissionDescription() const;
    [[nodiscard]] bool creating() const;
    [[nodiscard]] bool hasLink() const;
    [[nodiscard]] QString linkUrl() const;
    [[nodiscard]] bool revokeAsked() const;
    [[nodiscard]] QString revokeQuestion() const;
    [[nodiscard]] bool isOpen() const;

    // Reads the grants again; the sheet's opening does this once.
    Q_INVOKABLE void reload();
    // The permission of the next invitation; a link already made keeps its own.
    Q_INVOKABLE void chooseCollabPermission(const QString &value);
    Q_INVOKABLE void createInviteLink();
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void shareLink(const QRectF &anchor);
    Q_INVOKABLE void changePermission(const QString &grantId, const QString &permission);
    // Asks before the grant goes; answerRevoke(true) revokes it.
    Q_INVOKABLE void requestRevoke(const QString &grantId);
    Q_INVOKABLE void answerRevoke(bool confirmed);
    // The sheet's view has gone: nothing that ends later shows anything.
    Q_INVOKABLE void viewClosed();

    // The runs behind the invokables, for those that wait for their end.
    QCoro::Task<> load();
    QCoro::Task<> makeInviteLink();
    QCoro::Task<> updatePermission(QString grantId, QString permission);
    QCoro::Task<> revoke(QString grantId);

Q_SIGNALS:
    void resourceIdChanged();
    void textsChanged();
    void descriptionChanged();
    void loadingChanged();
    void grantsChanged();
    void creatingChanged();
    void linkChanged();
    void revokeQuestionChanged();
    void closed();

private:
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] SharePermissionOption optionFor(const QString &permission) const;
    void showGrants(const QList<family::FamilyShareInfo> &grants);
    void setLoading(bool loading);
    void setCreating(bool creating);

    ResourceShareSheetServices m_services;
    QString m_resourceType;
    QString m_resourceId;
    QString m_resourceName;
    bool m_loading = true;
    bool m_signedIn = false;
    QList<family::FamilyShareInfo> m_grantInfos;
    ShareGrantRows m_grants;
    std::optional<family::ShareLinkInfo> m_link;
    QString m_collabPermission;
    bool m_creating = false;
    bool m_open = true;
    // Each reading is numbered: only the latest one's answer is shown.
    quint64 m_reading = 0;
    std::optional<QString> m_revokeGrantId;
};

} // namespace bw

#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace bw {

class AppLocalizations;
class ShoppingServices;
class ShoppingListItem;

// A list as plain text for the share facility: the name, a rule of 20 "─", then one line per item with
// "☐" or "☑" and its name; quantities are not written.
[[nodiscard]] QString shoppingListShareText(const QString &listName, const QList<ShoppingListItem> &items);

// The banner over a collaborative list the user may not edit: "check" may tick items, anything else
// is view only. { icon, text }.
[[nodiscard]] QVariantMap collabBannerOf(const QString &permission, const AppLocalizations &texts);

// The sharing of one shopping list, from the screen's share action: the share sheet's entries, the
// one-time link with its banners, the list as text, and the link sheet's copy and share. It lives with
// the screen: work that ends after the screen closed shows nothing.
class ShoppingListSharing : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::ShoppingServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The link in the making: the share actions wait.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)

public:
    explicit ShoppingListSharing(QObject *parent = nullptr);
    ~ShoppingListSharing() override;

    [[nodiscard]] ShoppingServices *services() const;
    void setServices(ShoppingServices *services);
    [[nodiscard]] bool busy() const;

    // The share sheet of the list: { title, entries: [{ action ("link", "family", "text"), icon, label,
    // description }] }; "family" only where the family share sheet can be shown.
    Q_INVOKABLE [[nodiscard]] QVariantMap shareSheet(const QString &listName) const;
    // The sheet's entry, after the sheet closed; the anchor is the sheet's, taken while it was shown.
    Q_INVOKABLE void runEntry(const QString &action, const QString &listId, const QString &listName, const QRectF &anchor);

    Q_INVOKABLE void createOneTimeLink(const QString &listId);
    Q_INVOKABLE void shareAsText(const QString &listId, const QString &listName, const QRectF &anchor);
    Q_INVOKABLE void showFamilyShare(const QString &listId, const QString &listName);
    // The link sheet's buttons: neither waits, and neither reports a failure.
    Q_INVOKABLE void copyLink(const QString &url);
    Q_INVOKABLE void shareLink(const QString &url, const QRectF &anchor);

    // The banner of the list for the screen: { shown, icon, text }.
    Q_INVOKABLE [[nodiscard]] QVariantMap collabBanner(const QString &listId) const;
    // The list's members as the avatars show them (memberRows).
    Q_INVOKABLE [[nodiscard]] QVariantList membersOf(const QString &listId) const;

Q_SIGNALS:
    void servicesChanged();
    void busyChanged();
    // The members were read or dropped: the avatars ask again.
    void membersChanged();
    // A link was made: the screen shows the link sheet.
    void linkCreated(const QString &url);

private:
    // The texts of the services' catalogue.
    [[nodiscard]] const AppLocalizations &texts() const;
    QCoro::Task<> makeLink(QString listId);
    QCoro::Task<> sendText(QString listId, QString listName, QRectF anchor);

    QPointer<ShoppingServices> m_services;
    bool m_busy = false;
    QMetaObject::Connection m_membersConnection;
};

} // namespace bw

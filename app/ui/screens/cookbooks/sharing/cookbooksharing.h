#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace bw {

class AppLocalizations;
class CookbookScreens;

// The sharing of one cookbook, from its tile's "share": the share sheet's entries (One-Time Link,
// Family Share where it can be shown, Post to Community where the publish wizard is built), the
// one-time link with its banners, and the link sheet's copy and share. It lives with the cookbooks
// screen: a link that comes after the screen closed shows nothing, and its loading banner goes.
class CookbookSharing : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CookbookScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)

public:
    explicit CookbookSharing(QObject *parent = nullptr);
    ~CookbookSharing() override;

    [[nodiscard]] CookbookScreens *services() const;
    void setServices(CookbookScreens *services);
    [[nodiscard]] bool busy() const;

    // { title, entries: [{ action ("link", "family", "community"), icon, label, description }] }.
    Q_INVOKABLE [[nodiscard]] QVariantMap shareSheet(const QString &cookbookName) const;
    // The sheet's entry, after the sheet closed.
    Q_INVOKABLE void runEntry(const QString &action, const QString &cookbookId, const QString &cookbookName);
    Q_INVOKABLE void createOneTimeLink(const QString &cookbookId);
    Q_INVOKABLE void copyLink(const QString &url);
    Q_INVOKABLE void shareLink(const QString &url, const QRectF &anchor);

Q_SIGNALS:
    void servicesChanged();
    void languageChanged();
    void busyChanged();
    // A link was made: the screen shows the link sheet.
    void linkCreated(const QString &url);

private:
    // The texts of the language shown, from the services' catalogue; only while there are services.
    [[nodiscard]] const AppLocalizations &texts() const;
    QCoro::Task<> makeLink(QString cookbookId);

    QPointer<CookbookScreens> m_services;
    QMetaObject::Connection m_languageConnection;
    bool m_busy = false;
};

} // namespace bw

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <memory>

namespace bw {

class AppLocalizations;
class Catalogue;
class OneShotTimers;

namespace grocery {
class GroceryService;
}

// What every grocery callback page works with, made once by the composition root: the grocery service,
// the timers and the catalogue of texts, whose languageChanged the page follows.
class GroceryLinkServices : public QObject
{
    Q_OBJECT

public:
    GroceryLinkServices(grocery::GroceryService &service, OneShotTimers &timers, Catalogue &catalogue, QObject *parent = nullptr);

    [[nodiscard]] grocery::GroceryService &service() const
    {
        return m_service;
    }
    [[nodiscard]] OneShotTimers &timers() const
    {
        return m_timers;
    }
    [[nodiscard]] Catalogue &catalogue() const
    {
        return m_catalogue;
    }

private:
    grocery::GroceryService &m_service;
    OneShotTimers &m_timers;
    Catalogue &m_catalogue;
};

// The page that the grocery service's sign-in returns to ("/kroger-callback"): a denial, a missing code
// or the code's exchange, and then the linked or the failed page. The linked page opens the shopping
// list after two seconds unless it was left first. Whoever opened the link wrote its error text, so it
// is shown as plain text and cut short.
class KrogerCallbackModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::GroceryLinkServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The route's query: "code", "error" and "state", each a text or null.
    Q_PROPERTY(QVariantMap parameters READ parameters WRITE setParameters NOTIFY parametersChanged FINAL)
    // Whether the page is on screen; a page that is not takes no further step.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool processing READ processing NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool success READ success NOTIFY stateChanged FINAL)
    // "krogerLoginDenied", "krogerNoAuthCode", "krogerConnected", "krogerConnectFailed" or empty.
    Q_PROPERTY(QString messageKey READ messageKey NOTIFY stateChanged FINAL)
    // The text of the message key in the language shown.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged FINAL)

public:
    // The longest part of a denial's error text that the page shows, in characters.
    static constexpr int maxErrorLength = 100;
    static constexpr int leaveAfterMillis = 2000;

    explicit KrogerCallbackModel(QObject *parent = nullptr);
    ~KrogerCallbackModel() override;

    [[nodiscard]] GroceryLinkServices *services() const;
    void setServices(GroceryLinkServices *services);
    [[nodiscard]] QVariantMap parameters() const;
    void setParameters(const QVariantMap &parameters);
    [[nodiscard]] bool shown() const;
    void setShown(bool shown);
    [[nodiscard]] bool processing() const;
    [[nodiscard]] bool success() const;
    [[nodiscard]] QString messageKey() const;
    [[nodiscard]] QString message() const;

    // Runs once, when the page has started.
    Q_INVOKABLE void start();
    // "Try Again": starts a new sign-in in the browser.
    Q_INVOKABLE void tryAgain();

    [[nodiscard]] QCoro::Task<> run();
    [[nodiscard]] QCoro::Task<> retry();

    // The error text as the page shows it: at most maxErrorLength characters, never half of one.
    [[nodiscard]] static QString shownError(const QString &error);

Q_SIGNALS:
    void servicesChanged();
    void parametersChanged();
    void shownChanged();
    void stateChanged();
    // The shopping list should open now.
    void shoppingRequested();

private:
    // The texts of the services' catalogue.
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] QVariant parameter(const QString &name) const;
    void finish(bool success, const QString &messageKey);

    QPointer<GroceryLinkServices> m_services;
    QVariantMap m_parameters;
    bool m_shown = true;
    bool m_started = false;
    bool m_processing = true;
    bool m_success = false;
    QString m_messageKey;
};

} // namespace bw

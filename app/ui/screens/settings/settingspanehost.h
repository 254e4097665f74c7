#pragma once

#include "app/router/approuter.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace bw {

class SettingsPanePage;

// The one way out of a settings page that the wide settings screen opens in its pane (or, with no
// pane, in a dialog): the pane's host closes the page there, and a page outside a pane steps back on
// the router. A page reads its host through the attached SettingsPaneHost.host, which the pane sets
// when it opens the page (adopt); its back button and its own close go through close().
class SettingsPaneHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(bw::SettingsPanePage)
    // The router whose back refusals (BackRefusal) hold the pane's close too.
    Q_PROPERTY(bw::AppRouter *router READ router WRITE setRouter NOTIFY routerChanged FINAL)

public:
    explicit SettingsPaneHost(QObject *parent = nullptr);
    ~SettingsPaneHost() override;

    [[nodiscard]] AppRouter *router() const;
    void setRouter(AppRouter *router);

    // Marks the page as one of this host's: its attached host becomes this one.
    Q_INVOKABLE void adopt(QObject *page);
    // Asks to close the page on top, unless a page refuses to be stepped back from; answers whether
    // the request went out (closeRequested).
    Q_INVOKABLE bool close();

    static SettingsPanePage *qmlAttachedProperties(QObject *object);

Q_SIGNALS:
    void routerChanged();
    // The pane pops its page, the dialog closes.
    void closeRequested();

private:
    QPointer<AppRouter> m_router;
};

// A page's view of the host it lies in: none for a page the router shows.
class SettingsPanePage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page reads it as its attached SettingsPaneHost.")
    // The pane's host, or null outside a pane.
    Q_PROPERTY(bw::SettingsPaneHost *host READ host NOTIFY hostChanged FINAL)
    // The page lies in a pane (or the fallback dialog).
    Q_PROPERTY(bool inPane READ inPane NOTIFY hostChanged FINAL)

public:
    explicit SettingsPanePage(QObject *parent = nullptr);
    ~SettingsPanePage() override;

    [[nodiscard]] SettingsPaneHost *host() const;
    void setHost(SettingsPaneHost *host);
    [[nodiscard]] bool inPane() const;

    // Whether the page has a way out: its pane, or a page below it on the router.
    Q_INVOKABLE [[nodiscard]] bool canClose(bw::AppRouter *router) const;
    // Closes the page: in a pane through its host, else a step back on the router, unless a page
    // refuses it.
    Q_INVOKABLE void close(bw::AppRouter *router);

Q_SIGNALS:
    void hostChanged();

private:
    QPointer<SettingsPaneHost> m_host;
};

} // namespace bw

#pragma once

#include "app/root/appearance.h"
#include "app/root/linknavigation.h"
#include "app/router/approuter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace bw {

// The composition root's objects that QML reaches, as the singleton App: App.router, App.links and
// App.appearance. The root makes the one instance before any engine loads a component; every engine
// gets that instance, and none of them owns it.
class RootObjects final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    // The application's one router, which every page of the window follows.
    Q_PROPERTY(bw::AppRouter *router READ router CONSTANT FINAL)
    // The dispatch of incoming links.
    Q_PROPERTY(bw::LinkNavigation *links READ links CONSTANT FINAL)
    // The user's theme, text size and language.
    Q_PROPERTY(bw::Appearance *appearance READ appearance CONSTANT FINAL)

public:
    // Only one may exist at a time; the objects must outlive it.
    RootObjects(AppRouter &router, LinkNavigation &links, Appearance &appearance);
    ~RootObjects() override;

    // The instance the composition root made; Qt 6.4 cannot be handed an instance for a singleton, so
    // the root's constructor leaves it where this finds it.
    static RootObjects *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    [[nodiscard]] AppRouter *router() const;
    [[nodiscard]] LinkNavigation *links() const;
    [[nodiscard]] Appearance *appearance() const;

private:
    AppRouter &m_router;
    LinkNavigation &m_links;
    Appearance &m_appearance;
};

} // namespace bw

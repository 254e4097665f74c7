#pragma once

#include "app/router/routelocation.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace bw {

// Which navigator a route's page lives on: the root one covers the whole window, the shell one sits
// inside the sidebar, rail or tab-bar frame.
enum class RouteNavigator { Root, Shell };

// How a route's page appears: with the toolkit's page transition, at once (switching between top-level
// destinations), or as a full-screen dialog.
enum class PagePresentation { Default, NoTransition, FullScreenDialog };

// What a route's builder reads: the path parameters of its pattern, the location's query and the
// extra object the navigation carried.
class RouteState
{
public:
    RouteState(RouteLocation location, QHash<QString, QString> pathParameters, QVariant extra);

    // The decoded value of a ":name" segment of the route's pattern.
    [[nodiscard]] QString pathParameter(const QString &name) const;
    [[nodiscard]] std::optional<QString> query(const QString &name) const;
    [[nodiscard]] const QVariant &extra() const;

private:
    RouteLocation m_location;
    QHash<QString, QString> m_pathParameters;
    QVariant m_extra;
};

// The screen a route shows and the arguments it hands to it; an absent argument is a null value.
struct RouteScreen
{
    QString screen;
    QVariantMap arguments;
};

struct RouteDefinition
{
    QString pattern; // such as "/recipe/:id"
    QString name;
    RouteNavigator navigator = RouteNavigator::Shell;
    PagePresentation presentation = PagePresentation::Default;
    std::function<RouteScreen(const RouteState &)> build;
};

struct RouteMatch
{
    const RouteDefinition *route = nullptr;
    RouteScreen screen;
};

// The extra object of a community recipe route: the recipe as far as the caller has it, and whether
// it is complete. A complete one opens at once; otherwise the loader fetches the rest.
struct CommunityRecipeRouteExtra
{
    QVariant recipe;
    bool complete = false;
};

// The extra object of the publish wizard's route: the cookbook a share sheet hands over, which wins
// over a "cookbook" query.
struct CommunityPublishRouteExtra
{
    QString initialCookbookId;
};

// The routes of the application in the order they are tried: the top-level routes of the root
// navigator, then those of the shell.
class RouteTable
{
public:
    explicit RouteTable(QList<RouteDefinition> routes);

    [[nodiscard]] static const RouteTable &standard();

    [[nodiscard]] const QList<RouteDefinition> &routes() const;
    // The first route whose pattern matches the location's path, with the screen it builds; nothing
    // when no route matches. Literal segments match exactly; a parameter takes one non-empty segment.
    [[nodiscard]] std::optional<RouteMatch> match(const QString &location, const QVariant &extra = {}) const;

private:
    QList<RouteDefinition> m_routes;
    QList<QStringList> m_patternSegments; // the segments of each route's pattern, in the same order
};

// Editor routes, which the shell shows without its navigation: every path that ends in "/edit" or
// contains "/new-recipe".
[[nodiscard]] bool isImmersiveLocation(const QString &location);

} // namespace bw

Q_DECLARE_METATYPE(bw::CommunityRecipeRouteExtra)
Q_DECLARE_METATYPE(bw::CommunityPublishRouteExtra)

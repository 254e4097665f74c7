#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The application's own links on the scheme "brindlewick", which home-screen items hand to the
// operating system and which come back as incoming links, and the in-app routes they open.
namespace bw::widgetlinks {

// "brindlewick://recipe/<id>", with "?servings=<n>" only for planned servings from 1 to 99.
[[nodiscard]] QUrl recipe(const QString &recipeId, std::optional<int> plannedServings = std::nullopt);
[[nodiscard]] QUrl shopping();
[[nodiscard]] QUrl planner();

// 1 to 200 characters, none of them white space, "/", "\", "?", "#" or a control character below 32.
[[nodiscard]] bool isValidRecipeId(const QString &text);

// The route of one of these links: scheme and host are read without regard to letter case and empty
// path segments are skipped. Nothing for any other link.
[[nodiscard]] std::optional<QString> routeFor(const QUrl &link);

// The routes that switch the top-level tab instead of opening a screen on top.
[[nodiscard]] bool isTabRoute(const QString &route);

} // namespace bw::widgetlinks

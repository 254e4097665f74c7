#pragma once

namespace bw {

class DeepLinkDispatcher;
class Router;

// What the splash screen does to the navigation. While it plays, incoming links are parked instead of
// opened (the last one wins).

// The splash has started.
void beginSplashNavigation(DeepLinkDispatcher &links);

// The splash has played to its end: links open as they come again. A parked tab link ("/shopping",
// "/planner") is gone to directly; otherwise the router goes home (homeLocation()), and a parked link
// opens on top of home right after, so that back returns there.
void finishSplashNavigation(Router &router, DeepLinkDispatcher &links);

// The splash went away before its end: links open as they come again, and a parked one is not lost but
// opened right after.
void abandonSplashNavigation(DeepLinkDispatcher &links);

} // namespace bw

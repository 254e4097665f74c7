#pragma once

#include <QString>

namespace bw {
class AppRoot;
}

namespace bw::test {

// Fills the root's library for the Qt Quick Tests and screenshots of the library views: the starter
// recipes, some of them favourites, rated and viewed, and a second cookbook of generated recipes with
// drawn photos (written below photoFolder), descriptions, times, servings, courses or none, and
// meals planned for today. Waits until everything is written.
void seedLibrary(AppRoot &root, const QString &photoFolder);

} // namespace bw::test

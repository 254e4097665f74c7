#pragma once

#include "app/platform/folders.h"
#include "app/root/approot.h"
#include "app/ui/shell/shelldestination.h"
#include "tests/e2e/robot.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace bw::e2e {

struct Journey
{
    QString name;
    // Whether it also runs in German, Polish and Japanese.
    bool inEveryLanguage = false;
    std::function<void(Robot &)> walk;
    // What the journey finds in the home's folders before the program starts, when it needs more than
    // a new user's: what it gives back is kept until the program has ended.
    std::function<std::shared_ptr<void>(const Folders &)> prepare = {};
    // What the journey puts in place of the program's outside world (a camera, the outside databases),
    // before the program starts; the address guard is never among them.
    std::function<void(AppRoot::Seams &)> seams = {};
};

// Every journey of the robot, in the order CTest lists them.
[[nodiscard]] const QList<Journey> &journeys();

// The languages the journeys run in besides English.
[[nodiscard]] QStringList otherLanguages();

// The steps several journeys start with.
// The first start of a new user: the splash, then the book of starter recipes over the home, whose
// recipes the user takes; the program is back home with the library filled.
void startWithStarterRecipes(Robot &robot);
// Goes to a destination by mouse, as a person does at this window's size: through the sidebar, a tab,
// or the more tab's menu.
void goTo(Robot &robot, ShellDestination destination);
// Opens the first recipe of the library on its own screen, or in the pane beside the list, and gives its
// title.
QString openFirstRecipe(Robot &robot);
// The item below `root` that the test picks, visible; null when none is.
[[nodiscard]] QQuickItem *itemWhere(QQuickItem *root, const std::function<bool(QQuickItem *)> &picks);

} // namespace bw::e2e

#include "tests/e2e/journeys.h"

#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// The first start of a new user: the splash, then the book of starter recipes, whose recipes the user
// takes; the program lands on its first page with the library filled.
void startWithStarterRecipes(Robot &robot)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.waitForLocation(u"/onboarding"_s);
    robot.find(u"addButton"_s);
    robot.step(u"the book of starter recipes"_s);
    robot.click(u"addButton"_s);
    robot.waitUntil([&] { return robot.location() != u"/onboarding"_s; }, u"the book to close once the starters are added"_s, 20s);
    robot.step(u"the first page with the starter recipes"_s);
}

void firstStart(Robot &robot)
{
    startWithStarterRecipes(robot);
}

} // namespace

const QList<Journey> &journeys()
{
    static const QList<Journey> all {
        { u"first-start"_s, true, firstStart },
    };
    return all;
}

QStringList otherLanguages()
{
    return { u"de"_s, u"pl"_s, u"ja"_s };
}

} // namespace bw::e2e

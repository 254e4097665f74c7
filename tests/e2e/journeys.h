#pragma once

#include "app/platform/folders.h"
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
};

// Every journey of the robot, in the order CTest lists them.
[[nodiscard]] const QList<Journey> &journeys();

// The languages the journeys run in besides English.
[[nodiscard]] QStringList otherLanguages();

} // namespace bw::e2e

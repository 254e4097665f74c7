#pragma once

#include "tests/e2e/robot.h"

#include <QList>
#include <QString>

#include <functional>

namespace bw::e2e {

struct Journey
{
    QString name;
    // Whether it also runs in German, Polish and Japanese.
    bool inEveryLanguage = false;
    std::function<void(Robot &)> walk;
};

// Every journey of the robot, in the order CTest lists them.
[[nodiscard]] const QList<Journey> &journeys();

// The languages the journeys run in besides English.
[[nodiscard]] QStringList otherLanguages();

} // namespace bw::e2e

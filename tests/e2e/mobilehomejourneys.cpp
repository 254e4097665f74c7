#include "tests/e2e/homejourneys.h"

#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace bw::e2e {

// The narrow home, at 800×700 beside the rail and at 400×800 over the tab bar.
void walkMobileHome(Robot &robot)
{
    robot.find(u"mobileHome"_s);
    robot.step(u"the narrow home"_s);
}

} // namespace bw::e2e

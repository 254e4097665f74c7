// The headers of cmake/precompiled/appcode.h and the test frameworks', for test code. <QTest> stays
// out: it declares its GUI part only where QT_GUI_LIB is defined, which differs between test targets.
#pragma once

#include "appcode.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

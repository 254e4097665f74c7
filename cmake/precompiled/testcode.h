// The headers of cmake/precompiled/appcode.h and the test frameworks', for test code.
#pragma once

#include "appcode.h"

#include <gtest/gtest.h>

#if __has_include(<QTest>)
#include <QSignalSpy>
#include <QTest>
#endif

#include "tests/support/localhttpserver.h"

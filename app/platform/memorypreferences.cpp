#include "app/platform/memorypreferences.h"

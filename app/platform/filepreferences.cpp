#include "app/platform/filepreferences.h"

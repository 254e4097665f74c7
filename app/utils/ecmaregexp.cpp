#include "app/utils/ecmaregexp.h"

#include "app/utils/json.h"

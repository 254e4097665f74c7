#include "app/utils/numbertext.h"

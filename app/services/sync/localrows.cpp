#include "app/services/sync/localrows.h"

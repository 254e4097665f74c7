#include "app/services/sync/synctypes.h"

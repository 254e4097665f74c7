#include "app/services/sync/synctime.h"

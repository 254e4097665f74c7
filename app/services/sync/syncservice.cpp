#include "app/services/sync/syncservice.h"

#include "app/services/sync/syncwire.h"

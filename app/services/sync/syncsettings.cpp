#include "app/services/sync/syncsettings.h"

#include "app/services/sync/pushexchange.h"

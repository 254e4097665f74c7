#pragma once

#include "app/services/sync/ownexchange.h"

// (filled by the push of local changes)

#include "app/services/sync/quietwindow.h"

#include "app/services/sync/recipeorder.h"

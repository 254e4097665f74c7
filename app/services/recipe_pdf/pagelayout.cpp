#include "app/services/recipe_pdf/pagelayout.h"

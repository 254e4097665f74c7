#include "app/services/recipe_pdf/pdffonts.h"

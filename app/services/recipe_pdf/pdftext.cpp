#include "app/services/recipe_pdf/pdftext.h"

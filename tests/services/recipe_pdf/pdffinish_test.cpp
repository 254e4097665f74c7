#include "app/services/recipe_pdf/pdffinish.h"

#include <gtest/gtest.h>

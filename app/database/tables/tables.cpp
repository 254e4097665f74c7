// The JSON and text forms of every table's records, compiled here once (see tabledefinition.h).

#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/database/tables/usdafoods.h"
#include "app/database/tables/useringredientmappings.h"

#include "app/database/tabledefinition.h"

namespace bw {

// Takes the same pair of names as BW_DECLARE_TABLE in the table's header. A new table needs its
// header included above and one line here with that pair.
BW_DEFINE_TABLE(Category, Categories);
BW_DEFINE_TABLE(ShoppingCategory, ShoppingCategories);
BW_DEFINE_TABLE(Cookbook, Cookbooks);
// customtaxonomy.h builds both custom tables from one shared column list, yet they are separate
// record types, so each has its own definition.
BW_DEFINE_TABLE(CustomCourse, CustomCourses);
BW_DEFINE_TABLE(CustomCategory, CustomCategories);
BW_DEFINE_TABLE(Tag, Tags);
BW_DEFINE_TABLE(MealPlan, MealPlans);
BW_DEFINE_TABLE(Recipe, Recipes);
BW_DEFINE_TABLE(Ingredient, Ingredients);
BW_DEFINE_TABLE(Step, Steps);
BW_DEFINE_TABLE(RecipeLink, RecipeLinks);
BW_DEFINE_TABLE(RecipeTag, RecipeTags);
BW_DEFINE_TABLE(ShoppingList, ShoppingLists);
BW_DEFINE_TABLE(ShoppingListItem, ShoppingListItems);
BW_DEFINE_TABLE(UserIngredientMapping, UserIngredientMappings);
BW_DEFINE_TABLE(UsdaFood, UsdaFoods);
// usdafoods.h declares this record along with UsdaFood, so one include can call for more than one
// definition here.
BW_DEFINE_TABLE(IngredientUsdaMapping, IngredientUsdaMappings);

} // namespace bw

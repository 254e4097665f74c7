#include "app/router/screenpages.h"

#include "app/router/routetable.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace bw {

QUrl screenPageUrl(const QString &screen)
{
    // A subsystem's page takes its screen's place here.
    static const QHash<QString, QUrl> pages = {
        { u"AiImportScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/import/AiImportScreen.qml"_s) },
        { u"CategoriesBrowseScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/browse/CategoriesBrowseScreen.qml"_s) },
        { u"BookIntroScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/onboarding/BookIntroScreen.qml"_s) },
        { u"CookbooksScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/cookbooks/CookbooksScreen.qml"_s) },
        { u"CookbookIsbnScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/cookbooks/CookbookIsbnScreen.qml"_s) },
        { u"CookbookEditScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/cookbooks/CookbookEditScreen.qml"_s) },
        { u"ClipImportScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/import/clip_import_screen/ClipImportScreen.qml"_s) },
        { u"ImportPreviewScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/widgets/new_recipe_dialog/ImportPreviewPage.qml"_s) },
        { u"HelpSupportScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/help/HelpSupportScreen.qml"_s) },
        { u"ImportGuidesScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/import/ImportGuidesScreen.qml"_s) },
        { u"FaqScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/import/FaqScreen.qml"_s) },
        { u"FavoriteRecipesScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/favorites/FavoriteRecipesScreen.qml"_s) },
        { u"RecentRecipesScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/favorites/RecentRecipesScreen.qml"_s) },
        { u"QuickAccessScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/quickaccess/QuickAccessScreen.qml"_s) },
        { u"PlannerScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/planner/PlannerScreen.qml"_s) },
        { u"ManageShoppingCategoriesScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/settings/ManageShoppingCategoriesScreen.qml"_s) },
        { u"RecipeScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/RecipeScreen.qml"_s) },
        { u"RecipeListScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/list/RecipeListScreen.qml"_s) },
        { u"SearchScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/search/SearchScreen.qml"_s) },
        { u"UncategorizedRecipesScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/uncategorized/UncategorizedRecipesScreen.qml"_s) },
        { u"RecipeEditScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/editor/RecipeEditScreen.qml"_s) },
        { u"RecipeEnhanceScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/enhance/RecipeEnhanceScreen.qml"_s) },
        { u"ShoppingScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/shopping/ShoppingScreen.qml"_s) },
        { u"KrogerCallbackScreen"_s, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/shopping/kroger/KrogerCallbackScreen.qml"_s) },
    };
    return pages.value(screen);
}

bool hasBuiltPage(const QString &location)
{
    const std::optional<RouteMatch> match = RouteTable::standard().match(location);
    return match && !screenPageUrl(match->screen.screen).isEmpty();
}

QString homeLocation()
{
    static const QString home = hasBuiltPage(u"/"_s) ? u"/"_s : u"/recipes"_s;
    return home;
}

} // namespace bw

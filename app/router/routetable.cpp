/*
 * Maps a location to the screen it opens and the arguments that screen gets. The RouteTable
 * constructor parses the patterns once; match then parses the location, tries the patterns in
 * order, and for the first that fits wraps path parameters, queries and the caller's extra in a
 * RouteState for the route's builder. Builders are closures made by the small factories below, or
 * functions of their own where a route has more to decide. The order of standardRoutes is part of
 * the behaviour, because matching stops at the first fit.
 */
#include "app/router/routetable.h"

#include "app/utils/numbertext.h"

#include <QUrl>

#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

using Builder = std::function<RouteScreen(const RouteState &)>;

// A variant holding nullptr arrives in QML as null, whereas an invalid QVariant would arrive as
// undefined.
QVariant none()
{
    return QVariant::fromValue(nullptr);
}

// Absent and empty stay apart: "?q=" gives an empty string, no "q" at all gives null.
QVariant textOrNone(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : none();
}

// A whole number that also fits the screens' integer type; anything else is not a number here.
std::optional<int> wholeNumber(QStringView text)
{
    const std::optional<qint64> number = numbertext::parseInteger(text);
    // The range is checked before the cast: 3000000000 fits 64 bits but is past the int maximum of
    // 2147483647, so it counts as no number instead of being cast to another value.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(*number);
}

std::optional<QString> textIn(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    // The type is compared exactly, since toString would also turn the number 5 into "5". A
    // missing key yields an invalid variant and fails the same test.
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

QVariant mapOrNone(const QVariant &extra)
{
    return extra.typeId() == QMetaType::QVariantMap ? extra : none();
}

// A page from such a route stands on the root navigator, outside the shell frame, so Router gives
// it an entry of its own.
RouteDefinition rootRoute(QString pattern, QString name, Builder build, PagePresentation presentation = PagePresentation::Default)
{
    return { std::move(pattern), std::move(name), RouteNavigator::Root, presentation, std::move(build) };
}

RouteDefinition shellRoute(QString pattern, QString name, Builder build, PagePresentation presentation = PagePresentation::Default)
{
    return { std::move(pattern), std::move(name), RouteNavigator::Shell, presentation, std::move(build) };
}

// The builder ignores the state, so queries and extra of such a route never reach the screen. The
// name is captured by value because the closure outlives this call.
Builder plain(QString screen)
{
    return [screen = std::move(screen)](const RouteState &) { return RouteScreen { screen, {} }; };
}

// One name serves as both the lookup key and the argument's name, so it has to equal the pattern's
// placeholder without the colon; a different name would pass an empty string. With "/s/:code" and
// "code", the location "/s/X1" gives the argument code = "X1".
Builder withPathParameter(QString screen, QString parameter)
{
    return [screen = std::move(screen), parameter = std::move(parameter)](const RouteState &state) {
        return RouteScreen { screen, { { parameter, state.pathParameter(parameter) } } };
    };
}

Builder withQueries(QString screen, QStringList names)
{
    return [screen = std::move(screen), names = std::move(names)](const RouteState &state) {
        QVariantMap arguments;
        for (const QString &name : names) {
            // Every listed name gets an argument, null when the query lacks it, and queries not
            // listed are dropped: with only "q" listed, "/search?q=soup&x=1" passes q = "soup"
            // alone.
            arguments.insert(name, textOrNone(state.query(name)));
        }
        return RouteScreen { screen, arguments };
    };
}

Builder browse(QString mode)
{
    return [mode = std::move(mode)](const RouteState &) { return RouteScreen { u"CategoriesBrowseScreen"_s, { { u"mode"_s, mode } } }; };
}

// The recipe list is titled either by text the caller gave or by a message key.
RouteScreen recipeList(const QString &cookbookId,
    const std::optional<QString> &courseId,
    const std::optional<QString> &categoryId,
    const std::optional<QString> &title,
    const QString &titleKey)
{
    // Of title and titleKey, one is set and the other null. A title that is given but empty still
    // counts as given and switches the key off.
    return { u"RecipeListScreen"_s,
        { { u"cookbookId"_s, cookbookId },
            { u"courseId"_s, textOrNone(courseId) },
            { u"categoryId"_s, textOrNone(categoryId) },
            { u"title"_s, textOrNone(title) },
            { u"titleKey"_s, title ? none() : QVariant(titleKey) } } };
}

RouteScreen recipeListFromQuery(const RouteState &state)
{
    const std::optional<QString> courseId = state.query(u"course"_s);
    const std::optional<QString> categoryId = state.query(u"category"_s);
    // Presence decides, not content: "/recipes?category=c1" is titled by recipesTitle,
    // "/recipes?cookbook=b1" by navAllRecipes. A title query overrides either key.
    const QString titleKey = courseId || categoryId ? u"recipesTitle"_s : u"navAllRecipes"_s;
    return recipeList(state.query(u"cookbook"_s).value_or(QString()), courseId, categoryId, state.query(u"title"_s), titleKey);
}

RouteScreen allRecipes(const RouteState &state)
{
    // Only the cookbook query is read; course, category and title stay null. The fallback
    // "starter" applies when the query is absent, so "?cookbook=" passes an empty id.
    return recipeList(state.query(u"cookbook"_s).value_or(u"starter"_s), std::nullopt, std::nullopt, std::nullopt, u"browseViewAll"_s);
}

// The assistant import, given by its opener: the cookbook meant and, from a video, the video's text,
// its link and its picture.
RouteScreen aiImport(const RouteState &state)
{
    // An extra that cannot be read as a map gives an empty one, so a location opened without extra
    // still gets all four arguments, as empty strings rather than null.
    const QVariantMap extra = state.extra().toMap();
    QVariantMap properties;
    for (const QString &key : { u"cookbookId"_s, u"videoText"_s, u"sourceUrl"_s, u"videoPictureUrl"_s }) {
        properties.insert(key, textIn(extra, key).value_or(QString()));
    }
    return { u"AiImportScreen"_s, properties };
}

RouteScreen recipeListFromExtra(const RouteState &state)
{
    const QVariantMap extra = state.extra().toMap();
    // A cookbookId that is missing or not a string falls back to "starter"; the other three values
    // become null in that case.
    return recipeList(textIn(extra, u"cookbookId"_s).value_or(u"starter"_s),
        textIn(extra, u"courseId"_s),
        textIn(extra, u"categoryId"_s),
        textIn(extra, u"title"_s),
        u"recipesTitle"_s);
}

// The recipe editor edits a recipe by id or starts a new one in a cookbook, with optional initial data.
RouteScreen recipeEditor(const QVariant &id, const QVariant &cookbookId, const QVariant &initialData)
{
    return { u"RecipeEditScreen"_s, { { u"id"_s, id }, { u"cookbookId"_s, cookbookId }, { u"initialData"_s, initialData } } };
}

// A page that shows what a road has already read hands its model over as the extra object; a
// location alone (a link) carries none, and the page then has nothing to show.
RouteScreen importPreview(const RouteState &state)
{
    const QVariantMap extra = state.extra().toMap();
    const QVariant model = extra.value(u"model"_s);
    // Only a pointer to a QObject type is let through, so a "model" entry holding text or a number
    // becomes null, just as a missing one does.
    return { u"ImportPreviewScreen"_s, { { u"model"_s, model.metaType().flags() & QMetaType::PointerToQObject ? model : none() } } };
}

RouteScreen recipe(const RouteState &state)
{
    const std::optional<int> servings = wholeNumber(state.query(u"servings"_s).value_or(QString()));
    // Servings below 1 are treated like none: "?servings=4" passes 4, "?servings=0" passes null.
    return { u"RecipeScreen"_s,
        { { u"id"_s, state.pathParameter(u"id"_s) }, { u"embedded"_s, false }, { u"servings"_s, servings && *servings >= 1 ? QVariant(*servings) : none() } } };
}

RouteScreen communityRecipe(const RouteState &state)
{
    const QString publicationId = state.pathParameter(u"id"_s);
    const QString segment = state.pathParameter(u"recipe"_s);
    std::optional<CommunityRecipeRouteExtra> extra;
    // The exact type is tested, so a map or an absent extra leaves the optional empty and the
    // location alone has to do.
    if (state.extra().metaType() == QMetaType::fromType<CommunityRecipeRouteExtra>()) {
        extra = state.extra().value<CommunityRecipeRouteExtra>();
    }
    if (extra && extra->complete) {
        return { u"CommunityRecipeFullScreen"_s, { { u"id"_s, publicationId }, { u"recipe"_s, extra->recipe } } };
    }
    // A whole-number segment is the position of a recipe without id, or the id of one whose catalogue
    // id is digits only: the loader gets it as both and looks for the id first.
    const std::optional<int> position = wholeNumber(segment);
    // Segment "12" goes in as recipeId "12" and position 12, segment "soup" with a null position.
    // An incomplete extra still passes on the recipe it holds.
    return { u"CommunityRecipeLoaderScreen"_s,
        { { u"id"_s, publicationId },
            { u"recipeId"_s, segment },
            { u"position"_s, position ? QVariant(*position) : none() },
            { u"recipe"_s, extra ? extra->recipe : none() } } };
}

// The publish wizard from its queries; a share sheet hands its cookbook over as the extra, and that
// cookbook wins over a "cookbook" query.
RouteScreen communityPublish(const RouteState &state)
{
    // The builder is made and called on the spot for the three query arguments. The extra's
    // cookbook is added under a name of its own, so a "cookbook" query still reaches the screen.
    RouteScreen screen = withQueries(u"CommunityPublishScreen"_s, { u"recipe"_s, u"republish"_s, u"cookbook"_s })(state);
    // From C++ the extra is a CommunityPublishRouteExtra; a page pushing it from QML hands a map.
    std::optional<QString> id;
    if (state.extra().metaType() == QMetaType::fromType<CommunityPublishRouteExtra>()) {
        id = state.extra().value<CommunityPublishRouteExtra>().initialCookbookId;
    } else {
        id = textIn(state.extra().toMap(), u"initialCookbookId"_s);
    }
    // An empty id counts as none, so the screen gets either non-empty text or null.
    const QVariant initialCookbookId = id && !id->isEmpty() ? QVariant(*id) : none();
    screen.arguments.insert(u"initialCookbookId"_s, initialCookbookId);
    return screen;
}

// Order matters where a literal and a placeholder compete for the same number of segments:
// "/community/publish" and "/community/my-publications" stand before "/community/:id", which would
// otherwise take the first with id = "publish". A new fixed path of two segments under
// "/community" belongs above it too. "/recipe/:id/edit" and "/recipe/:id" cannot clash, having
// three and two segments.
QList<RouteDefinition> standardRoutes()
{
    const auto noTransition = PagePresentation::NoTransition;
    return {
        rootRoute(u"/splash"_s, u"splash"_s, plain(u"SplashScreen"_s)),
        rootRoute(u"/s/:code"_s, u"share-viewer"_s, withPathParameter(u"ShareViewerScreen"_s, u"code"_s)),
        rootRoute(u"/family/join/:code"_s, u"family-join"_s, withPathParameter(u"FamilyJoinScreen"_s, u"code"_s)),
        rootRoute(u"/transfer"_s, u"transfer"_s, plain(u"TransferScreen"_s)),
        rootRoute(u"/clip"_s, u"clip"_s, withQueries(u"ClipImportScreen"_s, { u"url"_s, u"title"_s, u"data"_s, u"z"_s }), PagePresentation::FullScreenDialog),
        rootRoute(u"/import-preview"_s, u"import-preview"_s, importPreview, PagePresentation::FullScreenDialog),
        // The publish wizard for one recipe, which the feed's recipe picker opens above the shell.
        rootRoute(u"/publish-recipe"_s, u"publish-recipe"_s, withQueries(u"CommunityPublishScreen"_s, { u"recipe"_s }), PagePresentation::FullScreenDialog),
        // The craving wizard, pushed over the screen that opens it.
        rootRoute(u"/craving"_s, u"craving"_s, plain(u"CravingScreen"_s), PagePresentation::FullScreenDialog),
        // The product barcode scanner over the whole window, pushed by the add-recipe sheet only: it pops
        // with the sheet's next step, so no link opens it.
        rootRoute(u"/scan-barcode"_s, u"barcode-scanner"_s, plain(u"BarcodeScannerScreen"_s), PagePresentation::FullScreenDialog),
        rootRoute(u"/kroger-callback"_s, u"kroger-callback"_s, withQueries(u"KrogerCallbackScreen"_s, { u"code"_s, u"error"_s, u"state"_s })),
        // The first-run book covers the whole window and fades itself in.
        rootRoute(u"/onboarding"_s, u"onboarding"_s, plain(u"BookIntroScreen"_s), noTransition),

        shellRoute(u"/recipe/:id/edit"_s, u"recipe-edit"_s, [](const RouteState &state) { return recipeEditor(state.pathParameter(u"id"_s), none(), none()); }),
        // Pushed by the recipe screen; it pops with true once the recipe was rewritten.
        shellRoute(u"/recipe/:id/enhance"_s, u"recipe-enhance"_s, withPathParameter(u"RecipeEnhanceScreen"_s, u"id"_s)),
        shellRoute(u"/cookbook/:cookbookId/new-recipe"_s,
            u"new-recipe"_s,
            [](const RouteState &state) { return recipeEditor(none(), state.pathParameter(u"cookbookId"_s), mapOrNone(state.extra())); }),
        shellRoute(u"/"_s, u"home"_s, plain(u"HomeScreen"_s), noTransition),
        shellRoute(u"/shopping"_s, u"shopping"_s, plain(u"ShoppingScreen"_s), noTransition),
        shellRoute(u"/cookbooks"_s, u"cookbooks"_s, plain(u"CookbooksScreen"_s), noTransition),
        shellRoute(u"/planner"_s, u"planner"_s, plain(u"PlannerScreen"_s), noTransition),
        shellRoute(u"/more"_s, u"more"_s, plain(u"MoreScreen"_s), noTransition),
        shellRoute(u"/recipes"_s, u"recipe-list"_s, recipeListFromQuery),
        shellRoute(u"/recipes/all"_s, u"all-recipes"_s, allRecipes),
        shellRoute(u"/recipes/uncategorized"_s, u"uncategorized-recipes"_s, withQueries(u"UncategorizedRecipesScreen"_s, { u"type"_s })),
        shellRoute(u"/recipes/recent"_s, u"recent-recipes"_s, plain(u"RecentRecipesScreen"_s)),
        shellRoute(u"/recipes/quick-access"_s, u"quick-access"_s, plain(u"QuickAccessScreen"_s)),
        shellRoute(u"/recipes/list"_s, u"recipes-list-extra"_s, recipeListFromExtra),
        shellRoute(u"/recipes/favorites"_s, u"favorite-recipes"_s, plain(u"FavoriteRecipesScreen"_s)),
        shellRoute(u"/categories"_s, u"categories"_s, browse(u"categories"_s)),
        shellRoute(u"/courses"_s, u"courses"_s, browse(u"courses"_s)),
        shellRoute(u"/recipe/:id"_s, u"recipe"_s, recipe),
        shellRoute(u"/search"_s, u"search"_s, withQueries(u"SearchScreen"_s, { u"q"_s })),
        shellRoute(u"/pantry"_s, u"pantry"_s, plain(u"PantryScreen"_s)),
        shellRoute(u"/pantry-cooking"_s, u"pantry-cooking"_s, plain(u"PantryCookingScreen"_s)),
        shellRoute(u"/help"_s, u"help"_s, plain(u"HelpSupportScreen"_s)),
        shellRoute(u"/import-guides"_s, u"import-guides"_s, plain(u"ImportGuidesScreen"_s)),
        shellRoute(u"/ai-import"_s, u"ai-import"_s, aiImport),
        // The FAQ, or with howTo one of its how-tos alone, as the pantry screens open theirs.
        shellRoute(u"/faq"_s, u"faq"_s, withQueries(u"FaqScreen"_s, { u"howTo"_s })),
        shellRoute(u"/substitutions"_s, u"substitutions"_s, withQueries(u"IngredientSubstitutionsScreen"_s, { u"q"_s })),
        shellRoute(u"/cookbooks/add-book"_s, u"cookbook-add-book"_s, withQueries(u"CookbookIsbnScreen"_s, { u"isbn"_s })),
        shellRoute(u"/cookbook/:cookbookId/edit"_s, u"cookbook-edit"_s, withPathParameter(u"CookbookEditScreen"_s, u"cookbookId"_s)),
        shellRoute(u"/community"_s, u"community"_s, plain(u"CommunityScreen"_s), noTransition),
        shellRoute(u"/community/publish"_s, u"community-publish"_s, communityPublish),
        shellRoute(u"/community/my-publications"_s, u"community-my-publications"_s, plain(u"CommunityMyPublicationsScreen"_s)),
        shellRoute(u"/community/creator/:userId"_s, u"creator-profile"_s, withPathParameter(u"CreatorProfileScreen"_s, u"userId"_s)),
        shellRoute(u"/community/:id"_s, u"community-detail"_s, withPathParameter(u"CommunityDetailScreen"_s, u"id"_s)),
        shellRoute(u"/community/:id/recipe/:recipe"_s, u"community-recipe"_s, communityRecipe),
        shellRoute(u"/settings"_s, u"settings"_s, plain(u"SettingsScreen"_s)),
        shellRoute(u"/settings/account"_s, u"account"_s, plain(u"AccountScreen"_s)),
        shellRoute(u"/settings/tags"_s, u"manage-tags"_s, plain(u"ManageTagsScreen"_s)),
        shellRoute(u"/settings/appearance"_s, u"appearance"_s, plain(u"AppearanceScreen"_s)),
        shellRoute(u"/settings/allergies"_s, u"allergy-settings"_s, plain(u"AllergySettingsScreen"_s)),
        shellRoute(u"/settings/ingredient-layout"_s, u"ingredient-layout"_s, plain(u"IngredientLayoutSettingsScreen"_s)),
        shellRoute(u"/settings/nutrition"_s, u"nutrition-settings"_s, plain(u"NutritionSettingsScreen"_s)),
        shellRoute(u"/settings/home-screen"_s, u"home-screen-settings"_s, plain(u"HomeScreenSettingsScreen"_s)),
        shellRoute(u"/settings/quick-access"_s, u"quick-access-settings"_s, plain(u"HomeScreenSettingsScreen"_s)),
        shellRoute(u"/settings/courses"_s, u"manage-courses"_s, plain(u"ManageCoursesScreen"_s)),
        shellRoute(u"/settings/categories"_s, u"manage-categories"_s, plain(u"ManageCategoriesScreen"_s)),
        shellRoute(u"/settings/shopping-categories"_s, u"manage-shopping-categories"_s, plain(u"ManageShoppingCategoriesScreen"_s)),
        shellRoute(u"/settings/trash"_s, u"trash"_s, plain(u"TrashScreen"_s)),
        shellRoute(u"/settings/family"_s, u"family"_s, plain(u"FamilyScreen"_s)),
        shellRoute(u"/settings/notifications"_s, u"notification-settings"_s, plain(u"NotificationSettingsScreen"_s)),
        shellRoute(u"/about"_s, u"about"_s, plain(u"AboutScreen"_s)),
    };
}

// The parameters of a location whose segments fit the pattern's, or nothing when they do not.
std::optional<QHash<QString, QString>> matchSegments(const QStringList &pattern, const QStringList &segments)
{
    // Equal counts are required first, which also keeps segments[i] in range below. The pattern
    // "/" has no segments and so fits only a path without any.
    if (pattern.size() != segments.size()) {
        return std::nullopt;
    }
    QHash<QString, QString> parameters;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i].startsWith(u':')) {
            // A placeholder needs some text: "/recipe//edit" does not open the editor with an
            // empty id.
            if (segments[i].isEmpty()) {
                return std::nullopt;
            }
            // Decoding waits until the segments are apart, so "/recipe/a%2Fb" fits "/recipe/:id"
            // with id = "a/b". Unlike in queries, "+" stays a plus.
            parameters.insert(pattern[i].mid(1), QUrl::fromPercentEncoding(segments[i].toUtf8()));
        } else if (pattern[i] != segments[i]) {
            // Literals are compared as written, case included, so an escaped letter as in
            // "%73hopping" does not fit "shopping".
            return std::nullopt;
        }
    }
    return parameters;
}

} // namespace

RouteState::RouteState(RouteLocation location, QHash<QString, QString> pathParameters, QVariant extra)
    : m_location(std::move(location)), m_pathParameters(std::move(pathParameters)), m_extra(std::move(extra))
{
}

QString RouteState::pathParameter(const QString &name) const
{
    return m_pathParameters.value(name);
}

std::optional<QString> RouteState::query(const QString &name) const
{
    return m_location.query(name);
}

const QVariant &RouteState::extra() const
{
    return m_extra;
}

RouteTable::RouteTable(QList<RouteDefinition> routes) : m_routes(std::move(routes))
{
    for (const RouteDefinition &route : std::as_const(m_routes)) {
        // Patterns go through the same parser as locations, so both follow the same slash rules.
        // Entry i here belongs to route i, which match relies on. A pattern must start with "/":
        // without it the list would be empty and the route would fit "/".
        m_patternSegments.append(RouteLocation(route.pattern).encodedSegments());
    }
}

const RouteTable &RouteTable::standard()
{
    // Built on the first call and kept until the program ends, which lets Router hold a reference
    // to it.
    static const RouteTable table(standardRoutes());
    return table;
}

const QList<RouteDefinition> &RouteTable::routes() const
{
    return m_routes;
}

std::optional<RouteMatch> RouteTable::match(const QString &location, const QVariant &extra) const
{
    RouteLocation parsed(location);
    // A location without a leading "/" has no segments and would otherwise fit the pattern "/",
    // opening the home screen for "shopping".
    if (!parsed.isAbsolute()) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < m_routes.size(); ++i) {
        if (const std::optional<QHash<QString, QString>> parameters = matchSegments(m_patternSegments[i], parsed.encodedSegments())) {
            const RouteDefinition &route = m_routes[i];
            // Only the winning route's builder runs. The result points into m_routes, so it must
            // not outlive the table; Router::makePage copies what it needs at once.
            return RouteMatch { &route, route.build(RouteState(parsed, *parameters, extra)) };
        }
    }
    return std::nullopt;
}

bool isImmersiveLocation(const QString &location)
{
    // The query is left out of the test, so "/search?q=/edit" is not immersive. An id encoded by
    // routepaths cannot trigger it either, as its "/" is written as "%2F".
    const QString path = RouteLocation(location).path();
    return path.endsWith(u"/edit"_s) || path.contains(u"/new-recipe"_s);
}

} // namespace bw

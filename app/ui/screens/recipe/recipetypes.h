/*
 * Registers classes of the bw namespace as QML types from outside those classes. Each struct is an
 * empty gadget that only carries the macros: QML_FOREIGN names the real class and
 * QML_NAMED_ELEMENT the name QML uses. Types marked uncreatable can still be used in QML for their
 * properties and enums, but an attempt to instantiate one fails with the text given.
 */
#pragma once

#include "app/ui/screens/recipe/browse/categoriesbrowsemodel.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/collections/recipecollectionmodel.h"
#include "app/ui/screens/recipe/libraryenums.h"
#include "app/ui/screens/recipe/libraryscreenstate.h"
#include "app/ui/screens/recipe/list/recipelistscreenmodel.h"
#include "app/ui/screens/recipe/quickaccess/quickaccessmodel.h"
#include "app/ui/screens/recipe/recipefontscalenotifier.h"
#include "app/ui/screens/recipe/uncategorized/uncategorizedmodel.h"

#include <QtQml/qqml.h>

// The recipe screens' C++ as QML types. The composition root keeps the one recipe text size
// (App.recipeFontScale).
namespace bw::qmltypes {

struct RecipeFontScaleNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecipeFontScaleNotifier)
    QML_NAMED_ELEMENT(RecipeFontScaleNotifier)
    QML_UNCREATABLE("The composition root makes the one recipe text size; QML reads it as App.recipeFontScale.")
};

struct LibraryListsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::LibraryLists)
    QML_NAMED_ELEMENT(LibraryLists)
    QML_UNCREATABLE("The composition root makes the library's lists; QML reads them as App.library.")
};

// Without QML_UNCREATABLE, QML may instantiate the class itself, so it has to stay constructible
// without arguments.
struct RecipeCollectionModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecipeCollectionModel)
    QML_NAMED_ELEMENT(RecipeCollectionModel)
};

// UncategorizedRecipesModel::setLibrary, for one, makes this model in C++ with the databases and
// the cookbook selection as constructor arguments, which a QML declaration cannot pass.
struct RecipeListScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecipeListScreenModel)
    QML_NAMED_ELEMENT(RecipeListScreenModel)
    QML_UNCREATABLE("A recipe list's view makes its model.")
};

struct CategoriesBrowseModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CategoriesBrowseModel)
    QML_NAMED_ELEMENT(CategoriesBrowseModel)
};

struct UncategorizedRecipesModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::UncategorizedRecipesModel)
    QML_NAMED_ELEMENT(UncategorizedRecipesModel)
};

struct QuickAccessModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::QuickAccessModel)
    QML_NAMED_ELEMENT(QuickAccessModel)
};

struct QuickAccessStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::QuickAccessState)
    QML_NAMED_ELEMENT(QuickAccessState)
    QML_UNCREATABLE("Quick access's model holds its state.")
};

// The library screens' value lists, as LibraryEnums.ViewSize.Medium and the like.
namespace LibraryEnumsForeign {
// A namespace cannot be a Q_GADGET, so Q_NAMESPACE supplies the meta-object here and
// QML_FOREIGN_NAMESPACE takes the place of QML_FOREIGN.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(bw::LibraryEnums)
QML_NAMED_ELEMENT(LibraryEnums)
} // namespace LibraryEnumsForeign

} // namespace bw::qmltypes

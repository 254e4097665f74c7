/*
 * Registers the home page's C++ classes with QML and gives QML the layout rules of both homes.
 * Each Foreign struct is only a carrier for registration macros: it names a class declared
 * elsewhere, and no object of the struct is needed. Classes marked uncreatable can be named as
 * types in QML, but their objects have to come from C++. HomeLayout holds no state; it passes its
 * arguments to the functions in the home namespace, so C++ and QML work from the same numbers.
 */
#pragma once

#include "app/ui/screens/home/homelistmodels.h"
#include "app/ui/screens/home/homerules.h"
#include "app/ui/screens/home/homescreenmodel.h"
#include "app/ui/screens/home/homesettingsmodel.h"
#include "app/ui/screens/home/morescreenmodel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The home page's classes as QML names them, and its layout numbers.
namespace bw::qmltypes {

// QML may use this name for a property's type, but writing it as an element fails with the message
// below.
struct HomeServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HomeServices)
    QML_NAMED_ELEMENT(HomeServices)
    QML_UNCREATABLE("The composition root makes the one set; QML reads it as App.home.")
};

// Has no uncreatable mark, so a page can declare the model as an element of its own.
struct HomeScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HomeScreenModel)
    QML_NAMED_ELEMENT(HomeScreenModel)
};

// The home screen settings' model: each settings page makes its own over App.home.
struct HomeSettingsModelForeign
{
    // Creating it from QML works because HomeSettingsModel's constructor needs no argument; the
    // services are set afterwards as a property.
    Q_GADGET
    QML_FOREIGN(bw::HomeSettingsModel)
    QML_NAMED_ELEMENT(HomeSettingsModel)
};

// The more screen's model.
struct MoreScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::MoreScreenModel)
    QML_NAMED_ELEMENT(MoreScreenModel)
};

// The week belongs to a page's model, so QML reaches it through that model and does not declare
// one.
struct HomeWeekForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HomeWeek)
    QML_NAMED_ELEMENT(HomeWeek)
    QML_UNCREATABLE("A home page's model makes its week.")
};

struct HomeShoppingForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HomeShopping)
    QML_NAMED_ELEMENT(HomeShopping)
    QML_UNCREATABLE("A home page's model makes its shopping list.")
};

// This and the list models below are registered so that QML knows their type when a page's model
// hands them out.
struct HomeRecipeRowModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HomeRecipeRowModel)
    QML_NAMED_ELEMENT(HomeRecipeRowModel)
    QML_UNCREATABLE("A home page's model makes its lists.")
};

struct HomeBrowseModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HomeBrowseModel)
    QML_NAMED_ELEMENT(HomeBrowseModel)
    QML_UNCREATABLE("A home page's model makes its lists.")
};

struct HomeCookbooksModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HomeCookbooksModel)
    QML_NAMED_ELEMENT(HomeCookbooksModel)
    QML_UNCREATABLE("A home page's model makes its lists.")
};

struct HomeWeekDaysModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HomeWeekDaysModel)
    QML_NAMED_ELEMENT(HomeWeekDaysModel)
    QML_UNCREATABLE("A home page's model makes its lists.")
};

struct HomeMealRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HomeMealRowsModel)
    QML_NAMED_ELEMENT(HomeMealRowsModel)
    QML_UNCREATABLE("A home page's model makes its lists.")
};

struct HomeShoppingItemsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HomeShoppingItemsModel)
    QML_NAMED_ELEMENT(HomeShoppingItemsModel)
    QML_UNCREATABLE("A home page's model makes its lists.")
};

// The layout numbers of both homes, as QML reads them: HomeLayout.recipeCardCount(W). W is the desktop
// body's content width, HomeLayout.contentWidth(bodyWidth).
class HomeLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The mobile carousels' most recipes.
    Q_PROPERTY(int carouselLimit READ carouselLimit CONSTANT FINAL)
    // The desktop body's side margin (28 each side).
    Q_PROPERTY(double desktopSideMargin READ desktopSideMargin CONSTANT FINAL)
    // The desktop column's chips before "+n", the card's and the panel's item rows.
    Q_PROPERTY(int chipsPerColumn READ chipsPerColumn CONSTANT FINAL)

public:
    using QObject::QObject;

    // Read through a CONSTANT property, so QML does not watch it for changes; the value must stay
    // the same while the program runs.
    [[nodiscard]] int carouselLimit() const
    {
        return home::carouselLimit;
    }
    [[nodiscard]] double desktopSideMargin() const
    {
        return home::desktopSideMargin;
    }
    [[nodiscard]] int chipsPerColumn() const
    {
        return home::chipsPerColumn;
    }

    // The width comes in as an argument, which lets a QML binding run again whenever the width it
    // passes changes. Its result is what the desktop functions with a contentWidth parameter
    // expect.
    Q_INVOKABLE [[nodiscard]] double contentWidth(double bodyWidth) const
    {
        return home::desktopContentWidth(bodyWidth);
    }
    Q_INVOKABLE [[nodiscard]] bool glanceStacked(double contentWidth) const
    {
        return home::glanceStacked(contentWidth);
    }
    Q_INVOKABLE [[nodiscard]] double glanceCardHeight(double contentWidth) const
    {
        return home::glanceCardHeight(contentWidth);
    }
    Q_INVOKABLE [[nodiscard]] int recipeCardCount(double contentWidth) const
    {
        return home::recipeCardCount(contentWidth);
    }
    Q_INVOKABLE [[nodiscard]] double recipeCardWidth(double contentWidth) const
    {
        return home::recipeCardWidth(contentWidth);
    }
    // Takes the width of one card, as recipeCardWidth returns it, and not the content width its
    // neighbours take.
    Q_INVOKABLE [[nodiscard]] double recipeCardHeight(double cardWidth) const
    {
        return home::recipeCardHeight(cardWidth);
    }
    // Needs the total besides the width, because the answer depends on how many recipes there are
    // as well as on the room for them.
    Q_INVOKABLE [[nodiscard]] bool recipeRowSeesAll(double contentWidth, int total) const
    {
        return home::recipeRowSeesAll(contentWidth, total);
    }
    Q_INVOKABLE [[nodiscard]] int shelfTileCount(double contentWidth) const
    {
        return home::shelfTileCount(contentWidth);
    }
    Q_INVOKABLE [[nodiscard]] double shelfTileWidth(double contentWidth) const
    {
        return home::shelfTileWidth(contentWidth);
    }
    // Takes the body's width, before contentWidth has been applied, unlike the card and shelf
    // functions above.
    Q_INVOKABLE [[nodiscard]] int weekColumnCount(double bodyWidth) const
    {
        return home::weekColumnCount(bodyWidth);
    }
    // The rail flag is passed in by the caller, as this object does not know which navigation is
    // on screen.
    Q_INVOKABLE [[nodiscard]] double mobileInset(double width, bool rail) const
    {
        return home::mobileInset(width, rail);
    }
    Q_INVOKABLE [[nodiscard]] double mobileCardWidth(bool rail) const
    {
        return home::mobileCardWidth(rail);
    }
    Q_INVOKABLE [[nodiscard]] double mobileCoverWidth(bool rail) const
    {
        return home::mobileCoverWidth(rail);
    }
    Q_INVOKABLE [[nodiscard]] double editButtonGap(bool allHidden) const
    {
        return home::editButtonGap(allHidden);
    }
    // direction: 0 idle, 1 toward the top, 2 toward the bottom (a Flickable's verticalVelocity < 0 is
    // toward the top).
    Q_INVOKABLE [[nodiscard]] bool addButtonExtended(bool extended, int direction, double offset) const
    {
        // The caller passes the button's present state in and keeps the result, since nothing is
        // remembered here. The cast does not check its number, so direction has to be one of the
        // three values above, in the order of home::ScrollDirection.
        return home::addButtonExtended(extended, static_cast<home::ScrollDirection>(direction), offset);
    }
};

} // namespace bw::qmltypes

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The sample pages of the onboarding book and the small rules of their layout.
namespace bw::onboarding {

// One sample page of the book: a recipe shown with its picture, its ingredients and the opening of
// its method. The same English texts are shown in every language: they are the book's content, not
// its interface.
struct BookRecipe
{
    QString title;
    QString blurb;
    // An "assets/images/default_recipes/..." picture.
    QString picture;
    QStringList ingredients;
    // The opening of the method, ending in "...".
    QString preparation;
};

// The ten pages, in the order the book turns them.
[[nodiscard]] const QList<BookRecipe> &bookRecipes();

// The page number in subtractive Roman numerals (4 is "IV", 1994 is "MCMXCIV"); empty below 1.
[[nodiscard]] QString toRoman(int number);

// The ingredient lines as two columns: the left takes the larger half.
[[nodiscard]] std::pair<QStringList, QStringList> ingredientColumns(const QStringList &lines);

} // namespace bw::onboarding

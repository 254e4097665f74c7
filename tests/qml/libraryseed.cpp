/*
 * Builds the seeded library in two stages: the pictures are painted and saved first, then one
 * database call writes the rows that point at them. Favourites, pins, ratings, pictures and times
 * follow from a recipe's position in its list, with no random choice, so a test can rely on the
 * pattern. The starter recipes are stored first and then updated in place, while the second
 * cookbook's recipes are inserted from a fixed table. The planned meals name two of those by id
 * and are written last.
 */
#include "tests/qml/libraryseed.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipes.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/services/onboarding/onboardingservice.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// A photo-like picture: a diagonal gradient of two colours with a pale disc, as a JPEG.
QString drawPhoto(const QString &folder, int index)
{
    // The hue moves on by 47 degrees per picture and wraps at 360: index 1 runs from hue 47 to
    // 107, index 7 from 329 to 29 (389 wrapped).
    const QColor first = QColor::fromHsv((index * 47) % 360, 150, 200);
    const QColor second = QColor::fromHsv((index * 47 + 60) % 360, 200, 120);
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 640, 480);
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, second);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.setPen(Qt::NoPen);
    // The product is taken before the remainder, so index 7 puts the centre at 220 + 91 = 311. The
    // centre stays between 220 and 419, which keeps the disc of radius 150 inside the picture.
    painter.drawEllipse(QPoint(220 + index * 13 % 200, 240), 150, 150);
    painter.end();
    const QString path = folder + u"/seed_photo_"_s + QString::number(index) + u".jpg"_s;
    image.save(path, "JPEG", 85);
    return path;
}

// A missing time or course, or an empty description or servings text, leaves that column of the
// new row unset in seedLibrary.
struct Generated
{
    QString title;
    QString description;
    std::optional<int> prep;
    std::optional<int> cook;
    QString servings;
    std::optional<QString> course;
};

// The order matters: a recipe's position becomes its id, weeknight-0 to weeknight-15, and decides
// its picture, flags, rating and times. An entry added at the end leaves the others as they are;
// one inserted earlier shifts them, and with them the dishes planned for today (now 1, the
// fajitas, and 4, the bolognese).
QList<Generated> generatedRecipes()
{
    return {
        { u"[Quick] Garlic Butter Shrimp"_s, u"Ten minutes in a hot pan, done before the rice is."_s, 5, 10, u"2"_s, u"main"_s },
        { u"Sheet Pan Chicken Fajitas"_s, u"Peppers, onions and chicken roasted together."_s, 15, 25, u"4"_s, u"main"_s },
        { u"Creamy Tomato Soup"_s, {}, 10, 30, u"6"_s, std::nullopt },
        { u"Lemon Herb Quinoa"_s, u"A bright side for fish."_s, 45, std::nullopt, u"4"_s, u""_s },
        { u"Weeknight Bolognese"_s, u"Slow-tasting sauce in an hour."_s, 60, 30, u"6"_s, u"main"_s },
        { u"Overnight Oats"_s, {}, 120, std::nullopt, u"1"_s, u"breakfast"_s },
        { u"Crispy Smashed Potatoes"_s, u"Boiled, smashed, roasted until golden."_s, 15, 45, {}, std::nullopt },
        { u"Green Goddess Salad"_s, u"Herby, creamy dressing over crunchy greens."_s, 20, std::nullopt, u"4"_s, u"salad"_s },
        { u"Chocolate Mug Cake"_s, {}, std::nullopt, std::nullopt, {}, std::nullopt },
        { u"Thai Peanut Noodles"_s, u"Cold noodles with a sesame peanut sauce."_s, 15, 10, u"3"_s, u""_s },
        { u"Black Bean Tacos"_s, u"Smoky beans, quick pickled onions."_s, 10, 15, u"4"_s, std::nullopt },
        { u"Baked Salmon with Dill"_s, {}, 5, 20, u"2"_s, u"main"_s },
        { u"Mushroom Risotto"_s, u"Stir, stir, stir. Worth it."_s, 10, 35, u"4"_s, std::nullopt },
        { u"Banana Bread"_s, u"Moist, with walnuts."_s, 15, 60, u"1 loaf"_s, u"dessert"_s },
        { u"Caprese Skewers"_s, {}, 10, std::nullopt, u"8"_s, u"appetizer"_s },
        { u"Chickpea Curry"_s, u"Coconut milk, spinach and warm spices."_s, 10, 25, u"4"_s, std::nullopt },
    };
}

} // namespace

void seedLibrary(AppRoot &root, const QString &photoFolder)
{
    // Saving an image does not create its folder, so this comes before drawPhoto.
    QDir().mkpath(photoFolder);
    DatabaseProviders &databases = root.databases();
    // The starter recipes must be stored before the query below looks for them.
    QCoro::waitFor(OnboardingService::seedDefaultRecipes(&databases.database()));
    QList<QString> photos;
    for (int index = 0; index < 8; ++index) {
        photos.append(drawPhoto(photoFolder, index));
    }
    // Read once, so that the times below are offsets from a single moment.
    const QDateTime now = QDateTime::currentDateTime();
    QCoro::waitFor(databases.database().run([photos, now](Executor &executor) {
        CookbookDao(executor).insertCookbook({ .id = u"weeknight"_s, .name = u"Weeknight Dinners"_s });
        // Runs before the generated recipes are inserted, so they are not among these rows. The
        // sort ties the pattern below to the titles instead of the storage order.
        const QList<ResultRow> starters = executor.select(u"SELECT id FROM recipes ORDER BY title"_s);
        for (qsizetype index = 0; index < starters.size(); ++index) {
            const QString id = starters.at(index).value(u"id").toText();
            RecipesCompanion changes;
            changes.isFavorite = index % 3 == 0;
            changes.rating = static_cast<int>(index % 6);
            // An hour back at least, so that a change made by a test comes first.
            changes.updatedAt = now.addSecs(-3600 - 600 * index);
            // The first six by title were viewed one to six hours ago; the update leaves the
            // column alone for the rest.
            if (index < 6) {
                changes.lastViewedAt = now.addSecs(-3600 * (index + 1));
            }
            if (index == 1) {
                changes.isPinned = true;
            }
            RecipesTable::update(executor, changes, u"id = ?"_s, { id });
        }
        const QList<Generated> generated = generatedRecipes();
        for (qsizetype index = 0; index < generated.size(); ++index) {
            const Generated &recipe = generated.at(index);
            const QString id = u"weeknight-"_s + QString::number(index);
            RecipesCompanion row;
            row.id = id;
            row.cookbookId = u"weeknight"_s;
            row.title = recipe.title;
            if (!recipe.description.isEmpty()) {
                row.description = recipe.description;
            }
            if (recipe.prep) {
                row.prepTimeMinutes = *recipe.prep;
            }
            if (recipe.cook) {
                row.cookTimeMinutes = *recipe.cook;
            }
            if (!recipe.servings.isEmpty()) {
                row.servings = recipe.servings;
            }
            // Tests whether a course is given, not whether it has text, unlike the description and
            // servings above.
            if (recipe.course) {
                row.courseId = *recipe.course;
            }
            // Even positions get a picture: 0 takes photo 0, 2 takes photo 1, and 14 takes photo
            // 7. The remainder starts the photos over once the table grows past sixteen recipes.
            if (index % 2 == 0) {
                row.imagePath = photos.at((index / 2) % photos.size());
            }
            // Favourites are 0, 1, 5, 9 and 13, so the pinned recipe, 3, is not one of them.
            row.isFavorite = index % 4 == 1 || index == 0;
            row.isPinned = index == 3;
            row.rating = static_cast<int>((index * 2) % 6);
            row.updatedAt = now.addSecs(-3600 - 300 * index);
            if (index % 3 == 0) {
                row.lastViewedAt = now.addSecs(-1800 * (index + 1));
            }
            RecipesTable::insert(executor, row);
        }
        // Six in the evening on the day of now, whatever the hour of the run.
        const QDateTime today(now.date(), QTime(18, 0));
        MealPlansTable::insert(executor, { .id = u"seed-plan-1"_s, .date = today, .time = today, .recipeId = u"weeknight-1"_s });
        MealPlansTable::insert(executor, { .id = u"seed-plan-2"_s, .date = today, .time = today, .recipeId = u"weeknight-4"_s });
    }));
}

} // namespace bw::test

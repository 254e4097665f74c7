#pragma once

#include "app/database/daos/recipedao.h"
#include "app/services/community/communityrecipefeed.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace bw {
class AppDatabase;
}

// The craving search: a few moods, narrower choices and where to look turned into a short shuffled
// list of recipes of the library, of the community feed, or of both.
namespace bw::pantry {

// In the order of the mood tiles.
enum class CravingMood { Sweet, Savory, Light, Filling, Quick, Special };
inline constexpr CravingMood allCravingMoods[]
    = { CravingMood::Sweet, CravingMood::Savory, CravingMood::Light, CravingMood::Filling, CravingMood::Quick, CravingMood::Special };
[[nodiscard]] QStringView cravingMoodEmoji(CravingMood mood);

// In the order of the source cards.
enum class CravingSource { MyRecipes, Community, Both };
inline constexpr CravingSource allCravingSources[] = { CravingSource::MyRecipes, CravingSource::Community, CravingSource::Both };
[[nodiscard]] QStringView cravingSourceEmoji(CravingSource source);

// One narrower choice: a course or category id, or one of the ids beginning with "__" that have rules
// of their own. The label key names the chip's text.
struct CravingCategoryOption
{
    QStringView labelKey;
    QStringView emoji;
    QStringView id;

    friend bool operator==(const CravingCategoryOption &, const CravingCategoryOption &) = default;
};

// The options to offer for the moods in the order chosen; with no mood, those of every mood. An id
// comes once, under the first mood that offers it.
[[nodiscard]] QList<CravingCategoryOption> getCategoryOptionsForMoods(const QList<CravingMood> &moods);

// One proposed recipe, with what its card shows without another read.
struct CravingResult
{
    // A local recipe's id; a community recipe's id in the feed, or its title when it has none.
    QString id;
    QString title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    std::optional<QString> servings;
    std::optional<int> prepTimeMinutes;
    std::optional<int> cookTimeMinutes;
    std::optional<QString> courseId;
    // Never set for a community recipe.
    std::optional<QString> categoryId;
    bool isLocal = true;
    // Community results only: the publication holding the recipe, "" when the feed names none.
    std::optional<QString> publicationId;
    // At most 4 lines that are not headings: amount, unit and name, each where present.
    QStringList ingredientPreview;
    // The lines that are not headings.
    int ingredientCount = 0;
    // The instructions of the first two steps.
    QStringList stepPreview;
    int stepCount = 0;
    std::optional<community::CommunityRecipeFeedItem> communityItem;

    friend bool operator==(const CravingResult &, const CravingResult &) = default;
};

// An integer from 0 to bound - 1, for the shuffles; the program draws from the system's generator,
// tests from a seeded one.
using CravingDraw = std::function<quint32(quint32 bound)>;
[[nodiscard]] CravingDraw systemCravingDraw();

// Fisher-Yates over the draws.
template<typename T>
void shuffleWith(QList<T> &items, const CravingDraw &draw)
{
    for (qsizetype i = items.size() - 1; i > 0; --i) {
        items.swapItemsAt(i, qsizetype(draw(quint32(i + 1))));
    }
}

// The servings text as a whole number; 0 when absent or anything else ("4 people", "6-8").
[[nodiscard]] int cravingServingsCount(const std::optional<QString> &servings);
// Whether a recipe of the library holds at least one of the moods (every recipe with none).
[[nodiscard]] bool cravingMatchesMoods(const RecipeTraits &recipe, const QList<CravingMood> &moods);
// Whether it holds at least one of the chosen ids; lineCounts gives the non-heading lines of each
// recipe and is read only for "__5ings".
[[nodiscard]] bool cravingMatchesCategories(const RecipeTraits &recipe, const QStringList &categoryIds, const QHash<QString, qint64> &lineCounts);
[[nodiscard]] bool communityMatchesMoods(const community::CommunityRecipeFeedItem &recipe, const QList<CravingMood> &moods);
// Local and community results alternating from a local one, 25 of each, then the surplus of the
// longer list; at most 50.
[[nodiscard]] QList<CravingResult> interleaveCravingResults(const QList<CravingResult> &local, const QList<CravingResult> &community);

// One search over the library and the feed. Each search shuffles anew; nothing is kept between them.
class CravingService
{
public:
    // The database and the feed must outlive every search.
    CravingService(AppDatabase &database, community::CommunityRecipeFeed &feed, CravingDraw draw);

    // At most 50 results in the order to show. A failed read of the library ends the task with its
    // error; a failed community request leaves out the community's part.
    [[nodiscard]] QCoro::Task<QList<CravingResult>> findRecipes(QList<CravingMood> moods, QStringList categoryIds, CravingSource source) const;

private:
    AppDatabase &m_database;
    community::CommunityRecipeFeed &m_feed;
    CravingDraw m_draw;
};

} // namespace bw::pantry

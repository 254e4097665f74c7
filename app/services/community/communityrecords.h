#pragma once

#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>
#include <stdexcept>

namespace bw {
class Clock;
}

// The records into which the community client reads the catalogue's answers, and the shape in which a
// recipe from outside the library (a publication's, a share link's, a feed's) reaches the writer that
// puts it into a cookbook. Each record is a plain value: built by fromJson from one decoded JSON
// object, or directly by whoever makes one, and never changed after that.
//
// The readers are strict: a member of another kind than its field allows (a real where a whole number
// belongs, 5.0 included, a number where a text belongs, an item of a list that is not an object, and
// the members that are only checked and not kept) fails the whole read with CommunityReadError, which
// names the path of the first fault. An absent member and a JSON null both take the field's default.
namespace bw::community {

// Where the community services take their UUIDs from (the device id, the ids of written rows, the
// names of photo files): QUuid::createUuid in the program, a counter in tests that need values they
// can predict.
using UuidSource = std::function<QUuid()>;

// A community record that could not be read; what() names the member and the kinds
// ("recipes[2].servings: expected text, found number").
class CommunityReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The creator of a publication.
struct CommunityPublisher
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)

public:
    QString id;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;

    [[nodiscard]] static CommunityPublisher fromJson(const Json &object);

    friend bool operator==(const CommunityPublisher &, const CommunityPublisher &) = default;
};

// One publication of the feed and of a creator's profile.
struct CommunityListItem
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int recipeCount MEMBER recipeCount CONSTANT)
    Q_PROPERTY(int downloadCount MEMBER downloadCount CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(bool isSingleRecipe READ isSingleRecipe CONSTANT)

public:
    QString id;
    QString title;
    // The cover photo's path on the server.
    std::optional<QString> imagePath;
    int recipeCount = 0;
    int downloadCount = 0;
    // Comma-separated tag names.
    std::optional<QString> tags;
    // "cookbook" or "recipe".
    QString kind = QStringLiteral("cookbook");
    CommunityPublisher publisher;

    [[nodiscard]] bool isSingleRecipe() const;

    [[nodiscard]] static CommunityListItem fromJson(const Json &object);

    friend bool operator==(const CommunityListItem &, const CommunityListItem &) = default;
};

// One ingredient line; notes of exactly "__header__" mark a section heading.
struct CommunityIngredient
{
    Q_GADGET
    Q_PROPERTY(int sortOrder MEMBER sortOrder CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    int sortOrder = 0;
    std::optional<QString> amount;
    std::optional<QString> unit;
    QString name;
    std::optional<QString> notes;

    [[nodiscard]] static CommunityIngredient fromJson(const Json &object);

    friend bool operator==(const CommunityIngredient &, const CommunityIngredient &) = default;
};

// One instruction step; notes of "__header__" make it a heading.
struct CommunityStep
{
    Q_GADGET
    Q_PROPERTY(int sortOrder MEMBER sortOrder CONSTANT)
    Q_PROPERTY(QString instruction MEMBER instruction CONSTANT)

public:
    int sortOrder = 0;
    QString instruction;
    std::optional<int> durationMinutes;
    // The step photo's path on the server.
    std::optional<QString> imagePath;
    std::optional<QString> notes;

    [[nodiscard]] static CommunityStep fromJson(const Json &object);

    friend bool operator==(const CommunityStep &, const CommunityStep &) = default;
};

// A sub-recipe link by position: the ingredient at ingredientIndex (from 0) of this recipe uses the
// recipe at linkedRecipeIndex (from 0) of the same list of recipes, scaled.
struct CommunityRecipeLink
{
    Q_GADGET
    Q_PROPERTY(int ingredientIndex MEMBER ingredientIndex CONSTANT)
    Q_PROPERTY(int linkedRecipeIndex MEMBER linkedRecipeIndex CONSTANT)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)

public:
    int ingredientIndex = 0;
    int linkedRecipeIndex = 0;
    double scale = 1.0;

    [[nodiscard]] static CommunityRecipeLink fromJson(const Json &object);

    friend bool operator==(const CommunityRecipeLink &, const CommunityRecipeLink &) = default;
};

struct CommunityRecipe
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)
    Q_PROPERTY(int cookCount MEMBER cookCount CONSTANT)

public:
    // The recipe's id in the catalogue (or in the share it came from).
    std::optional<QString> id;
    QString title = untitled();
    std::optional<QString> description;
    // Free text such as "4" or "4-6".
    std::optional<QString> servings;
    std::optional<int> prepTimeMinutes;
    std::optional<int> cookTimeMinutes;
    std::optional<QString> sourceUrl;
    // The recipe photo's path on the server.
    std::optional<QString> imagePath;
    std::optional<QString> categoryId;
    std::optional<QString> courseId;
    std::optional<int> rating;
    std::optional<QString> notes;
    // The recipe's nutrition JSON, as text.
    std::optional<QString> nutritionJson;
    QList<CommunityIngredient> ingredients;
    QList<CommunityStep> steps;
    QStringList tags;
    QList<CommunityRecipeLink> recipeLinks;
    int cookCount = 0;

    // The title of a recipe that names none.
    [[nodiscard]] static QString untitled()
    {
        return QStringLiteral("Untitled");
    }

    [[nodiscard]] static CommunityRecipe fromJson(const Json &object);

    friend bool operator==(const CommunityRecipe &, const CommunityRecipe &) = default;
};

// One publication with its recipes: the answer of the publication read and of the download.
struct CommunityDetail
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int recipeCount MEMBER recipeCount CONSTANT)
    Q_PROPERTY(int imageCount MEMBER imageCount CONSTANT)
    Q_PROPERTY(double averageRating MEMBER averageRating CONSTANT)
    Q_PROPERTY(int ratingCount MEMBER ratingCount CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt CONSTANT)
    Q_PROPERTY(bool isSingleRecipe READ isSingleRecipe CONSTANT)
    Q_PROPERTY(QStringList tagList READ tagList CONSTANT)
    Q_PROPERTY(QString downloadSizeLabel READ downloadSizeLabel CONSTANT)

public:
    QString id;
    QString title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    int recipeCount = 0;
    int imageCount = 0;
    qint64 totalImageBytes = 0;
    double averageRating = 0.0;
    int ratingCount = 0;
    std::optional<QString> tags;
    QString kind = QStringLiteral("cookbook");
    // The clock's time when the answer gave none or no date.
    QDateTime createdAt;
    CommunityPublisher publisher;
    QList<CommunityRecipe> recipes;
    std::optional<qint64> version;

    [[nodiscard]] bool isSingleRecipe() const;
    // The names of tags, trimmed, without empty ones, in order; duplicates stay.
    [[nodiscard]] QStringList tagList() const;
    // The photo volume of a download: "Text only", "~<n> KB" below 1 MiB, "~<n.n> MB" from there.
    [[nodiscard]] QString downloadSizeLabel() const;

    [[nodiscard]] static CommunityDetail fromJson(const Json &object, const Clock &clock);

    friend bool operator==(const CommunityDetail &, const CommunityDetail &) = default;
};

// The publication that holds a feed recipe.
struct CommunityRecipeCookbookInfo
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString publisherName MEMBER publisherName CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(bool isSingleRecipe READ isSingleRecipe CONSTANT)

public:
    // Empty when the feed names none.
    QString id;
    QString title;
    QString publisherName = QStringLiteral("Unknown");
    QString kind = QStringLiteral("cookbook");

    [[nodiscard]] bool isSingleRecipe() const;

    friend bool operator==(const CommunityRecipeCookbookInfo &, const CommunityRecipeCookbookInfo &) = default;
};

// One recipe of the recipe feed, with the publication it belongs to.
struct CommunityRecipeFeedItem
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int downloadCount MEMBER downloadCount CONSTANT)
    Q_PROPERTY(int cookCount MEMBER cookCount CONSTANT)
    Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)
    Q_PROPERTY(bw::community::CommunityRecipeCookbookInfo cookbook MEMBER cookbook CONSTANT)

public:
    std::optional<QString> id;
    QString title = CommunityRecipe::untitled();
    std::optional<QString> description;
    std::optional<QString> imagePath;
    std::optional<QString> servings;
    std::optional<int> prepTimeMinutes;
    std::optional<int> cookTimeMinutes;
    std::optional<QString> courseId;
    int downloadCount = 0;
    int cookCount = 0;
    // None when the feed gives none or no date.
    std::optional<QDateTime> createdAt;
    QStringList tags;
    QList<CommunityIngredient> ingredients;
    QList<CommunityStep> steps;
    CommunityRecipeCookbookInfo cookbook;

    // The id of the publication that holds the recipe; "" when the feed names none.
    [[nodiscard]] QString publicationId() const
    {
        return cookbook.id;
    }
    // Published at most seven days (to the microsecond) before the clock's now; a time in the future
    // counts as new.
    [[nodiscard]] bool isNewThisWeek(const Clock &clock) const;

    [[nodiscard]] static CommunityRecipeFeedItem fromJson(const Json &object);

    friend bool operator==(const CommunityRecipeFeedItem &, const CommunityRecipeFeedItem &) = default;
};

// One page of the publication feed.
struct CommunityFeedResult
{
    QList<CommunityListItem> publications;
    int page = 1;
    int total = 0;
    int totalPages = 1;

    // The answer object of a feed page; "publications" is required.
    [[nodiscard]] static CommunityFeedResult fromJson(const Json &object);

    friend bool operator==(const CommunityFeedResult &, const CommunityFeedResult &) = default;
};

// One page of the recipe feed.
struct CommunityRecipeFeedResult
{
    QList<CommunityRecipeFeedItem> recipes;
    int page = 1;
    int total = 0;
    int totalPages = 1;

    // The answer object of a feed page; "recipes" is required.
    [[nodiscard]] static CommunityRecipeFeedResult fromJson(const Json &object);

    friend bool operator==(const CommunityRecipeFeedResult &, const CommunityRecipeFeedResult &) = default;
};

// One tag suggestion (trending tags, tag search); screens make their own for a custom tag.
struct CommunityTagItem
{
    Q_GADGET
    Q_PROPERTY(QString tagName MEMBER tagName CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(int useCount MEMBER useCount CONSTANT)

public:
    // The tag as publications carry it.
    QString tagName;
    QString displayName;
    std::optional<QString> emoji;
    int useCount = 0;

    [[nodiscard]] static CommunityTagItem fromJson(const Json &object);

    friend bool operator==(const CommunityTagItem &, const CommunityTagItem &) = default;
};

// A creator's public profile.
struct CreatorProfile
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QDateTime memberSince MEMBER memberSince CONSTANT)
    Q_PROPERTY(int followerCount MEMBER followerCount CONSTANT)
    Q_PROPERTY(int followingCount MEMBER followingCount CONSTANT)
    Q_PROPERTY(bool isFollowing MEMBER isFollowing CONSTANT)

public:
    QString id;
    QString name = QStringLiteral("Anonymous");
    std::optional<QString> avatarUrl;
    QDateTime memberSince;
    int totalRecipes = 0;
    int totalDownloads = 0;
    int followerCount = 0;
    int followingCount = 0;
    // Whether the signed-in account follows this creator.
    bool isFollowing = false;
    // Each with the profile's user as its publisher.
    QList<CommunityListItem> publications;

    [[nodiscard]] static CreatorProfile fromJson(const Json &object);

    friend bool operator==(const CreatorProfile &, const CreatorProfile &) = default;
};

// The latest publication of a followed creator: checked when a creator is read, not kept.
struct FollowedCreatorPub
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    QString id;
    QString title;
    std::optional<QString> imagePath;
    std::optional<QString> kind;
    std::optional<QString> createdAt;

    [[nodiscard]] static FollowedCreatorPub fromJson(const Json &object);

    friend bool operator==(const FollowedCreatorPub &, const FollowedCreatorPub &) = default;
};

// One creator the signed-in account follows.
struct FollowedCreator
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    QString id;
    QString name = QStringLiteral("Unknown");
    std::optional<QString> avatarUrl;

    [[nodiscard]] static FollowedCreator fromJson(const Json &object);

    friend bool operator==(const FollowedCreator &, const FollowedCreator &) = default;
};

// One of the signed-in account's own publications, whatever its state on the server.
struct MyPublication
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int recipeCount MEMBER recipeCount CONSTANT)
    Q_PROPERTY(int downloadCount MEMBER downloadCount CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt CONSTANT)
    Q_PROPERTY(bool isSingleRecipe READ isSingleRecipe CONSTANT)

public:
    QString id;
    QString title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    int recipeCount = 0;
    int downloadCount = 0;
    int imageCount = 0;
    double averageRating = 0.0;
    int ratingCount = 0;
    std::optional<QString> tags;
    QString kind = QStringLiteral("cookbook");
    // "published", "pending_review", "removed", ...
    QString status = QStringLiteral("published");
    // The clock's time when the answer gave none or no date.
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;

    [[nodiscard]] bool isSingleRecipe() const;
    // The names of tags, trimmed, without empty ones, in order; duplicates stay.
    [[nodiscard]] QStringList tagList() const;

    [[nodiscard]] static MyPublication fromJson(const Json &object, const Clock &clock);

    friend bool operator==(const MyPublication &, const MyPublication &) = default;
};

// Whether the signed-in account has cooked a community recipe, and how often it was cooked in all;
// read by the client's two cooked operations.
struct CookedState
{
    Q_GADGET
    Q_PROPERTY(bool cooked MEMBER cooked CONSTANT)
    Q_PROPERTY(int cookCount MEMBER cookCount CONSTANT)

public:
    bool cooked = false;
    int cookCount = 0;

    friend bool operator==(const CookedState &, const CookedState &) = default;
};

// A number of an answer in the text form the records keep: an integer in decimal, a whole real without
// fraction digits, any other real in its shortest round-trip form, never with an exponent ("4", "4"
// for 4.0, "4.5"). Texts stay as they are; other kinds have no text form.
[[nodiscard]] std::optional<QString> communityTextForm(const Json &value);

// A date of an answer read leniently: ISO 8601 with milliseconds, a date alone, a space for "T", "Z" or
// an offset, and digits of a second beyond the milliseconds (cut). Invalid when it is no date.
[[nodiscard]] QDateTime readCommunityDate(const QString &text);

} // namespace bw::community

Q_DECLARE_METATYPE(bw::community::CommunityRecipe)

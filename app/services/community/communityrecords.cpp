#include "app/services/community/communityrecords.h"

#include "app/utils/json.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

// Reads the members of one object by their exact names, each of the one kind its field allows; where
// names the object in the errors ("recipe", "recipe.steps[2]").
class StrictObject
{
public:
    StrictObject(const Json &value, QString where) : m_value(value), m_where(std::move(where))
    {
        if (!value.is_object()) {
            fail(m_where, u"is not an object");
        }
    }

    [[nodiscard]] std::optional<QString> text(const char *key) const
    {
        const Json &member = memberOrNull(m_value, key);
        if (member.is_null()) {
            return std::nullopt;
        }
        if (!member.is_string()) {
            fail(named(key), u"is not a text");
        }
        return toQString(member);
    }

    // A JSON integer within int; a fraction (even 5.0) is another kind.
    [[nodiscard]] std::optional<int> whole(const char *key) const
    {
        const Json &member = memberOrNull(m_value, key);
        if (member.is_null()) {
            return std::nullopt;
        }
        if (!member.is_number_integer()) {
            fail(named(key), u"is not a whole number");
        }
        return checkedInt(member, key);
    }

    // Any JSON number, truncated toward zero.
    [[nodiscard]] std::optional<int> numberToWhole(const char *key) const
    {
        const Json &member = memberOrNull(m_value, key);
        if (member.is_null()) {
            return std::nullopt;
        }
        if (member.is_number_integer()) {
            return checkedInt(member, key);
        }
        if (!member.is_number_float()) {
            fail(named(key), u"is not a number");
        }
        const double value = std::trunc(member.get<double>());
        if (!(value >= double(std::numeric_limits<int>::min()) && value <= double(std::numeric_limits<int>::max()))) {
            fail(named(key), u"is out of range");
        }
        return int(value);
    }

    [[nodiscard]] std::optional<double> fraction(const char *key) const
    {
        const Json &member = memberOrNull(m_value, key);
        if (member.is_null()) {
            return std::nullopt;
        }
        if (!member.is_number()) {
            fail(named(key), u"is not a number");
        }
        return member.get<double>();
    }

    // The items of a list, each checked by the reader given (which gets the item and its place).
    template<typename Item, typename ReadItem>
    [[nodiscard]] QList<Item> list(const char *key, ReadItem readItem) const
    {
        const Json &member = memberOrNull(m_value, key);
        QList<Item> items;
        if (member.is_null()) {
            return items;
        }
        if (!member.is_array()) {
            fail(named(key), u"is not a list");
        }
        items.reserve(qsizetype(member.size()));
        for (std::size_t i = 0; i < member.size(); ++i) {
            items.append(readItem(member[i], named(key) + u'[' + QString::number(i) + u']'));
        }
        return items;
    }

    // A list whose items are turned into text: texts as they are, numbers in plain decimal form.
    [[nodiscard]] QStringList texts(const char *key) const
    {
        return list<QString>(key, [](const Json &item, const QString &where) -> QString {
            if (item.is_string()) {
                return toQString(item);
            }
            if (item.is_number_integer() || item.is_number_float()) {
                return QString::fromStdString(item.dump());
            }
            fail(where, u"is neither a text nor a number");
        });
    }

    [[noreturn]] static void fail(const QString &where, QStringView what)
    {
        throw CommunityReadError(QString(where + u' ' + what).toStdString());
    }

private:
    [[nodiscard]] QString named(const char *key) const
    {
        return m_where + u'.' + QLatin1StringView(key);
    }

    [[nodiscard]] int checkedInt(const Json &member, const char *key) const
    {
        // Integers beyond 64 bits read as fractions already; those beyond int are no minutes or counts.
        if (member.is_number_unsigned()) {
            const auto value = member.get<std::uint64_t>();
            if (value > std::uint64_t(std::numeric_limits<int>::max())) {
                fail(named(key), u"is out of range");
            }
            return int(value);
        }
        const auto value = member.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            fail(named(key), u"is out of range");
        }
        return int(value);
    }

    const Json &m_value;
    QString m_where;
};

CommunityIngredient readIngredient(const Json &value, const QString &where)
{
    const StrictObject object(value, where);
    return { .sortOrder = object.whole("sortOrder").value_or(0),
        .amount = object.text("amount"),
        .unit = object.text("unit"),
        .name = object.text("name").value_or(QString()),
        .notes = object.text("notes") };
}

CommunityStep readStep(const Json &value, const QString &where)
{
    const StrictObject object(value, where);
    return { .sortOrder = object.whole("sortOrder").value_or(0),
        .instruction = object.text("instruction").value_or(QString()),
        .durationMinutes = object.whole("durationMinutes"),
        .imagePath = object.text("imagePath"),
        .notes = object.text("notes") };
}

CommunityRecipeLink readLink(const Json &value, const QString &where)
{
    const StrictObject object(value, where);
    return { .ingredientIndex = object.whole("ingredientIndex").value_or(0),
        .linkedRecipeIndex = object.whole("linkedRecipeIndex").value_or(0),
        .scale = object.fraction("scale").value_or(1.0) };
}

CommunityRecipe readRecipe(const Json &value, const QString &where)
{
    const StrictObject object(value, where);
    return { .id = object.text("id"),
        .title = object.text("title").value_or(CommunityRecipe::untitled()),
        .description = object.text("description"),
        .servings = object.text("servings"),
        .prepTimeMinutes = object.whole("prepTimeMinutes"),
        .cookTimeMinutes = object.whole("cookTimeMinutes"),
        .sourceUrl = object.text("sourceUrl"),
        .imagePath = object.text("imagePath"),
        .categoryId = object.text("categoryId"),
        .courseId = object.text("courseId"),
        .rating = object.whole("rating"),
        .notes = object.text("notes"),
        .nutritionJson = object.text("nutritionJson"),
        .ingredients = object.list<CommunityIngredient>("ingredients", readIngredient),
        .steps = object.list<CommunityStep>("steps", readStep),
        .tags = object.texts("tags"),
        .recipeLinks = object.list<CommunityRecipeLink>("recipeLinks", readLink),
        .cookCount = object.numberToWhole("cookCount").value_or(0) };
}

} // namespace

CommunityIngredient CommunityIngredient::fromJson(const Json &object)
{
    return readIngredient(object, u"ingredient"_s);
}

CommunityStep CommunityStep::fromJson(const Json &object)
{
    return readStep(object, u"step"_s);
}

CommunityRecipeLink CommunityRecipeLink::fromJson(const Json &object)
{
    return readLink(object, u"recipe link"_s);
}

CommunityRecipe CommunityRecipe::fromJson(const Json &object)
{
    return readRecipe(object, u"recipe"_s);
}

} // namespace bw::community

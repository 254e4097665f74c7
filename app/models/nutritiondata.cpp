/*
 * Reads, writes and recalculates nutrition records. fromJson checks a decoded object field by
 * field and toJson writes the present fields back; both walk nutrientKeys by the same index as
 * m_nutrients. Whether calculatedServings is set decides how perServingOf and totalOf treat the
 * numbers: set means whole-recipe totals, unset means values of one serving. Scaling leaves that
 * field alone, so perServingOf applied to its own result divides again. servingsCountOf turns free
 * text into a count such as they take, and readNutritionJson joins parsing and fromJson.
 */
#include "app/models/nutritiondata.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/json.h"

#include <string>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Position is the link to the enum: entry i is the JSON key of Nutrient i, so both lists must
// change together. Too few entries here would still compile and leave empty keys at the end.
constexpr std::array<QStringView, NutritionData::nutrientCount> nutrientKeys {
    u"calories",
    u"protein",
    u"carbohydrates",
    u"fat",
    u"fiber",
    u"sugar",
    u"saturatedFat",
    u"transFat",
    u"monounsaturatedFat",
    u"polyunsaturatedFat",
    u"sodium",
    u"potassium",
    u"calcium",
    u"iron",
    u"magnesium",
    u"phosphorus",
    u"zinc",
    u"copper",
    u"manganese",
    u"selenium",
    u"vitaminA",
    u"vitaminC",
    u"vitaminD",
    u"vitaminE",
    u"vitaminK",
    u"vitaminB1",
    u"vitaminB2",
    u"vitaminB3",
    u"vitaminB5",
    u"vitaminB6",
    u"vitaminB12",
    u"folate",
    u"choline",
    u"cholesterol",
    u"water",
};

std::string keyText(QStringView key)
{
    return key.toString().toStdString();
}

// The member, or null when it is absent.
const Json *memberOf(const Json &object, const std::string &key)
{
    const auto found = object.find(key);
    // A JSON null counts as absent. The pointer refers into object and is valid only while that
    // value lives.
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// The calculator stores local times, which go without a zone; any other time is written as the same
// instant in UTC.
QString writtenTime(const QDateTime &time)
{
    const QString format = u"yyyy-MM-ddTHH:mm:ss.zzz"_s;
    if (time.timeSpec() == Qt::LocalTime) {
        return time.toString(format);
    }
    return time.toUTC().toString(format) + u'Z';
}

// An ISO date and time as other writers store it: "T" or a blank between date and time, seconds and
// their fraction optional, then "Z", an offset ("+02:00", "+0200", "+02") or no zone for local time.
std::optional<QDateTime> readTime(const QString &text)
{
    // Groups 1 to 7 are the date, the clock time and the fraction, 8 is the Z, 9 to 11 the sign,
    // hours and minutes of an offset; a new group would shift the numbers used below. The fraction
    // is padded or cut to three digits, so ".5" is 500 ms.
    static const EcmaRegExp iso(
        uR"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?(?:(Z)|([+-])(\d{2})(?::?(\d{2}))?)?$)", EcmaFlag::IgnoreCase);
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // A group that took no part in the match reads as 0, so "10:30" has 0 seconds and "+02" has 0
    // offset minutes.
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // QDateTime holds milliseconds: further digits are dropped, not rounded, so 23:59:59.9999 keeps its day.
    const QTime time(number(4), number(5), number(6), match.captured(7).leftJustified(3, u'0', true).toInt());
    // The pattern checks only digit counts; calendar and clock ranges are checked here, so
    // 2024-02-30 or 24:00 is refused.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    if (!match.capturedView(8).isEmpty()) {
        return QDateTime(date, time, Qt::UTC);
    }
    if (!match.capturedView(9).isEmpty()) {
        const int hours = number(10);
        const int minutes = number(11);
        if (hours > 23 || minutes > 59) {
            return std::nullopt;
        }
        // The offset is subtracted from the clock time to reach UTC: 10:00+02:00 gives 7200, hence
        // 08:00 UTC, and 10:00-05:00 gives -18000, hence 15:00 UTC.
        const int offset = (hours * 3600 + minutes * 60) * (match.capturedView(9) == u"-" ? -1 : 1);
        return QDateTime(date, time, Qt::UTC).addSecs(-offset);
    }
    const QDateTime local(date, time, Qt::LocalTime);
    if (local.isValid()) {
        return local;
    }
    // A clock time that the change to summer time skips (written where the clocks did not change):
    // read with the offset of the day before, so 02:30 in a night that jumps from 02:00 to 03:00 is 03:30.
    const QDateTime wall(date, time, Qt::UTC);
    // With an offset of 3600 seconds the day before, 02:30 becomes 01:30 UTC, which the new offset
    // of 7200 shows as 03:30.
    const qint64 before = wall.addDays(-1).toLocalTime().offsetFromUtc();
    return QDateTime::fromMSecsSinceEpoch(wall.toMSecsSinceEpoch() - before * 1000, Qt::LocalTime);
}

} // namespace

QStringView NutritionData::keyOf(Nutrient nutrient)
{
    return nutrientKeys.at(nutrient);
}

std::optional<double> NutritionData::value(Nutrient nutrient) const
{
    return m_nutrients.at(nutrient);
}

void NutritionData::setValue(Nutrient nutrient, std::optional<double> value)
{
    m_nutrients.at(nutrient) = value;
}

std::optional<NutritionData> NutritionData::fromJson(const Json &object, QString *error)
{
    // error may be null. Returning nullopt drops whatever has been read so far, so no half-filled
    // record gets out.
    const auto fail = [error](QStringView key, QStringView expected) -> std::optional<NutritionData> {
        if (error) {
            *error = u"\""_s + key + u"\" is not "_s + expected;
        }
        return std::nullopt;
    };
    if (!object.is_object()) {
        return fail(u"the nutrition", u"an object");
    }
    NutritionData data;
    for (int i = 0; i < nutrientCount; ++i) {
        if (const Json *member = memberOf(object, keyText(nutrientKeys.at(i)))) {
            if (!member->is_number()) {
                return fail(nutrientKeys.at(i), u"a number");
            }
            data.m_nutrients.at(i) = member->get<double>();
        }
    }
    if (const Json *member = memberOf(object, "servingSize")) {
        if (!member->is_string()) {
            return fail(u"servingSize", u"a text");
        }
        data.servingSize = toQString(*member);
    }
    if (const Json *member = memberOf(object, "isEstimated")) {
        if (!member->is_boolean()) {
            return fail(u"isEstimated", u"a boolean");
        }
        data.isEstimated = member->get<bool>();
    }
    if (const Json *member = memberOf(object, "calculatedAt")) {
        if (!member->is_string()) {
            return fail(u"calculatedAt", u"a text");
        }
        // A time that does not read is only absent.
        data.calculatedAt = readTime(toQString(*member));
    }
    const std::array counts {
        std::pair { u"matchedIngredients", &data.matchedIngredients },
        std::pair { u"totalIngredients", &data.totalIngredients },
        std::pair { u"calculatedServings", &data.calculatedServings },
    };
    for (const auto &[key, field] : counts) {
        // The presence test comes first, so an absent count is skipped and an empty result below
        // means a wrong kind.
        if (memberOf(object, keyText(key)) != nullptr) {
            const std::optional<qint64> count = integerAt(object, keyText(key));
            if (!count) {
                return fail(key, u"an integer");
            }
            *field = count;
        }
    }
    return data;
}

Json NutritionData::toJson() const
{
    // Starting from object() makes an empty record {} instead of null.
    Json object = Json::object();
    for (int i = 0; i < nutrientCount; ++i) {
        if (m_nutrients.at(i)) {
            object[keyText(nutrientKeys.at(i))] = *m_nutrients.at(i);
        }
    }
    if (servingSize) {
        object["servingSize"] = jsonString(*servingSize);
    }
    if (isEstimated) {
        object["isEstimated"] = *isEstimated;
    }
    if (calculatedAt) {
        object["calculatedAt"] = jsonString(writtenTime(*calculatedAt));
    }
    if (matchedIngredients) {
        object["matchedIngredients"] = *matchedIngredients;
    }
    if (totalIngredients) {
        object["totalIngredients"] = *totalIngredients;
    }
    if (calculatedServings) {
        object["calculatedServings"] = *calculatedServings;
    }
    return object;
}

// Presence decides, not size: a calories value of 0 counts, while a record with only sodium or
// water gives false.
bool NutritionData::isNotEmpty() const
{
    for (const Nutrient nutrient : { Calories, Protein, Carbohydrates, Fat, Fiber, Sugar }) {
        if (m_nutrients.at(nutrient)) {
            return true;
        }
    }
    return false;
}

NutritionData NutritionData::copyWith(const Descriptive &fields) const
{
    NutritionData result = *this;
    const auto set = [](auto &field, const auto &value) {
        if (value) {
            field = value;
        }
    };
    set(result.calculatedAt, fields.calculatedAt);
    set(result.calculatedServings, fields.calculatedServings);
    set(result.isEstimated, fields.isEstimated);
    set(result.matchedIngredients, fields.matchedIngredients);
    set(result.servingSize, fields.servingSize);
    set(result.totalIngredients, fields.totalIngredients);
    return result;
}

NutritionData operator+(const NutritionData &left, const NutritionData &right)
{
    NutritionData sum;
    for (int i = 0; i < NutritionData::nutrientCount; ++i) {
        const std::optional<double> &a = left.m_nutrients.at(i);
        const std::optional<double> &b = right.m_nutrients.at(i);
        // A nutrient absent on both sides stays absent instead of becoming 0; 250 plus absent is
        // 250.
        if (a || b) {
            sum.m_nutrients.at(i) = a.value_or(0) + b.value_or(0);
        }
    }
    return sum;
}

NutritionData NutritionData::scaled(double factor) const
{
    if (factor == 1) {
        return *this;
    }
    NutritionData result = *this;
    for (std::optional<double> &value : result.m_nutrients) {
        if (value) {
            *value *= factor;
        }
    }
    return result;
}

NutritionData NutritionData::perServingOf(std::optional<qint64> servings) const
{
    if (!calculatedServings) {
        return *this;
    }
    // Totals of 1200 computed for 4 servings give 200 when asked for 6, and 300 when none or 0 is
    // given.
    const qint64 count = servings && *servings >= 1 ? *servings : *calculatedServings;
    // fromJson accepts a stored count of 0 or less; this test keeps such a count from becoming the
    // divisor.
    return count > 1 ? scaled(1.0 / static_cast<double>(count)) : *this;
}

NutritionData NutritionData::totalOf(std::optional<qint64> servings) const
{
    if (calculatedServings) {
        return *this;
    }
    // 300 per serving for 4 servings gives 1200. The result still has no calculatedServings, so
    // calling totalOf on it multiplies again.
    return scaled(servings && *servings >= 1 ? static_cast<double>(*servings) : 1.0);
}

NutritionData NutritionData::storedFromPerServing(const NutritionData &perServing, std::optional<qint64> servings)
{
    const qint64 count = servings && *servings >= 1 ? *servings : 1;
    // The input is taken as per serving even if its own calculatedServings is set. scaled copies
    // that field along, so it must be overwritten afterwards to mark the numbers as totals for
    // count.
    NutritionData stored = perServing.scaled(static_cast<double>(count));
    stored.calculatedServings = count;
    return stored;
}

std::optional<qint64> servingsCountOf(const std::optional<QString> &servings)
{
    if (!servings) {
        return std::nullopt;
    }
    // The servings word is tried first so that an earlier number does not win: "2 pans, 8
    // servings" gives 8, not 2.
    static const EcmaRegExp servingsWord(
        uR"((\d+)\s*(?:(?:-|to)\s*\d+\s*)?(?:servings?|portions?|people|persons?|slices|pieces|bowls)\b)", EcmaFlag::IgnoreCase);
    static const EcmaRegExp digits(uR"(\d+)");
    QRegularExpressionMatch match = servingsWord.match(*servings);
    QStringView run;
    if (match.hasMatch()) {
        run = match.capturedView(1);
    } else {
        match = digits.match(*servings);
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        run = match.capturedView(0);
    }
    bool ok = false;
    const qint64 count = run.toLongLong(&ok);
    // A digit run too long for qint64 fails the conversion and counts as no number.
    if (!ok || count <= 0) {
        return std::nullopt;
    }
    return count;
}

NutritionJsonRead readNutritionJson(QStringView text)
{
    JsonParseResult parsed = parseJson(text);
    if (!parsed.value) {
        return { std::nullopt, parsed.error };
    }
    NutritionJsonRead read;
    // fromJson writes the error only when it fails, so the text stays empty beside a value.
    read.value = NutritionData::fromJson(*parsed.value, &read.error);
    return read;
}

} // namespace bw

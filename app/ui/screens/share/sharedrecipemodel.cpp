#include "app/ui/screens/share/sharedrecipemodel.h"

#include "app/data/categorydata.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/models/nutritiondata.h"
#include "app/utils/numbertext.h"

#include <QPointer>
#include <QRegularExpression>
#include <QVariantMap>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

const QString ingredientHeadingMark = u"__header__"_s;

// A member that is not an array reads as an empty one.
const Json &arrayAt(const Json &recipe, std::string_view key)
{
    static const Json none = Json::array();
    const Json &member = memberOrNull(recipe, key);
    return member.is_array() ? member : none;
}

// The whole part of a number member; a member of another kind, or one no int can hold, reads as none.
std::optional<int> wholeAt(const Json &object, std::string_view key)
{
    const std::optional<double> number = numberAt(object, key);
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    const double whole = std::trunc(*number);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

QString textAt(const Json &object, std::string_view key)
{
    return stringAt(object, key).value_or(QString());
}

QVariantMap chip(const QString &icon, const QString &text, const QString &kind)
{
    return { { u"icon"_s, icon }, { u"text"_s, text }, { u"kind"_s, kind } };
}

const AppLocalizations &shownTexts(const Catalogue *catalogue)
{
    return catalogue ? catalogue->texts() : Catalogue::unconnected();
}

} // namespace

QString sharedRecipeTime(int minutes)
{
    if (minutes < 60) {
        return QString::number(minutes) + u" min"_s;
    }
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0) {
        return QString::number(hours) + u'h';
    }
    return QString::number(hours) + u"h "_s + QString::number(rest) + u'm';
}

QString sharedRecipeNumber(double number)
{
    // toFixed rounds the binary value exactly, so 99.96 at one decimal reads "100.0" and 0.004 at two
    // "0.00", both cut down below.
    const int digits = number >= 100 ? 0 : number >= 10 ? 1 : 2;
    QString text = numbertext::toFixed(number, digits);
    if (text.contains(u'.')) {
        static const QRegularExpression trailingZeros(u"\\.?0+$"_s);
        text.remove(trailingZeros);
    }
    return text;
}

std::optional<NutritionData> parseSharedNutrition(const Json &value)
{
    if (value.is_string()) {
        const JsonParseResult decoded = parseJson(toQString(value));
        if (!decoded.value || !decoded.value->is_object()) {
            return std::nullopt;
        }
        return NutritionData::fromJson(*decoded.value);
    }
    if (value.is_object()) {
        return NutritionData::fromJson(value);
    }
    return std::nullopt;
}

struct SharedRecipeModel::Content
{
    Json recipe;
    QPointer<Catalogue> catalogue;

    QString title;
    QString linkedTitle;
    QString courseEmoji;
    QUrl photoSource;
    QVariantList taxonomyChips;
    QVariantList metaChips;
    QString description;
    bool hasNutrition = false;
    double calories = 0;
    double protein = 0;
    double carbs = 0;
    double fat = 0;
    QString nutritionCaption;
    QVariantList nutritionChips;
    QVariantList ingredients;
    QVariantList steps;
    QString notes;
    QList<QObject *> linkedRecipes;

    void read(const SharePhotoAddressFunction &photoAddress);
    void readTexts();
};

void SharedRecipeModel::Content::read(const SharePhotoAddressFunction &photoAddress)
{
    const std::optional<QString> ownTitle = stringAt(recipe, "title");
    linkedTitle = ownTitle && !ownTitle->isEmpty() ? *ownTitle : u"Recipe"_s;

    const QString courseId = textAt(recipe, "courseId");
    const std::optional<Course> course = CourseData::getById(courseId);
    courseEmoji = course ? course->emoji.toString() : u"🍽️"_s;

    // The path is the snapshot's, so only the address function decides whether anything is asked for.
    const QString imagePath = textAt(recipe, "imagePath");
    if (!imagePath.isEmpty() && photoAddress) {
        photoSource = photoAddress(imagePath).value_or(QUrl());
    }

    const int prep = std::max(wholeAt(recipe, "prepTimeMinutes").value_or(0), 0);
    const int cook = std::max(wholeAt(recipe, "cookTimeMinutes").value_or(0), 0);
    if (prep > 0) {
        metaChips.append(chip(u"schedule"_s, sharedRecipeTime(prep), u"prep"_s));
    }
    if (cook > 0) {
        metaChips.append(chip(u"local_fire_department"_s, sharedRecipeTime(cook), u"cook"_s));
    }
    if (prep + qint64(cook) > 0 && prep + qint64(cook) <= std::numeric_limits<int>::max()) {
        metaChips.append(chip(u"timer"_s, sharedRecipeTime(prep + cook), u"total"_s));
    }
    const std::optional<QString> servings = stringAt(recipe, "servings");
    if (servings && !servings->trimmed().isEmpty()) {
        metaChips.append(chip(u"people"_s, servings->trimmed(), u"servings"_s));
    }
    if (const int rating = wholeAt(recipe, "rating").value_or(0); rating > 0) {
        metaChips.append(chip(u"star"_s, QString::number(rating), u"rating"_s));
    }

    description = textAt(recipe, "description");
    notes = textAt(recipe, "notes");

    for (const Json &entry : arrayAt(recipe, "ingredients")) {
        if (!entry.is_object()) {
            continue;
        }
        const QString ingredientNotes = textAt(entry, "notes");
        const bool heading = ingredientNotes == ingredientHeadingMark;
        QStringList amount;
        for (const QString &part : { textAt(entry, "amount").trimmed(), textAt(entry, "unit").trimmed() }) {
            if (!part.isEmpty()) {
                amount.append(part);
            }
        }
        ingredients.append(QVariantMap { { u"heading"_s, heading },
            { u"name"_s, textAt(entry, "name") },
            { u"amount"_s, heading ? QString() : amount.join(u' ') },
            { u"notes"_s, heading ? QString() : ingredientNotes } });
    }

    int number = 0;
    for (const Json &entry : arrayAt(recipe, "steps")) {
        if (!entry.is_object()) {
            continue;
        }
        const int duration = wholeAt(entry, "durationMinutes").value_or(0);
        steps.append(QVariantMap { { u"number"_s, ++number },
            { u"instruction"_s, textAt(entry, "instruction") },
            { u"duration"_s, duration > 0 ? sharedRecipeTime(duration) : QString() } });
    }
}

void SharedRecipeModel::Content::readTexts()
{
    const AppLocalizations &texts = shownTexts(catalogue);
    const std::optional<QString> ownTitle = stringAt(recipe, "title");
    title = ownTitle && !ownTitle->isEmpty() ? *ownTitle : texts.shareViewerUntitled();

    const TaxonomyTranslator translator(texts);
    taxonomyChips.clear();
    if (const std::optional<Course> course = CourseData::getById(textAt(recipe, "courseId"))) {
        taxonomyChips.append(QVariantMap { { u"emoji"_s, course->emoji.toString() }, { u"name"_s, translator.translateCourse(course->id.toString()) } });
    }
    if (const std::optional<BuiltInCategory> category = CategoryData::getById(textAt(recipe, "categoryId"))) {
        taxonomyChips.append(QVariantMap { { u"emoji"_s, category->emoji.toString() }, { u"name"_s, translator.translateCategory(category->id.toString()) } });
    }

    hasNutrition = false;
    calories = protein = carbs = fat = 0;
    nutritionCaption.clear();
    nutritionChips.clear();
    const std::optional<NutritionData> nutrition = parseSharedNutrition(memberOrNull(recipe, "nutritionJson"));
    if (!nutrition) {
        return;
    }
    const auto positive = [&](NutritionData::Nutrient nutrient) { return nutrition->value(nutrient).value_or(0) > 0; };
    if (!positive(NutritionData::Calories) && !positive(NutritionData::Protein) && !positive(NutritionData::Carbohydrates) && !positive(NutritionData::Fat)) {
        return;
    }
    hasNutrition = true;
    const std::optional<QString> servings = stringAt(recipe, "servings");
    const std::optional<qint64> count = servingsCountOf(servings);
    const qint64 shownCount = count.value_or(nutrition->calculatedServings.value_or(1));
    const NutritionData shown = nutrition->perServingOf(count);
    calories = shown.value(NutritionData::Calories).value_or(0);
    protein = shown.value(NutritionData::Protein).value_or(0);
    carbs = shown.value(NutritionData::Carbohydrates).value_or(0);
    fat = shown.value(NutritionData::Fat).value_or(0);
    nutritionCaption = shownCount > 1 ? texts.perServing() : QString();

    const struct
    {
        NutritionData::Nutrient nutrient;
        QString label;
        QString unit;
    } extras[] = {
        { NutritionData::Fiber, texts.nutritionFiber(), u"g"_s },
        { NutritionData::Sugar, texts.nutritionSugar(), u"g"_s },
        { NutritionData::SaturatedFat, texts.nutritionSaturatedFat(), u"g"_s },
        { NutritionData::Sodium, texts.nutritionSodium(), u"mg"_s },
        { NutritionData::Cholesterol, texts.nutritionCholesterol(), u"mg"_s },
        { NutritionData::Potassium, texts.nutritionPotassium(), u"mg"_s },
    };
    for (const auto &extra : extras) {
        if (const std::optional<double> value = shown.value(extra.nutrient)) {
            nutritionChips.append(QVariantMap { { u"label"_s, extra.label }, { u"value"_s, QString(sharedRecipeNumber(*value) + u' ' + extra.unit) } });
        }
    }
}

SharedRecipeModel::SharedRecipeModel(const Json &recipe, SharePhotoAddressFunction photoAddress, QObject *parent)
    : QObject(parent), m_content(std::make_unique<Content>())
{
    m_content->recipe = recipe;
    m_content->catalogue = Catalogue::program();
    m_content->read(photoAddress);
    m_content->readTexts();
    for (const Json &linked : arrayAt(recipe, "linkedRecipes")) {
        if (linked.is_object()) {
            m_content->linkedRecipes.append(new SharedRecipeModel(linked, photoAddress, this));
        }
    }
    if (m_content->catalogue) {
        connect(m_content->catalogue.data(), &Catalogue::languageChanged, this, [this] {
            m_content->readTexts();
            Q_EMIT textsChanged();
        });
    }
}

SharedRecipeModel::~SharedRecipeModel() = default;

const Json &SharedRecipeModel::recipe() const
{
    return m_content->recipe;
}
QString SharedRecipeModel::title() const
{
    return m_content->title;
}
QString SharedRecipeModel::linkedTitle() const
{
    return m_content->linkedTitle;
}
QString SharedRecipeModel::courseEmoji() const
{
    return m_content->courseEmoji;
}
QUrl SharedRecipeModel::photoSource() const
{
    return m_content->photoSource;
}
QVariantList SharedRecipeModel::taxonomyChips() const
{
    return m_content->taxonomyChips;
}
QVariantList SharedRecipeModel::metaChips() const
{
    return m_content->metaChips;
}
QString SharedRecipeModel::description() const
{
    return m_content->description;
}
bool SharedRecipeModel::hasNutrition() const
{
    return m_content->hasNutrition;
}
double SharedRecipeModel::calories() const
{
    return m_content->calories;
}
double SharedRecipeModel::protein() const
{
    return m_content->protein;
}
double SharedRecipeModel::carbs() const
{
    return m_content->carbs;
}
double SharedRecipeModel::fat() const
{
    return m_content->fat;
}
QString SharedRecipeModel::nutritionCaption() const
{
    return m_content->nutritionCaption;
}
QVariantList SharedRecipeModel::nutritionChips() const
{
    return m_content->nutritionChips;
}
QVariantList SharedRecipeModel::ingredients() const
{
    return m_content->ingredients;
}
QVariantList SharedRecipeModel::steps() const
{
    return m_content->steps;
}
QString SharedRecipeModel::notes() const
{
    return m_content->notes;
}
QList<QObject *> SharedRecipeModel::linkedRecipes() const
{
    return m_content->linkedRecipes;
}
QVariantList SharedRecipeModel::linkedRecipeItems() const
{
    QVariantList items;
    for (QObject *linked : m_content->linkedRecipes) {
        items.append(QVariant::fromValue(linked));
    }
    return items;
}
QString SharedRecipeModel::includedTitle() const
{
    return u"Included recipes"_s;
}

} // namespace bw

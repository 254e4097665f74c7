/*
 * Stores what is known of a publication's recipes and photos as compact JSON, and computes the
 * fingerprints that show whether a recipe has changed. encode and decode are a pair: decode drops
 * single entries it cannot use, but gives up the whole text when certain members have the wrong
 * kind. For a fingerprint, community recipes and local rows are both brought into
 * SharedRecipeValues and then into one JSON array, to which each side adds its own photo and link
 * fields before hashing. A community fingerprint is therefore comparable only with a community
 * one, a local one only with a local one.
 */
#include "app/services/community/sourcemanifest.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"
#include "app/utils/numbertext.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

// An optional text member: absent and null give nothing, another kind is a fault of the manifest.
std::optional<QString> optionalText(const Json &object, std::string_view key, const char *path)
{
    // The key does the lookup; path only names the member in the error.
    const Json &member = memberOrNull(object, key);
    if (member.is_null()) {
        return std::nullopt;
    }
    if (!member.is_string()) {
        throw CommunityReadError(std::string(path) + " is not a text");
    }
    return toQString(member);
}

Json text(const QString &value)
{
    return jsonString(value);
}

// No value and 0 minutes give the same number, so going from one to the other does not change a
// fingerprint.
Json minutes(const std::optional<qint64> &value)
{
    return Json(value.value_or(0));
}

// "4.0000": four digits always, exact binary ties away from zero, so 0.03125 is "0.0313".
QString scaleText(double scale)
{
    return numbertext::toFixed(scale, 4);
}

// Sorts its own copy. Tags and links pass through here before hashing, so their order does not
// count in a fingerprint, while a repeated entry still does.
QStringList sortedByUnits(QStringList texts)
{
    // QString's ordering compares UTF-16 code units, which is the order the fingerprints were made in.
    std::sort(texts.begin(), texts.end());
    return texts;
}

Json textList(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &entry : texts) {
        list.push_back(text(entry));
    }
    return list;
}

} // namespace

// Absent fingerprints and ids are left out instead of written as null; fromJson reads both forms
// as absent.
Json CommunityManifestRecipe::toJson() const
{
    Json object = Json::object();
    if (localId) {
        object["id"] = text(*localId);
    }
    object["u"] = text(communityFingerprint);
    if (localFingerprint) {
        object["l"] = text(*localFingerprint);
    }
    return object;
}

// An entry that is no object or yields no "u" gives nothing, and decode skips it. A present "id"
// or "l" that is not a text raises instead, which makes decode reject the whole manifest.
std::optional<CommunityManifestRecipe> CommunityManifestRecipe::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> fingerprint = stringAt(value, "u");
    if (!fingerprint) {
        return std::nullopt;
    }
    return CommunityManifestRecipe {
        .localId = optionalText(value, "id", "r.id"), .communityFingerprint = *fingerprint, .localFingerprint = optionalText(value, "l", "r.l")
    };
}

// The members are told apart by position alone, so this order must stay in step with fromJson.
Json CommunityMissingPhoto::toJson() const
{
    return Json::array({ text(key), Json(slot), text(serverPath), Json(attempts) });
}

// Three elements are enough: ["pie", 0, "a.jpg"] reads as 0 attempts, and so does a fourth element
// that is not a number. A fourth that is a number too large for int drops the entry.
std::optional<CommunityMissingPhoto> CommunityMissingPhoto::fromJson(const Json &value)
{
    if (!value.is_array() || value.size() < 3 || !value[0].is_string() || !value[1].is_number() || !value[2].is_string()) {
        return std::nullopt;
    }
    // Reads through double, so 2, 2.0 and 2.9 all give 2. The range is tested before the cast
    // because converting a double that int cannot hold is undefined behaviour.
    const auto whole = [](const Json &number) -> std::optional<int> {
        const double read = number.get<double>();
        // A slot or count no int holds is no entry this program wrote.
        if (!std::isfinite(read) || std::trunc(read) < double(std::numeric_limits<int>::min()) || std::trunc(read) > double(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return int(std::trunc(read));
    };
    const std::optional<int> slot = whole(value[1]);
    if (!slot) {
        return std::nullopt;
    }
    int attempts = 0;
    if (value.size() > 3 && value[3].is_number()) {
        const std::optional<int> counted = whole(value[3]);
        if (!counted) {
            return std::nullopt;
        }
        attempts = *counted;
    }
    return CommunityMissingPhoto { .key = toQString(value[0]), .slot = *slot, .serverPath = toQString(value[2]), .attempts = attempts };
}

// Searches in stored order and returns a copy. decode keeps keys unique, so in a decoded manifest
// the first match is the only one.
std::optional<CommunityManifestRecipe> CommunitySourceManifest::recipe(const QString &key) const
{
    for (const auto &[entryKey, entry] : recipes) {
        if (entryKey == key) {
            return entry;
        }
    }
    return std::nullopt;
}

// Description, device photos and missing photos are written only when there are some, while "r" is
// written even when empty. A manifest with just a title gives the members v, t, img and r.
QString CommunitySourceManifest::encode() const
{
    Json object = Json::object();
    object["v"] = 1;
    object["t"] = text(title);
    if (description) {
        object["d"] = text(*description);
    }
    object["img"] = photosWanted;
    Json entries = Json::object();
    for (const auto &[key, entry] : recipes) {
        // A repeated key overwrites the earlier entry, the same rule decode follows.
        entries[key.toStdString()] = entry.toJson();
    }
    object["r"] = std::move(entries);
    if (!photosOnDevice.isEmpty()) {
        Json files = Json::object();
        for (auto file = photosOnDevice.cbegin(); file != photosOnDevice.cend(); ++file) {
            files[file.key().toStdString()] = text(file.value());
        }
        object["p"] = std::move(files);
    }
    if (!missingPhotos.isEmpty()) {
        Json missing = Json::array();
        for (const CommunityMissingPhoto &photo : missingPhotos) {
            missing.push_back(photo.toJson());
        }
        object["m"] = std::move(missing);
    }
    return toJsonText(object);
}

// No text, an empty text and a document that is no object give nothing silently; text that does
// not parse and members of the wrong kind are also noted in the diagnostics.
std::optional<CommunitySourceManifest> CommunitySourceManifest::decode(const std::optional<QString> &text)
{
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    const JsonParseResult parsed = parseJson(*text);
    if (!parsed.value) {
        diag(u"CommunityUpdates", u"bad manifest: "_s + parsed.error);
        return std::nullopt;
    }
    const Json &object = *parsed.value;
    if (!object.is_object()) {
        return std::nullopt;
    }
    try {
        CommunitySourceManifest manifest;
        manifest.title = optionalText(object, "t", "t").value_or(QString());
        manifest.description = optionalText(object, "d", "d");
        const Json &photos = memberOrNull(object, "img");
        if (!photos.is_null() && !photos.is_boolean()) {
            throw CommunityReadError("img is not a boolean");
        }
        // Absent or null counts as wanted; only an explicit false turns photos off.
        manifest.photosWanted = photos.is_null() || photos.get<bool>();
        // Unlike "t", "d" and "img", the members "r", "p" and "m" raise nothing when they are of
        // another kind; they are read as empty.
        if (const Json &entries = memberOrNull(object, "r"); entries.is_object()) {
            // Member names of an ordered document may repeat; the last one is the entry, as everywhere
            // a JSON object is read.
            QHash<QString, qsizetype> positions;
            for (auto member = entries.cbegin(); member != entries.cend(); ++member) {
                std::optional<CommunityManifestRecipe> entry = CommunityManifestRecipe::fromJson(member.value());
                // Skipped before the key is looked up, so an unusable repeat does not replace a
                // good earlier entry.
                if (!entry) {
                    continue;
                }
                const QString key = QString::fromStdString(member.key());
                if (const auto known = positions.constFind(key); known != positions.cend()) {
                    // Replaced in place, so the entry keeps its first position: pie, tart, pie
                    // gives two entries, pie first with the data of the third.
                    manifest.recipes[*known].second = std::move(*entry);
                } else {
                    // The size before the append is the index the new entry will have.
                    positions.insert(key, manifest.recipes.size());
                    manifest.recipes.append({ key, std::move(*entry) });
                }
            }
        }
        if (const Json &files = memberOrNull(object, "p"); files.is_object()) {
            for (auto member = files.cbegin(); member != files.cend(); ++member) {
                // A value that is not a text costs only its own entry, as does an unusable element
                // of "m" below.
                if (member.value().is_string()) {
                    manifest.photosOnDevice.insert(QString::fromStdString(member.key()), toQString(member.value()));
                }
            }
        }
        if (const Json &missing = memberOrNull(object, "m"); missing.is_array()) {
            for (const Json &element : missing) {
                if (std::optional<CommunityMissingPhoto> photo = CommunityMissingPhoto::fromJson(element)) {
                    manifest.missingPhotos.append(std::move(*photo));
                }
            }
        }
        return manifest;
    } catch (const CommunityReadError &error) {
        diag(u"CommunityUpdates", u"bad manifest: "_s + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// The keys stand in the order of the recipes, so a linkedRecipeIndex can be used on them directly.
// The titles "Pie", "pie " and "Tart" give "pie", "pie#2" and "tart".
QStringList communityRecipeKeys(const QList<CommunityRecipe> &recipes)
{
    QStringList keys;
    keys.reserve(recipes.size());
    QHash<QString, int> seen;
    for (const CommunityRecipe &recipe : recipes) {
        const QString base = recipe.title.trimmed().toLower();
        // A title not seen before starts at 0, so its first occurrence counts as 1 and gets no
        // suffix.
        const int occurrence = ++seen[base];
        keys.append(occurrence == 1 ? base : base + u'#' + QString::number(occurrence));
    }
    return keys;
}

// Makes absent, empty and blank text equal, so a change between them does not alter a fingerprint.
QString trimmedText(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

// Accepts both kinds of separator. In "docs/a/pie.jpg" the last one is at 6, so the name starts at
// 7; with no separator the cut is -1 and the whole text is returned.
QString photoFileName(const std::optional<QString> &reference)
{
    const QString path = trimmedText(reference);
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

// Builds the 13 elements both fingerprints begin with. Their order, the trimming and the number
// forms all go into the hash, so changing any of them makes stored fingerprints differ from new
// ones even for untouched recipes.
Json sharedRecipeFields(const SharedRecipeValues &values)
{
    Json ingredients = Json::array();
    for (const SharedRecipeValues::Ingredient &line : values.ingredients) {
        // Blank lines are kept and the order stays, so moving or inserting a line counts as a
        // change.
        ingredients.push_back(
            Json::array({ text(trimmedText(line.amount)), text(trimmedText(line.unit)), text(trimmedText(line.name)), text(trimmedText(line.notes)) }));
    }
    Json steps = Json::array();
    for (const SharedRecipeValues::Step &step : values.steps) {
        steps.push_back(Json::array({ text(trimmedText(step.instruction)), text(trimmedText(step.notes)) }));
    }
    // Blank tags are dropped, unlike blank ingredient lines, and the rest are sorted below.
    QStringList tags;
    for (const QString &tag : values.tags) {
        if (const QString trimmed = tag.trimmed(); !trimmed.isEmpty()) {
            tags.append(trimmed);
        }
    }
    return Json::array({ text(values.title.trimmed()),
        text(trimmedText(values.description)),
        text(trimmedText(values.servings)),
        minutes(values.prepMinutes),
        minutes(values.cookMinutes),
        text(trimmedText(values.sourceUrl)),
        text(trimmedText(values.courseId)),
        text(trimmedText(values.categoryId)),
        text(trimmedText(values.notes)),
        text(trimmedText(values.nutritionJson)),
        std::move(ingredients),
        std::move(steps),
        textList(sortedByUnits(tags)) });
}

// Copies the texts as they are, since sharedRecipeFields does the trimming for both overloads.
// Photos, step durations and links are left to the fingerprint functions.
SharedRecipeValues sharedValuesOf(const CommunityRecipe &recipe)
{
    SharedRecipeValues values { .title = recipe.title,
        .description = recipe.description,
        .servings = recipe.servings,
        .prepMinutes = recipe.prepTimeMinutes ? std::optional<qint64>(*recipe.prepTimeMinutes) : std::nullopt,
        .cookMinutes = recipe.cookTimeMinutes ? std::optional<qint64>(*recipe.cookTimeMinutes) : std::nullopt,
        .sourceUrl = recipe.sourceUrl,
        .courseId = recipe.courseId,
        .categoryId = recipe.categoryId,
        .notes = recipe.notes,
        .nutritionJson = recipe.nutritionJson,
        .ingredients = {},
        .steps = {},
        .tags = recipe.tags };
    for (const CommunityIngredient &line : recipe.ingredients) {
        values.ingredients.append({ .amount = line.amount, .unit = line.unit, .name = line.name, .notes = line.notes });
    }
    for (const CommunityStep &step : recipe.steps) {
        values.steps.append({ .instruction = step.instruction, .notes = step.notes });
    }
    return values;
}

// The counterpart for local rows. A field added to one overload needs its match in the other, or
// the two no longer describe the same content.
SharedRecipeValues sharedValuesOf(const LocalRecipeRows &local)
{
    const Recipe &row = local.recipe;
    SharedRecipeValues values { .title = row.title(),
        .description = row.description(),
        .servings = row.servings(),
        .prepMinutes = row.prepTimeMinutes(),
        .cookMinutes = row.cookTimeMinutes(),
        .sourceUrl = row.sourceUrl(),
        .courseId = row.courseId(),
        .categoryId = row.categoryId(),
        .notes = row.notes(),
        .nutritionJson = row.nutritionJson(),
        .ingredients = {},
        .steps = {},
        .tags = local.tagIds };
    for (const Ingredient &line : local.ingredients) {
        values.ingredients.append({ .amount = line.amount(), .unit = line.unit(), .name = line.name(), .notes = line.notes() });
    }
    for (const Step &step : local.steps) {
        values.steps.append({ .instruction = step.instruction(), .notes = step.notes() });
    }
    return values;
}

// Hashes the serialized bytes, so the result also depends on how toJsonBytes writes texts and
// numbers. Gives 40 lower-case hex digits.
QString recipeDigest(const Json &fields)
{
    return QString::fromLatin1(QCryptographicHash::hash(toJsonBytes(fields), QCryptographicHash::Sha1).toHex());
}

// keys must come from communityRecipeKeys over the list the recipe belongs to. Links name the
// other recipe by key, so its moving within the list changes nothing as long as its key stays the
// same.
QString communityRecipeFingerprint(const CommunityRecipe &recipe, const QStringList &keys)
{
    Json fields = sharedRecipeFields(sharedValuesOf(recipe));
    fields.push_back(text(trimmedText(recipe.imagePath)));
    Json steps = Json::array();
    for (const CommunityStep &step : recipe.steps) {
        // A missing duration is null here and so differs from 0, unlike the recipe's own minutes.
        steps.push_back(Json::array({ step.durationMinutes ? Json(*step.durationMinutes) : Json(nullptr), text(trimmedText(step.imagePath)) }));
    }
    fields.push_back(std::move(steps));
    QStringList links;
    for (const CommunityRecipeLink &link : recipe.recipeLinks) {
        // An index outside the list is written as "?" instead of failing.
        const QString linked = link.linkedRecipeIndex >= 0 && link.linkedRecipeIndex < keys.size() ? keys.at(link.linkedRecipeIndex) : u"?"_s;
        links.append(QString::number(link.ingredientIndex) + u'>' + linked + u'@' + scaleText(link.scale));
    }
    fields.push_back(textList(sortedByUnits(links)));
    return recipeDigest(fields);
}

std::optional<LocalRecipeRows> loadLocalRecipe(Executor &executor, const QString &recipeId)
{
    const QList<Recipe> rows = RecipesTable::select(executor, u"WHERE id = ?"_s, { recipeId });
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    // rowid settles equal sort_order values, so lines and steps come in a repeatable order; the
    // fingerprint depends on it.
    LocalRecipeRows local { .recipe = rows.first(),
        .ingredients = IngredientsTable::select(executor, u"WHERE recipe_id = ? ORDER BY sort_order, rowid"_s, { recipeId }),
        .steps = StepsTable::select(executor, u"WHERE recipe_id = ? ORDER BY sort_order, rowid"_s, { recipeId }),
        .tagIds = {},
        .links = RecipeLinksTable::select(executor, u"WHERE source_recipe_id = ? ORDER BY rowid"_s, { recipeId }) };
    for (const ResultRow &row : executor.select(u"SELECT tag_id FROM recipe_tags WHERE recipe_id = ? ORDER BY rowid"_s, { recipeId })) {
        local.tagIds.append(row.value(u"tag_id").toText());
    }
    return local;
}

// Gives nothing when the recipe has no row. Photos count by file name only, so the same file under
// another folder is no change, and links name the other recipe by its local id.
std::optional<QString> localRecipeFingerprint(Executor &executor, const QString &recipeId)
{
    const std::optional<LocalRecipeRows> local = loadLocalRecipe(executor, recipeId);
    if (!local) {
        return std::nullopt;
    }
    // Links refer to an ingredient by id, but the fingerprint uses its position: a link on the
    // third line at scale 1 starts with "2>" and ends with "@1.0000".
    QHash<QString, qsizetype> positions;
    for (qsizetype position = 0; position < local->ingredients.size(); ++position) {
        positions.insert(local->ingredients.at(position).id(), position);
    }
    Json fields = sharedRecipeFields(sharedValuesOf(*local));
    fields.push_back(text(photoFileName(local->recipe.imagePath())));
    // Each step has an entry, empty without a photo, so moving a photo from one step to another
    // changes the list.
    QStringList stepPhotos;
    for (const Step &step : local->steps) {
        stepPhotos.append(photoFileName(step.imagePath()));
    }
    fields.push_back(textList(stepPhotos));
    QStringList links;
    for (const RecipeLink &link : local->links) {
        // A link whose line was deleted still counts, at -1, so its removal shows as an edit.
        links.append(QString::number(positions.value(link.ingredientId(), -1)) + u'>' + link.linkedRecipeId() + u'@' + scaleText(link.scale()));
    }
    fields.push_back(textList(sortedByUnits(links)));
    return recipeDigest(fields);
}

// The closure owns the id, so it stays valid until the work runs. All reads happen within one run
// on the same executor, through the overload above.
QCoro::Task<std::optional<QString>> localRecipeFingerprint(AppDatabase &database, QString recipeId)
{
    co_return co_await database.run([recipeId = std::move(recipeId)](Executor &executor) { return localRecipeFingerprint(executor, recipeId); });
}

} // namespace bw::community

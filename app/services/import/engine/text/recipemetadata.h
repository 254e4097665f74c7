#pragma once

#include "app/services/import/engine/text/parservocabulary.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Fact lines of free-text recipes: "Serves 4", "Prep time: 15 minutes | Cook time: 1 hour",
// "Für 4 Personen", "Total 45 min • Makes 12".
namespace bw::recipetext {

// What one fact line says of the recipe.
struct Metadata
{
    std::optional<QString> servings; // one count or a range such as "4-6"
    std::optional<int> prepTimeMinutes;
    std::optional<int> cookTimeMinutes;

    friend bool operator==(const Metadata &, const Metadata &) = default;
};

// What an accepted fact line yields.
struct MetadataResult
{
    QStringList notes; // parts of the line that belong in the recipe's notes
    std::optional<int> totalMinutes;
    Metadata metadata;

    friend bool operator==(const MetadataResult &, const MetadataResult &) = default;
};

struct MetadataOptions
{
    // Whether ingredient or step lines were collected before this line. Before any, and outside
    // every section, the line is in the header zone, where the rules are more lenient.
    bool contentBegun = false;
    Section section = Section::Unknown;
};

// A whole line of servings in other languages: "Für 4 Personen", "Porciones: 6", "4 인분"
// (case-insensitive); groups 1 to 3 hold the count of each alternative.
[[nodiscard]] const EcmaRegExp &yieldAbroad();
// Whether yieldAbroad() may match: most lines end in a letter that no people or portion word ends in.
[[nodiscard]] bool mayBeYieldAbroad(QStringView text);

// The facts of one line, or nothing when the line is no fact line.
[[nodiscard]] std::optional<MetadataResult> extractMetadata(const QString &line, MetadataOptions options = {});

} // namespace bw::recipetext

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What one piece, one cup or one count unit of a food weighs, and the weights and volumes that text
// states ("(400 g)", "about 8 oz each"). Every food is given as its food tokens (foodTokens); nothing
// is known gives nothing. The piece and cup indexes are built on first use, from any thread.
namespace bw::food {

// A weight from a table, with the key (or cooked-food word) whose row gave it; an empty key for a rule
// of the count-unit table.
struct PortionWeight
{
    double grams = 0;
    QString key;
};

// One piece of the food: the piece table's best key.
[[nodiscard]] std::optional<PortionWeight> pieceWeightOf(const QStringList &tokens);
[[nodiscard]] std::optional<double> gramsPerPieceOf(const QStringList &tokens);

// One US cup of the food. Cooked food ("cooked", "leftover", "day old", ...) weighs as the cooked
// food of its last word that has a cooked cup weight; otherwise the cup table's best key.
[[nodiscard]] std::optional<PortionWeight> cupWeightOf(const QStringList &tokens);
[[nodiscard]] std::optional<double> gramsPerCupOf(const QStringList &tokens);

// One count unit (a canonical singular unit word such as "can", "slice", "clove") of the food;
// nothing for a word that is no count unit.
[[nodiscard]] std::optional<PortionWeight> countUnitWeightOf(const QString &unitWord, const QStringList &tokens);
[[nodiscard]] std::optional<double> gramsPerCountUnit(const QString &unitWord, const QStringList &tokens);
// Whether the word has a count-unit weight even for no food at all.
[[nodiscard]] bool isCountUnit(const QString &word);

// A weight or volume written in text.
struct WrittenWeight
{
    double quantity = 0; // grams, or millilitres for a volume
    bool each = false; // the quantity is per piece
    bool isVolume = false;
};

// The first metric weight or volume in the text, else the first imperial one; per piece when either
// of them says "each". "1,500 g" is fifteen hundred grams and "1,5 kg" one and a half kilograms.
[[nodiscard]] std::optional<WrittenWeight> writtenWeightIn(const QString &text);

} // namespace bw::food

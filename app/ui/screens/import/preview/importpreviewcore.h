#pragma once

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace bw {

class AppLocalizations;

// What the import preview decides without drawing anything: which imported recipes have enough in
// them to be shown, how their lines read, the texts of their cards and the one banner a save run
// ends with.
namespace importpreview {

// One ingredient or step line as the cards show it.
struct PreviewLine
{
    bool heading = false;
    QString text;

    friend bool operator==(const PreviewLine &, const PreviewLine &) = default;
};

// The structured rows when the recipe has them, else the plain lines with section headings told
// apart by the saver's strict dashed rule.
[[nodiscard]] QList<PreviewLine> ingredientLines(const ImportedRecipe &recipe);
[[nodiscard]] QList<PreviewLine> stepLines(const ImportedRecipe &recipe);
// The lines that are not headings and not blank.
[[nodiscard]] int itemCount(const QList<PreviewLine> &lines);

// Whether a parse found a recipe worth showing: nutrition, or for another program's file a photo,
// notes, description or link, or else at least one line that is more than the title repeated. A
// lone step of an untitled recipe counts only when it holds a number.
[[nodiscard]] bool hasRecipeContent(const ImportedRecipe &recipe);
// The parser was unsure (confidence below 0.5) or found no ingredients or no steps.
[[nodiscard]] bool needsReview(const ImportedRecipe &recipe);
// Prep and cook minutes together: "" for none, "45m", "1h 15m".
[[nodiscard]] QString formatTime(std::optional<int> prepMinutes, std::optional<int> cookMinutes);
// The name of a program a file came from, as its makers write it.
[[nodiscard]] QString appDisplayName(const QString &sourceApp);

// A failure as one line for the diagnostic log, led by its kind: "DatabaseError: …",
// "InvalidDataError: …", "FormatError: …", "Bad state: …" or "Exception: …".
[[nodiscard]] QString describeError(const std::exception_ptr &failure);
// The description from its first marker of kind on, at most 120 characters (117 and "...").
[[nodiscard]] QString sanitizeError(const QString &text);

// What one save run did.
struct RunResult
{
    int savedCount = 0;
    int imagesNotSaved = 0;
    bool linksNotSaved = false;
    QString lastSavedId;
    bool stopped = false;
    QStringList errors;
};

struct ResultBanner
{
    enum class Kind { Error, Info, Success, SuccessWithAction };
    Kind kind = Kind::Success;
    QString text;
    // For SuccessWithAction: the recipe that the "View" action opens.
    QString recipeId;

    friend bool operator==(const ResultBanner &, const ResultBanner &) = default;
};

// Nothing when a stop came before anything was saved or failed: the screen then stays open.
[[nodiscard]] std::optional<ResultBanner> resultBanner(const RunResult &result, int selectedCount, bool canOpenRecipe, const AppLocalizations &texts);

} // namespace importpreview

} // namespace bw

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the instructions editor that need no view: the numbering of steps within their
// sections, moving a step or a whole section, the counts of the header line, and the steps written as
// one text and read back.
namespace bw::instructions {

// One row of the step list. A loaded step carries its stored duration, which the editor neither shows
// nor changes, so that a save writes it back.
struct EditorStep
{
    QString id;
    QString text;
    std::optional<QString> imagePath;
    bool isHeader = false;
    std::optional<qint64> durationMinutes;

    friend bool operator==(const EditorStep &, const EditorStep &) = default;
};

// Where a step card stands in its section.
struct StepPlace
{
    // Within its section from 1, or from 1 over the list before the first heading; 0 for a heading.
    int number = 0;
    // A heading, or a step below one.
    bool grouped = false;
    // Grouped, and the last row or followed by a heading.
    bool lastInGroup = false;

    friend bool operator==(const StepPlace &, const StepPlace &) = default;
};
[[nodiscard]] StepPlace stepPlace(const QList<EditorStep> &steps, int index);

// Moves a step, or a heading with its section, to the drop position counted before removal. A drop
// inside the dragged block moves nothing. Answers whether anything moved.
bool reorderSteps(QList<EditorStep> &steps, int from, int to);

// Steps and headings counted for the header line.
struct StepCounts
{
    int steps = 0;
    int sections = 0;

    friend bool operator==(const StepCounts &, const StepCounts &) = default;
};
[[nodiscard]] StepCounts countRows(const QList<EditorStep> &steps);

// The text mode: blocks separated by a blank line, a heading written "# " and its text.
[[nodiscard]] QString stepsAsText(const QList<EditorStep> &steps);
// The written rows that the text is read back against: those with text, in order.
[[nodiscard]] QList<EditorStep> writtenRows(const QList<EditorStep> &steps);
// The blocks of a text, trimmed, the empty ones dropped.
[[nodiscard]] QStringList textBlocks(const QString &text);
[[nodiscard]] StepCounts countTextBlocks(const QString &text);
// Reads the text back into rows. A block that still equals a written row (in order) takes that row's
// id, photo and duration; blocks between two such blocks take the written rows between them by
// position, so an edited step keeps its photo; any other block is a new row "step_<ms>_<position>".
// A heading never takes a photo.
[[nodiscard]] QList<EditorStep> stepsFromText(const QString &text, const QList<EditorStep> &written, qint64 nowMs);

} // namespace bw::instructions

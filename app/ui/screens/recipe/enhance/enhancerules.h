#pragma once

#include <QList>
#include <QString>

#include <optional>

// The enhance screen's rules that need no screen: how a stored recipe's lines compare with the
// assistant's answer, and what the answer changes at a glance.
namespace bw::enhance {

// One ingredient or step line as compared: its text and whether it is a heading.
struct DiffLine
{
    QString text;
    bool isHeader = false;

    friend bool operator==(const DiffLine &, const DiffLine &) = default;
};

enum class DiffKind {
    Same, // in both lists
    Add, // only in the answer
    Remove, // only in the stored recipe
};

struct DiffOp
{
    QString text;
    bool isHeader = false;
    DiffKind kind = DiffKind::Same;

    friend bool operator==(const DiffOp &, const DiffOp &) = default;
};

// A longest common subsequence over the texts alone (exactly equal, case kept; the heading flags are
// not compared), in display order: a line kept shows the answer's form; on a tie the removal comes
// before the addition.
[[nodiscard]] QList<DiffOp> lineDiff(const QList<DiffLine> &stored, const QList<DiffLine> &answer);

// What is counted on either side: headings and all rows of the ingredients and of the steps.
struct ListCounts
{
    int ingredientHeadings = 0;
    int ingredients = 0;
    int stepHeadings = 0;
    int steps = 0;
};

// The chips of the change summary, in their order; formattingRefined when none of the others shows.
struct ChangeSummary
{
    // Headings the answer adds on balance, never below 0 (at most 999); 0 shows no chip.
    int sectionsAdded = 0;
    // The ingredients without headings, before and after, when their number changed; then the
    // warning shows too.
    std::optional<std::pair<int, int>> ingredientCount;
    std::optional<std::pair<int, int>> stepCount;
    bool courseAdded = false;
    bool categoryAdded = false;
    bool formattingRefined = false;

    friend bool operator==(const ChangeSummary &, const ChangeSummary &) = default;
};

// The stored recipe's counts and whether it has a course and a category, against the answer's counts
// and its course and category texts.
[[nodiscard]] ChangeSummary changeSummary(const ListCounts &stored,
    bool hasCourse,
    bool hasCategory,
    const ListCounts &answer,
    const std::optional<QString> &answerCourse,
    const std::optional<QString> &answerCategory);

} // namespace bw::enhance

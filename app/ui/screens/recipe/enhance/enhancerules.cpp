/*
 * Compares a stored recipe with a proposed answer without touching a screen or database. One
 * function lines up two lists of texts by their longest common subsequence and returns the steps
 * from one to the other. The other sets row counts against each other and says which changes are
 * worth showing. Both work only on their parameters and keep no state.
 */
#include "app/ui/screens/recipe/enhance/enhancerules.h"

#include <algorithm>
#include <vector>

namespace bw::enhance {

QList<DiffOp> lineDiff(const QList<DiffLine> &stored, const QList<DiffLine> &answer)
{
    const qsizetype n = stored.size();
    const qsizetype m = answer.size();
    // lengths[i][j]: the longest common subsequence of stored[i..] and answer[j..].
    std::vector<std::vector<int>> lengths(static_cast<size_t>(n + 1), std::vector<int>(static_cast<size_t>(m + 1), 0));
    // Runs from the end because each cell needs the ones below and to the right; the extra row and
    // column of zeros stand for an exhausted list.
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j) {
            const auto row = static_cast<size_t>(i);
            const auto column = static_cast<size_t>(j);
            lengths[row][column]
                = stored.at(i).text == answer.at(j).text ? lengths[row + 1][column + 1] + 1 : std::max(lengths[row + 1][column], lengths[row][column + 1]);
        }
    }
    QList<DiffOp> ops;
    ops.reserve(n + m);
    qsizetype i = 0;
    qsizetype j = 0;
    // For stored a, b and answer b, c: dropping a keeps a common length of 1, while taking b first
    // as an addition leaves 0, so a is removed, b stays the same and c is added after the loop.
    while (i < n && j < m) {
        if (stored.at(i).text == answer.at(j).text) {
            ops.append({ answer.at(j).text, answer.at(j).isHeader, DiffKind::Same });
            ++i;
            ++j;
        } else if (lengths[static_cast<size_t>(i + 1)][static_cast<size_t>(j)] < lengths[static_cast<size_t>(i)][static_cast<size_t>(j + 1)]) {
            ops.append({ answer.at(j).text, answer.at(j).isHeader, DiffKind::Add });
            ++j;
        } else {
            ops.append({ stored.at(i).text, stored.at(i).isHeader, DiffKind::Remove });
            ++i;
        }
    }
    for (; i < n; ++i) {
        ops.append({ stored.at(i).text, stored.at(i).isHeader, DiffKind::Remove });
    }
    for (; j < m; ++j) {
        ops.append({ answer.at(j).text, answer.at(j).isHeader, DiffKind::Add });
    }
    return ops;
}

ChangeSummary changeSummary(const ListCounts &stored,
    bool hasCourse,
    bool hasCategory,
    const ListCounts &answer,
    const std::optional<QString> &answerCourse,
    const std::optional<QString> &answerCategory)
{
    ChangeSummary summary;
    // Ingredient and step headings are netted together: one new ingredient heading and one lost
    // step heading give 0.
    summary.sectionsAdded = std::clamp(answer.ingredientHeadings + answer.stepHeadings - stored.ingredientHeadings - stored.stepHeadings, 0, 999);
    // Headings are taken off first, so 12 rows with 2 headings against 13 rows with 3 are both 10
    // ingredients and report no change.
    const int ingredientsBefore = stored.ingredients - stored.ingredientHeadings;
    const int ingredientsAfter = answer.ingredients - answer.ingredientHeadings;
    if (ingredientsBefore != ingredientsAfter) {
        summary.ingredientCount = std::pair { ingredientsBefore, ingredientsAfter };
    }
    const int stepsBefore = stored.steps - stored.stepHeadings;
    const int stepsAfter = answer.steps - answer.stepHeadings;
    if (stepsBefore != stepsAfter) {
        summary.stepCount = std::pair { stepsBefore, stepsAfter };
    }
    summary.courseAdded = !hasCourse && answerCourse && !answerCourse->trimmed().isEmpty();
    summary.categoryAdded = !hasCategory && answerCategory && !answerCategory->trimmed().isEmpty();
    // This is what remains when no other change was found, so it also holds when only wording
    // changed or nothing did.
    summary.formattingRefined = summary.sectionsAdded == 0 && !summary.ingredientCount && !summary.stepCount && !summary.courseAdded && !summary.categoryAdded;
    return summary;
}

} // namespace bw::enhance

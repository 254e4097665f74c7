/*
 * Numbers, moves and counts the rows of a recipe's instructions, and turns them into one editable
 * text and back. The functions work on the list or text they are handed, and only reorderSteps
 * changes its list in place. For the text mode, stepsAsText and writtenRows start from the same
 * rows; stepsFromText later compares the edited text with those written rows to give ids, photos
 * and durations back.
 */
#include "app/ui/widgets/instructions/steprules.h"

#include "app/utils/ecmaregexp.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::instructions {
namespace {

// The text of a written row as the text mode shows it.
QString blockOf(const EditorStep &step)
{
    // Trimmed because textBlocks trims what it reads back; otherwise a row with outer spaces would
    // never equal its own block.
    const QString text = step.text.trimmed();
    return step.isHeader ? u"# "_s + text : text;
}

// The longest common subsequence of two lists of texts, as pairs of indexes in order.
QList<std::pair<int, int>> commonBlocks(const QStringList &a, const QStringList &b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Cell (i, j) holds the length of the longest match between a from i on and b from j on. The
    // extra last row and column stay 0, so the fill from the end can always look one cell ahead.
    QList<int> lengths((n + 1) * (m + 1), 0);
    auto at = [&](qsizetype i, qsizetype j) -> int & { return lengths[i * (m + 1) + j]; };
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j) {
            at(i, j) = a.at(i) == b.at(j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    QList<std::pair<int, int>> pairs;
    qsizetype i = 0;
    qsizetype j = 0;
    // Takes equal texts as pairs and otherwise steps towards the longer remaining match; on a tie
    // it skips in a. For a = [x, y] and b = [y, x] both ways promise 1, so x is skipped and the
    // result is the pair (1, 0).
    while (i < n && j < m) {
        if (a.at(i) == b.at(j)) {
            pairs.append(std::pair<int, int> { int(i), int(j) });
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

} // namespace

// The number is the distance to the nearest heading above. In [a, H, b, c], a gets 1 ungrouped, H
// gets 0, and c gets 2 and is last in its group.
StepPlace stepPlace(const QList<EditorStep> &steps, int index)
{
    if (index < 0 || index >= steps.size()) {
        return {};
    }
    const bool last = index == steps.size() - 1 || steps.at(index + 1).isHeader;
    if (steps.at(index).isHeader) {
        return { 0, true, last };
    }
    for (int h = index - 1; h >= 0; --h) {
        if (steps.at(h).isHeader) {
            return { index - h, true, last };
        }
    }
    return { index + 1, false, false };
}

bool reorderSteps(QList<EditorStep> &steps, int from, int to)
{
    if (from < 0 || from >= steps.size()) {
        return false;
    }
    const bool downwards = from < to;
    // The drop position still counts the dragged row, so on the way down the index to land on is
    // one lower.
    if (downwards) {
        --to;
    }
    int length = 1;
    if (steps.at(from).isHeader) {
        // A heading takes along the steps below it, up to the next heading; a step moves alone.
        while (from + length < steps.size() && !steps.at(from + length).isHeader) {
            ++length;
        }
    }
    if (to >= from && to < from + length) {
        return false;
    }
    const QList<EditorStep> block = steps.mid(from, length);
    steps.remove(from, length);
    // On the way down, to is where the block's last row lands, so its first row goes length - 1
    // earlier. In [H1, a, H2, b], dragging row 0 to position 4 gives to = 3 and insertAt = 3 - 2 +
    // 1 = 2, hence [H2, b, H1, a]. The clamp takes positions outside the list.
    const int insertAt = std::clamp(downwards ? to - length + 1 : to, 0, int(steps.size()));
    for (int k = 0; k < block.size(); ++k) {
        steps.insert(insertAt + k, block.at(k));
    }
    return true;
}

StepCounts countRows(const QList<EditorStep> &steps)
{
    StepCounts counts;
    for (const EditorStep &step : steps) {
        ++(step.isHeader ? counts.sections : counts.steps);
    }
    return counts;
}

QString stepsAsText(const QList<EditorStep> &steps)
{
    QStringList blocks;
    for (const EditorStep &step : steps) {
        if (!step.text.trimmed().isEmpty()) {
            blocks.append(blockOf(step));
        }
    }
    return blocks.join(u"\n\n"_s);
}

QList<EditorStep> writtenRows(const QList<EditorStep> &steps)
{
    QList<EditorStep> written;
    for (const EditorStep &step : steps) {
        // Must stay the same test as in stepsAsText, so that these are exactly the rows the text
        // shows.
        if (!step.text.trimmed().isEmpty()) {
            written.append(step);
        }
    }
    return written;
}

QStringList textBlocks(const QString &text)
{
    // \s matches line breaks too, so several blank lines in a row, with or without spaces in them,
    // make one separator.
    static const EcmaRegExp separator(u"\\n\\s*\\n"_s);
    QStringList blocks;
    for (const QString &piece : separator.split(text)) {
        const QString block = piece.trimmed();
        if (!block.isEmpty()) {
            blocks.append(block);
        }
    }
    return blocks;
}

StepCounts countTextBlocks(const QString &text)
{
    StepCounts counts;
    for (const QString &block : textBlocks(text)) {
        // The same test as in stepsFromText, so the counts agree with the rows built from the
        // text. A lone "#" counts as a step.
        ++(block.startsWith(u"# "_s) ? counts.sections : counts.steps);
    }
    return counts;
}

QList<EditorStep> stepsFromText(const QString &text, const QList<EditorStep> &written, qint64 nowMs)
{
    const QStringList blocks = textBlocks(text);
    QStringList writtenBlocks;
    for (const EditorStep &step : written) {
        writtenBlocks.append(blockOf(step));
    }
    // Which written row each block stands for: first the blocks left unchanged, then, between two of
    // them, the changed ones by position.
    QList<int> source(blocks.size(), -1);
    QList<std::pair<int, int>> anchors = commonBlocks(blocks, writtenBlocks);
    // A closing pair past both ends, so that the loop below also fills the stretch after the last
    // unchanged block.
    anchors.append(std::pair<int, int> { int(blocks.size()), int(written.size()) });
    int previousBlock = -1;
    int previousRow = -1;
    for (const auto &[block, row] : anchors) {
        // Written [A, B, C] against the blocks [A, B2, C, D] gives the pairs (0, 0), (2, 2) and
        // the closing (4, 3): B2 takes row 1, while D finds no row left and stays at -1.
        for (int k = 1; previousBlock + k < block && previousRow + k < row; ++k) {
            source[previousBlock + k] = previousRow + k;
        }
        if (block < blocks.size()) {
            source[block] = row;
        }
        previousBlock = block;
        previousRow = row;
    }
    QList<EditorStep> steps;
    for (int i = 0; i < blocks.size(); ++i) {
        const QString &block = blocks.at(i);
        EditorStep step;
        step.isHeader = block.startsWith(u"# "_s);
        step.text = step.isHeader ? block.mid(2).trimmed() : block;
        if (source.at(i) >= 0) {
            const EditorStep &row = written.at(source.at(i));
            step.id = row.id;
            step.durationMinutes = row.durationMinutes;
            if (!step.isHeader) {
                step.imagePath = row.imagePath;
            }
        } else {
            // All new rows of one reading share nowMs; the position keeps their ids apart.
            step.id = u"step_"_s + QString::number(nowMs) + u'_' + QString::number(i);
        }
        steps.append(step);
    }
    return steps;
}

} // namespace bw::instructions

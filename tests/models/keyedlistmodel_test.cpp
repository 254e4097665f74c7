/*
 * Shows two lists in turn in a small KeyedListModel and checks that the row signals sent for the
 * difference are the expected ones, in order. The lists and signals are written as text: the first
 * list fills the model, then recordSignals listens while the second is shown.
 * QAbstractItemModelTester watches the same step and reports through the captured warnings.
 * Removals are expected before moves and moves before insertions, and each index counts in the
 * list as it stands at that step.
 */
#include "app/models/keyedlistmodel.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

struct Row
{
    QString key;
    QString value;
    // Covers key and value, so a row can keep its key and still differ, which the cases expect as
    // a change.
    friend bool operator==(const Row &, const Row &) = default;
};

// Rows written "key" or "key:value", apart by spaces.
QList<Row> rows(const QString &text)
{
    // Splits at the first colon: "b:2" gives key b and value 2, "a" gives an empty value, and an
    // empty text gives no rows.
    QList<Row> parsed;
    for (const QString &token : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype colon = token.indexOf(u':');
        parsed.append(colon < 0 ? Row { token, {} } : Row { token.left(colon), token.mid(colon + 1) });
    }
    return parsed;
}

QString written(const QList<Row> &list)
{
    QStringList tokens;
    for (const Row &row : list) {
        tokens.append(row.value.isEmpty() ? row.key : row.key + u':' + row.value);
    }
    return tokens.join(u' ');
}

// Rows r<first> to r<last>, every step-th.
QString numbered(int first, int last, int step = 1)
{
    QStringList keys;
    // The sign of the step picks the end test, and both ends count: 256 down to 0 by -1 gives 257
    // keys, 0 to 510 by 2 gives 256.
    for (int each = first; step > 0 ? each <= last : each >= last; each += step) {
        keys.append(u"r"_s + QString::number(each));
    }
    return keys.join(u' ');
}

class RowsModel : public KeyedListModel
{
public:
    bool show(const QList<Row> &target)
    {
        return publish(m_rows, target, [](const Row &row) { return row.key; });
    }
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        // The list is flat: a row has no children, so a valid parent must give 0.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    // The tester compares the neighbours of every step by this text.
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override
    {
        const Row *row = rowAt(m_rows, index);
        return row && role == Qt::DisplayRole ? QVariant(written({ *row })) : QVariant();
    }
    [[nodiscard]] QString shown() const
    {
        QStringList tokens;
        // Reads through rowCount and data, as a view does, rather than straight from m_rows.
        for (int each = 0; each < rowCount(); ++each) {
            tokens.append(data(index(each), Qt::DisplayRole).toString());
        }
        return tokens.join(u' ');
    }

private:
    QList<Row> m_rows;
};

// The row signals as the views hear them; a move names the row it goes before, counted before the move.
QStringList recordSignals(RowsModel &model, const std::function<void()> &step)
{
    QStringList heard;
    const auto span = [](int first, int last) -> QString { return QString::number(first) + u'-' + QString::number(last); };
    // These connections name no receiver object, so each lambda runs at the moment of emission and
    // heard keeps the order of the signals.
    QList<QMetaObject::Connection> connections {
        QObject::connect(
            &model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int first, int last) { heard.append(u"remove "_s + span(first, last)); }),
        QObject::connect(
            &model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) { heard.append(u"insert "_s + span(first, last)); }),
        QObject::connect(&model,
            &QAbstractItemModel::rowsMoved,
            [&](const QModelIndex &, int first, int last, const QModelIndex &, int before) {
                heard.append(u"move "_s + (first == last ? QString::number(first) : span(first, last)) + u" to "_s + QString::number(before));
            }),
        QObject::connect(&model,
            &QAbstractItemModel::dataChanged,
            [&](const QModelIndex &from, const QModelIndex &to) { heard.append(u"change "_s + span(from.row(), to.row())); }),
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { heard.append(u"reset"_s); }),
    };
    step();
    // The lambdas hold references to locals of this function, so they must be cut off before it
    // returns.
    for (const QMetaObject::Connection &connection : connections) {
        QObject::disconnect(connection);
    }
    return heard;
}

struct DiffCase
{
    const char *name;
    QString before;
    QString after;
    QStringList expected;
};

// Both ends count here too: 511 down to 1 by -2 gives 256 lines, last row first, which is the
// order expected of removals.
QStringList each(int from, int to, int step, const std::function<QString(int)> &line)
{
    QStringList lines;
    for (int at = from; step > 0 ? at <= to : at >= to; at += step) {
        lines.append(line(at));
    }
    return lines;
}

const QList<DiffCase> &diffCases()
{
    // From "a b c d e" to "a d", removing 4-4 and then 1-2 works from the end, so the earlier
    // indexes stay valid. From "a b c d" to "d x a", removing 1-2 leaves "a d", moving 0 to 2
    // gives "d a", and inserting at 1 gives "d x a". Reversing 257 rows takes 256 moves, since
    // r256 can stay while the others go behind it one by one; one row more passes the limit.
    // Neighbouring rows that differ are expected as separate changes.
    static const QList<DiffCase> cases {
        { "nothing changes", u"a b c"_s, u"a b c"_s, {} },
        { "an empty list fills in one run", u""_s, u"a b"_s, { u"insert 0-1"_s } },
        { "a list empties in one run", u"a b"_s, u""_s, { u"remove 0-1"_s } },
        { "runs of new rows go in where they stand", u"a b"_s, u"x a b y z"_s, { u"insert 0-0"_s, u"insert 3-4"_s } },
        { "runs of rows that leave go from the end", u"a b c d e"_s, u"a d"_s, { u"remove 4-4"_s, u"remove 1-2"_s } },
        { "new rows in place of all", u"a b"_s, u"c d"_s, { u"remove 0-1"_s, u"insert 0-1"_s } },
        { "rows that stay and differ are changed", u"a b:1 c"_s, u"a b:2 c:3"_s, { u"change 1-1"_s, u"change 2-2"_s } },
        { "a row moves up in one step", u"a b c"_s, u"c a b"_s, { u"move 2 to 0"_s } },
        { "a row moves down in one step, not one per row it passes", u"a b c d"_s, u"b c d a"_s, { u"move 0 to 4"_s } },
        { "two rows swap in one step", u"a b"_s, u"b a"_s, { u"move 0 to 2"_s } },
        { "a moved row that differs is changed in its new place", u"a b:1 c"_s, u"b:2 a c"_s, { u"move 0 to 2"_s, u"change 0-0"_s } },
        { "removals, then moves, then insertions", u"a b c d"_s, u"d x a"_s, { u"remove 1-2"_s, u"move 0 to 2"_s, u"insert 1-1"_s } },
        { "occurrences of a key are matched in order", u"a:1 a:2 b"_s, u"a:1 b a:2"_s, { u"move 1 to 3"_s } },
        { "a key's last occurrence leaves", u"a a b a"_s, u"a b a"_s, { u"remove 3-3"_s, u"move 1 to 3"_s } },
        { "a key occurs once more", u"a b"_s, u"a b a"_s, { u"insert 2-2"_s } },
        { "rows of one key are matched by position", u"k:1 k:2 k:3"_s, u"k:1 k:5"_s, { u"remove 2-2"_s, u"change 1-1"_s } },
        // At most 256 runs of removed or inserted rows, or rows moved, go out step by step; past that, as
        // one reset.
        { "256 runs of removals", numbered(0, 511), numbered(0, 510, 2), each(511, 1, -2, [](int row) { return u"remove %1-%1"_s.arg(row); }) },
        { "257 runs of removals", numbered(0, 513), numbered(0, 512, 2), { u"reset"_s } },
        { "256 runs of insertions", numbered(0, 510, 2), numbered(0, 511), each(1, 511, 2, [](int row) { return u"insert %1-%1"_s.arg(row); }) },
        { "257 runs of insertions", numbered(0, 512, 2), numbered(0, 513), { u"reset"_s } },
        { "256 rows moved", numbered(0, 256), numbered(256, 0, -1), each(255, 0, -1, [](int row) { return u"move %1 to 257"_s.arg(row); }) },
        { "257 rows moved", numbered(0, 257), numbered(257, 0, -1), { u"reset"_s } },
    };
    return cases;
}

TEST(KeyedListModelTest, EachNewListGoesOutAsTheFewestRowSignals)
{
    for (const DiffCase &diff : diffCases()) {
        SCOPED_TRACE(diff.name);
        RowsModel model;
        // The model starts empty, so the first list counts as a change unless it is empty as well.
        ASSERT_EQ(model.show(rows(diff.before)), !diff.before.isEmpty());
        ASSERT_EQ(model.shown(), written(rows(diff.before)));
        // Must exist before the tester, which reports what it finds as Qt warnings, some of them
        // possibly on construction.
        DiagnosticCapture warnings;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        bool changed = false;

        const QStringList heard = recordSignals(model, [&] { changed = model.show(rows(diff.after)); });

        EXPECT_EQ(heard, diff.expected);
        EXPECT_EQ(model.shown(), written(rows(diff.after)));
        // A reset counts as a change like any row signal; false is expected just when nothing was
        // sent.
        EXPECT_EQ(changed, !diff.expected.isEmpty());
        EXPECT_EQ(warnings.lines(), QStringList()) << "the model tester finds every step consistent";
    }
}

} // namespace
} // namespace bw::test

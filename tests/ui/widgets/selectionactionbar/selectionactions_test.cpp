#include "app/ui/widgets/selectionactionbar/selectionactions.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

QList<SelectionAction> actionsNamed(const QString &prefix, int count)
{
    QList<SelectionAction> actions;
    for (int i = 1; i <= count; ++i) {
        actions.append({ .icon = u"star"_s, .label = prefix + QString::number(i) });
    }
    return actions;
}

QStringList labels(const QList<SelectionAction> &actions)
{
    QStringList labels;
    for (const SelectionAction &action : actions) {
        labels.append(action.label);
    }
    return labels;
}

struct SplitCase
{
    const char *name;
    int actions;
    int overflow;
    QStringList cells;
    QStringList more;
    QStringList wide;
};

class NarrowSplit : public testing::TestWithParam<SplitCase>
{
};

TEST_P(NarrowSplit, GivesUpOneCellToMoreOnlyPastTheLimit)
{
    const SplitCase &row = GetParam();
    const SelectionActionBar bar { .actions = actionsNamed(u"a"_s, row.actions),
        .trailingAction = { .icon = u"delete"_s, .label = u"Delete"_s, .destructive = true },
        .overflowActions = actionsNamed(u"o"_s, row.overflow) };

    const NarrowSelectionLayout layout = narrowSelectionLayout(bar);

    EXPECT_EQ(labels(layout.cells), row.cells);
    EXPECT_EQ(labels(layout.more), row.more);
    EXPECT_EQ(labels(wideSelectionItems(bar)), row.wide);
}

INSTANTIATE_TEST_SUITE_P(Bars,
    NarrowSplit,
    testing::Values(SplitCase { "fourAndNoOverflow", 4, 0, { u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s }, {}, { u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s } },
        SplitCase { "fourAndOneOverflow", 4, 1, { u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s }, { u"o1"_s }, { u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s, u"o1"_s } },
        SplitCase { "fiveAndTwoOverflow",
            5,
            2,
            { u"a1"_s, u"a2"_s, u"a3"_s },
            { u"a4"_s, u"a5"_s, u"o1"_s, u"o2"_s },
            { u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s, u"a5"_s, u"o1"_s, u"o2"_s } },
        SplitCase { "none", 0, 0, {}, {}, {} },
        SplitCase { "onlyOverflow", 0, 2, {}, { u"o1"_s, u"o2"_s }, { u"o1"_s, u"o2"_s } },
        // The recipe list's bar: three main actions and two overflow actions.
        SplitCase { "recipeList", 3, 2, { u"a1"_s, u"a2"_s, u"a3"_s }, { u"o1"_s, u"o2"_s }, { u"a1"_s, u"a2"_s, u"a3"_s, u"o1"_s, u"o2"_s } }),
    [](const testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(NarrowSplit, KeepsEachActionsCallbackAndColour)
{
    int tapped = 0;
    SelectionActionBar bar { .actions = actionsNamed(u"a"_s, 5) };
    bar.actions[4].onTap = [&tapped] { ++tapped; };
    bar.actions[4].destructive = true;

    const NarrowSelectionLayout layout = narrowSelectionLayout(bar);

    ASSERT_EQ(layout.more.size(), 2);
    EXPECT_TRUE(layout.more[1].destructive);
    layout.more[1].onTap();
    EXPECT_EQ(tapped, 1);
}

} // namespace
} // namespace bw

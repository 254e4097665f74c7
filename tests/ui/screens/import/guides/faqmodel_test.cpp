/*
 * Checks the FAQ model as a screen would use it: a catalogue is set, a query narrows both
 * sections, and the results come back as variant maps. Lookup of a single how-to is independent of
 * the query.
 */
#include "app/ui/screens/import/guides/faqmodel.h"

#include "app/l10n/catalogue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Pulls the ids out of the variant maps so that a result can be compared as a simple list, order
// included.
QStringList idsOf(const QVariantList &howTos)
{
    QStringList ids;
    for (const QVariant &each : howTos) {
        ids.append(each.toMap().value(u"id"_s).toString());
    }
    return ids;
}

TEST(FaqModel, SearchFiltersBothSectionsAndBlanksBrowse)
{
    Catalogue catalogue;
    FaqModel model;
    model.setCatalogue(&catalogue);
    // A query of blanks alone counts as no search, so both sections stay complete with six entries
    // each.
    model.setQuery(u"   "_s);
    EXPECT_FALSE(model.searchActive());
    EXPECT_EQ(model.howTos().size(), 6);
    EXPECT_EQ(model.questions().size(), 6);

    model.setQuery(u"Pantry"_s);
    EXPECT_TRUE(model.searchActive());
    EXPECT_EQ(idsOf(model.howTos()), (QStringList { u"pantry"_s, u"plan-and-shop"_s }));
    ASSERT_EQ(model.questions().size(), 1);
    EXPECT_EQ(model.questions().at(0).toMap().value(u"howToId"_s), u"pantry"_s);

    // The question's how-to is found even while the search hides its card.
    model.setQuery(u"What are headers"_s);
    EXPECT_TRUE(model.howTos().isEmpty());
    EXPECT_EQ(model.howTo(u"add-headers"_s).value(u"stepsLabel"_s), u"6 steps"_s);
    EXPECT_TRUE(model.howTo(u"nothing"_s).isEmpty());
}

TEST(FaqModel, BodyCapFollowsTheWindow)
{
    // The widths sit on either side of each limit: below 600 the cap is 0, from 600 up to but not
    // including 900 it is 1200, and from 900 on it drops to 800.
    const struct
    {
        qreal width;
        int cap;
    } cases[] = { { 599, 0 }, { 600, 1200 }, { 899, 1200 }, { 900, 800 } };
    for (const auto &each : cases) {
        EXPECT_EQ(FaqModel::bodyCap(each.width), each.cap) << each.width;
    }
}

TEST(FaqModel, StepsPointAtTheFaqPictures)
{
    Catalogue catalogue;
    FaqModel model;
    model.setCatalogue(&catalogue);
    const QVariantMap step = model.howTo(u"pantry"_s).value(u"steps"_s).toList().at(0).toMap();
    EXPECT_EQ(step.value(u"assetPath"_s), u"assets/images/faqs/pantry_1.jpg"_s);
    EXPECT_EQ(step.value(u"assetDescription"_s), u"More tab with Kitchen circled"_s);
    // The path and description are filled in even when the picture is reported as not available,
    // so a caller has to look at this flag and not at the path.
    EXPECT_FALSE(step.value(u"assetAvailable"_s).toBool());
}

} // namespace
} // namespace bw

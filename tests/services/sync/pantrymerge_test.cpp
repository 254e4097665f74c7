/*
 * Checks how two versions of a pantry document are merged against the last agreed one, and when
 * two documents count as the same. Both tests are tables: a row holds its documents as JSON text,
 * documentFrom parses them, and the loop passes them to merge or sameDoc. Merged documents are
 * compared as text, so the order of the entries, the lower-case names and the absence of a frozen
 * flag that is not set belong to the expected result. The base separates a removal from an
 * addition.
 */
#include "app/services/pantrysync/pantrymerge.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::pantrysync {
namespace {

// "null" for no document.
Json documentFrom(const char *text)
{
    return parseJson(QByteArrayView(text)).value.value();
}

// An item held by both sides is settled by its added time, and the winner brings its own frozen
// flag: milk at 1000 and frozen here, at 2000 there, ends at 2000 and not frozen. An item held by
// one side only is looked up in the base. Eggs at 1000 both in the base and on the side that has
// them were removed by the other side and go; eggs at 3000 were changed since and stay.
TEST(PantryMerge, AgreesPerItemAndPerBasic)
{
    struct Case
    {
        const char *name;
        // With "null" here nothing can be recognised as removed, so whatever either side holds is
        // kept.
        const char *base;
        // This device's side. It cannot be swapped with the other one, since equal added times
        // keep the item from here, frozen flag included.
        const char *mine;
        const char *theirs;
        // Written in the normal form of a merge: names trimmed and in lower case, whole-number
        // times, frozen only when true, both lists sorted.
        const char *merged;
    };
    // Basics carry no time, so only the base decides on them: from salt and water, with water
    // dropped and sugar added here and oil added there, come oil, salt and sugar. A name that ends
    // as a basic leaves the items even if the item was changed: flour moved from 1000 to 4000 here
    // still yields to the basic added there. A new frozen flag alone is a change too, which is why
    // the peas, still at 1000, outlive their removal.
    const Case cases[] = {
        { "the later added time wins with that side's frozen flag",
            "null",
            R"({"items":[{"name":"milk","added":1000,"frozen":true},{"name":"rice","added":2000}],"basics":[]})",
            R"({"items":[{"name":"milk","added":2000},{"name":"rice","added":1000,"frozen":true}],"basics":[]})",
            R"({"items":[{"name":"milk","added":2000},{"name":"rice","added":2000}],"basics":[]})" },
        { "a tie keeps this device's item whole",
            "null",
            R"({"items":[{"name":"milk","added":1000,"frozen":true},{"name":"rice","added":1000}],"basics":[]})",
            R"({"items":[{"name":"milk","added":1000},{"name":"rice","added":1000,"frozen":true}],"basics":[]})",
            R"({"items":[{"name":"milk","added":1000,"frozen":true},{"name":"rice","added":1000}],"basics":[]})" },
        { "removed here since the base and unchanged there: removed",
            R"({"items":[{"name":"eggs","added":1000}],"basics":[]})",
            R"({"items":[],"basics":[]})",
            R"({"items":[{"name":"eggs","added":1000}],"basics":[]})",
            R"({"items":[],"basics":[]})" },
        { "removed there since the base and unchanged here: removed",
            R"({"items":[{"name":"eggs","added":1000}],"basics":[]})",
            R"({"items":[{"name":"eggs","added":1000}],"basics":[]})",
            R"({"items":[],"basics":[]})",
            R"({"items":[],"basics":[]})" },
        { "removed here while changed there: the change stays",
            R"({"items":[{"name":"eggs","added":1000},{"name":"peas","added":1000}],"basics":[]})",
            R"({"items":[],"basics":[]})",
            R"({"items":[{"name":"eggs","added":3000},{"name":"peas","added":1000,"frozen":true}],"basics":[]})",
            R"({"items":[{"name":"eggs","added":3000},{"name":"peas","added":1000,"frozen":true}],"basics":[]})" },
        { "an item new on one side stays",
            R"({"items":[],"basics":[]})",
            R"({"items":[{"name":"leeks","added":5}],"basics":[]})",
            R"({"items":[{"name":"beans","added":6}],"basics":[]})",
            R"({"items":[{"name":"beans","added":6},{"name":"leeks","added":5}],"basics":[]})" },
        { "a basic added there that is an item here ends as a basic only",
            R"({"items":[{"name":"flour","added":1000}],"basics":[]})",
            R"({"items":[{"name":"flour","added":4000}],"basics":[]})",
            R"({"items":[],"basics":["flour"]})",
            R"({"items":[],"basics":["flour"]})" },
        { "a basic kept on both sides stays, one removed on one side since the base goes, a new one stays",
            R"({"items":[],"basics":["salt","water"]})",
            R"({"items":[],"basics":["salt","sugar"]})",
            R"({"items":[],"basics":["salt","water","oil"]})",
            R"({"items":[],"basics":["oil","salt","sugar"]})" },
        { "names differing in case and surrounding blanks are one item",
            "null",
            R"({"items":[{"name":"Milk ","added":1000}],"basics":[" SALT"]})",
            R"({"items":[{"name":"milk","added":2000}],"basics":["salt"]})",
            R"({"items":[{"name":"milk","added":2000}],"basics":["salt"]})" },
        { "an added time given as text counts as 0",
            "null",
            R"({"items":[{"name":"rice","added":"yesterday"},{"name":"oats","added":"9"}],"basics":[]})",
            R"({"items":[{"name":"rice","added":5}],"basics":[]})",
            R"({"items":[{"name":"oats","added":0},{"name":"rice","added":5}],"basics":[]})" },
        { "an added time given as text is not the base's 0: the item stays",
            R"({"items":[{"name":"rice","added":"soon"}],"basics":[]})",
            R"({"items":[{"name":"rice","added":1}],"basics":[]})",
            R"({"items":[],"basics":[]})",
            R"({"items":[{"name":"rice","added":1}],"basics":[]})" },
        { "a null base unites both sides, items and basics",
            "null",
            R"({"items":[{"name":"eggs","added":1}],"basics":["salt"]})",
            R"({"items":[{"name":"ham","added":2}],"basics":["pepper"]})",
            R"({"items":[{"name":"eggs","added":1},{"name":"ham","added":2}],"basics":["pepper","salt"]})" },
        { "no documents at all merge to an empty pantry", "null", "null", "null", R"({"items":[],"basics":[]})" },
        { "a side that is no object counts as empty",
            "null",
            R"("a text")",
            R"({"items":[{"name":"ham","added":2}],"basics":[]})",
            R"({"items":[{"name":"ham","added":2}],"basics":[]})" },
        { "what is no item is passed over; only true freezes; a later entry replaces an earlier one",
            "null",
            R"({"items":[7,{"name":3},{"name":"  "},{"added":4},{"name":"peas","added":1,"frozen":"true"},{"name":"PEAS","added":2}],"basics":["", 5, "  "]})",
            R"({"items":"none","basics":{"salt":true}})",
            R"({"items":[{"name":"peas","added":2}],"basics":[]})" },
        { "sorted by UTF-16 code units, not by code points or letters",
            "null",
            R"({"items":[{"name":"ｚest","added":1},{"name":"𝄞 clef","added":1},{"name":"Zucchini","added":1},{"name":"äpfel","added":1}],"basics":["ｚ","𝄞"]})",
            "null",
            R"({"items":[{"name":"zucchini","added":1},{"name":"äpfel","added":1},{"name":"𝄞 clef","added":1},{"name":"ｚest","added":1}],"basics":["𝄞","ｚ"]})" },
        { "added times beyond the pantry's range are clamped as it clamps them",
            "null",
            R"({"items":[{"name":"salt cod","added":1.5e300},{"name":"tea","added":12.9}],"basics":[]})",
            "null",
            R"({"items":[{"name":"salt cod","added":8640000000000000},{"name":"tea","added":12}],"basics":[]})" },
    };
    for (const Case &c : cases) {
        // Puts the row's name into a failure message, as all rows share one expectation.
        SCOPED_TRACE(c.name);
        const Json merged = merge(documentFrom(c.base), documentFrom(c.mine), documentFrom(c.theirs));
        // Comparing text also pins the sort order. By UTF-16 code units 𝄞, a surrogate pair
        // beginning with D834, comes before ｚ at FF5A, although its code point is the higher one.
        EXPECT_EQ(toJsonText(merged), QString::fromUtf8(c.merged));
    }
}

// Spelling and order do not make documents differ, but the added time and the frozen flag do. The
// sync relies on this to leave out an upload that would change nothing.
TEST(PantryMerge, SameDocComparesTheNormalForm)
{
    struct Case
    {
        const char *name;
        const char *a;
        const char *b;
        bool same;
    };
    // The row with a name given twice shows that normalising comes before comparing: milk at 1 and
    // MILK at 3 collapse into the later entry, which equals a document holding just milk at 3.
    const Case cases[] = {
        { "order, case and blanks do not count",
            R"({"items":[{"name":"Milk ","added":1},{"name":"eggs","added":2}],"basics":["Salt","pepper"]})",
            R"({"items":[{"name":"eggs","added":2},{"name":"milk","added":1}],"basics":["pepper"," salt"]})",
            true },
        { "no document is an empty one", "null", R"({"items":[],"basics":[]})", true },
        { "another added time", R"({"items":[{"name":"milk","added":1}],"basics":[]})", R"({"items":[{"name":"milk","added":2}],"basics":[]})", false },
        { "another frozen flag",
            R"({"items":[{"name":"milk","added":1}],"basics":[]})",
            R"({"items":[{"name":"milk","added":1,"frozen":true}],"basics":[]})",
            false },
        { "one item more", R"({"items":[{"name":"milk","added":1}],"basics":[]})", R"({"items":[],"basics":[]})", false },
        { "the same count of other items",
            R"({"items":[{"name":"milk","added":1}],"basics":[]})",
            R"({"items":[{"name":"rice","added":1}],"basics":[]})",
            false },
        { "other basics", R"({"items":[],"basics":["salt"]})", R"({"items":[],"basics":["sugar"]})", false },
        { "a name given twice is one item",
            R"({"items":[{"name":"milk","added":1},{"name":"MILK","added":3}],"basics":[]})",
            R"({"items":[{"name":"milk","added":3}],"basics":[]})",
            true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sameDoc(documentFrom(c.a), documentFrom(c.b)), c.same);
        // Asked the other way round as well: a comparison that only looked up the items of its
        // first argument would find nothing amiss when that side is the empty one.
        EXPECT_EQ(sameDoc(documentFrom(c.b), documentFrom(c.a)), c.same);
    }
}

} // namespace
} // namespace bw::pantrysync

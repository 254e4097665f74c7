/*
 * Pins the length of the pantry's word tables at compile time, then has one test walk the tables
 * through a shared helper. Tables of plain words go in as they are, mappings are first reduced to
 * the words they map from, and blocking modifiers are checked separately for each head. The helper
 * starts each call with an empty set, so a word may stand in two tables but not twice in one.
 */
#include "app/services/pantry/pantrywords.h"

#include "app/utils/text/textutils.h"

#include <gtest/gtest.h>

#include <QSet>

#include <span>

namespace bw::pantry::words {
namespace {

// The length of every table, so that a word lost or added in an edit stops the build.
static_assert(std::size(stopWords) == 462);
static_assert(std::size(foreignWords) == 48);
static_assert(std::size(cjkFoods) == 30);
static_assert(std::size(irregularSingulars) == 15);
static_assert(std::size(invariantWords) == 21);
static_assert(std::size(joinedCompounds) == 7);
static_assert(std::size(blockingModifiers) == 15);
static_assert(std::size(derivedProducts) == 17);
static_assert(std::size(partWords) == 36);
static_assert(std::size(pantryPartWords) == 11);
static_assert(std::size(cheeseBases) == 5);

// The returned span points into storage, so it holds only until that list is next changed. The
// test uses up each span before it passes the same list in again.
std::span<const QStringView> fromsOf(std::span<const WordMapping> mappings, QList<QStringView> &storage)
{
    storage.clear();
    for (const WordMapping &mapping : mappings) {
        storage.append(mapping.from);
    }
    return storage;
}

// Every entry of a table is there once and as the folded lower-case text that it is compared with.
void expectDistinctAndFolded(std::span<const QStringView> table)
{
    QSet<QStringView> seen;
    for (QStringView entry : table) {
        EXPECT_FALSE(entry.isEmpty());
        EXPECT_FALSE(seen.contains(entry)) << entry.toString().toStdString() << " twice";
        EXPECT_EQ(foldAccents(entry.toString()), entry) << entry.toString().toStdString();
        seen.insert(entry);
    }
}

TEST(PantryWordsTest, TablesHoldEachWordOnceAndFolded)
{
    QList<QStringView> storage;
    expectDistinctAndFolded(stopWords);
    expectDistinctAndFolded(invariantWords);
    expectDistinctAndFolded(derivedProducts);
    expectDistinctAndFolded(partWords);
    expectDistinctAndFolded(pantryPartWords);
    expectDistinctAndFolded(cheeseBases);
    expectDistinctAndFolded(fromsOf(foreignWords, storage));
    expectDistinctAndFolded(fromsOf(cjkFoods, storage));
    expectDistinctAndFolded(fromsOf(irregularSingulars, storage));
    expectDistinctAndFolded(fromsOf(joinedCompounds, storage));
    QList<QStringView> heads;
    for (const BlockingModifiers &entry : blockingModifiers) {
        heads.append(entry.head);
        // Splitting keeps empty parts, so a doubled, leading or trailing space in the modifiers
        // comes out as an empty entry and fails the check.
        const QList<QStringView> modifiers = entry.modifiers.split(u' ');
        expectDistinctAndFolded(modifiers);
    }
    expectDistinctAndFolded(heads);
    // A pantry part is a part word.
    for (QStringView part : pantryPartWords) {
        EXPECT_NE(std::find(std::begin(partWords), std::end(partWords), part), std::end(partWords)) << part.toString().toStdString();
    }
}

} // namespace
} // namespace bw::pantry::words

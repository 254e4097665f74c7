#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace bw {

namespace keyedlist {

// How often a key occurs in one list, and where the occurrences of a key stand in the new list.
struct KeySlot
{
    int count = 0;
    int first = -1;
    int last = -1;
};

// The slots of one list's keys: hashed, or, for keys that are places 0..n-1 in one list, an array.
template<typename Key>
class KeySlots
{
public:
    explicit KeySlots(qsizetype places)
    {
        if constexpr (std::is_integral_v<Key>) {
            m_array.resize(std::size_t(std::max<qsizetype>(places, 0)));
            m_dense = places > 0;
        }
    }

    KeySlot &at(const Key &key)
    {
        if constexpr (std::is_integral_v<Key>) {
            if (m_dense) {
                return m_array[std::size_t(key)];
            }
        }
        return m_hashed[key];
    }

    [[nodiscard]] int count(const Key &key) const
    {
        if constexpr (std::is_integral_v<Key>) {
            if (m_dense) {
                return m_array[std::size_t(key)].count;
            }
        }
        const auto found = m_hashed.constFind(key);
        return found == m_hashed.cend() ? 0 : found->count;
    }

private:
    QHash<Key, KeySlot> m_hashed;
    std::vector<KeySlot> m_array;
    bool m_dense = false;
};

// The longest increasing run of distinct ranks, not necessarily adjacent: the rows that keep their places
// while the others move around them. Answers a mark per rank in order.
std::vector<bool> longestIncreasing(const std::vector<int> &ranks);

} // namespace keyedlist

// A list model over rows that a view model rebuilds whole: publish() turns the new list into row removals,
// moves, insertions and changes by key, so a view keeps its delegates and its scroll position when one row
// changes, a filter narrows or widens the list, or a row that comes back after an undo animates in place.
// A key may occur more than once: its occurrences are matched in order, the first shown with the first
// new one, and so on, so rows that all share one key are matched by position. Removals go out as runs
// from the end, then the fewest moves (every row outside the longest run that kept its order), then runs
// of insertions and a change for each row that stayed but differs. Past maxRuns runs of removed rows,
// runs of inserted rows or moved rows, the new list goes out as one reset instead: told step by step, the
// views and the row list would shift the remaining rows once per step. The rows live in the subclass,
// which hands them to publish() and answers rowCount() and data() from them.
class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    static constexpr int maxRuns = 256;

protected:
    template<typename Row>
    [[nodiscard]] static const Row *rowAt(const QList<Row> &rows, const QModelIndex &index)
    {
        return index.isValid() && index.row() < rows.size() ? &rows.at(index.row()) : nullptr;
    }

    // Makes current into target and answers whether anything changed. keyOf gives a row's key; equal tells
    // a row that stays whether it changed (every row that stays takes the target's copy all the same). With
    // places above 0, keys are integers below it, such as places in one list that both lists point into,
    // counted in an array instead of hashed.
    template<typename Row, typename KeyOf, typename Equal = std::equal_to<>>
    bool publish(QList<Row> &current, const QList<Row> &target, KeyOf keyOf, Equal equal = {}, qsizetype places = 0)
    {
        using Key = std::decay_t<std::invoke_result_t<KeyOf &, const Row &>>;
        using keyedlist::KeySlot;
        using keyedlist::KeySlots;
        const qsizetype targetSize = target.size();
        if (current.isEmpty() && target.isEmpty()) {
            return false;
        }

        // Every row is known by its key and which occurrence of that key it is.
        std::vector<Key> targetKeys;
        std::vector<int> targetOccurrence(static_cast<std::size_t>(targetSize));
        std::vector<int> nextSameKey(static_cast<std::size_t>(targetSize), -1);
        targetKeys.reserve(std::size_t(targetSize));
        KeySlots<Key> wanted(places);
        for (qsizetype index = 0; index < targetSize; ++index) {
            targetKeys.push_back(keyOf(target.at(index)));
            KeySlot &slot = wanted.at(targetKeys.back());
            targetOccurrence[std::size_t(index)] = slot.count++;
            if (slot.last >= 0) {
                nextSameKey[std::size_t(slot.last)] = int(index);
            } else {
                slot.first = int(index);
            }
            slot.last = int(index);
        }
        std::vector<Key> keys;
        std::vector<int> occurrences;
        keys.reserve(std::size_t(current.size()));
        occurrences.reserve(std::size_t(current.size()));
        KeySlots<Key> shown(places);
        for (const Row &row : std::as_const(current)) {
            keys.push_back(keyOf(row));
            occurrences.push_back(shown.at(keys.back()).count++);
        }
        std::vector<bool> stays(keys.size());
        for (std::size_t index = 0; index < keys.size(); ++index) {
            stays[index] = occurrences[index] < wanted.count(keys[index]);
        }
        std::vector<bool> added(static_cast<std::size_t>(targetSize));
        for (std::size_t index = 0; index < added.size(); ++index) {
            added[index] = targetOccurrence[index] >= shown.count(targetKeys[index]);
        }

        const auto runsOf = [](const std::vector<bool> &marks, bool mark) {
            int runs = 0;
            bool inRun = false;
            for (const bool each : marks) {
                runs += each == mark && !inRun ? 1 : 0;
                inRun = each == mark;
            }
            return runs;
        };
        bool reset = runsOf(stays, false) > maxRuns || runsOf(added, true) > maxRuns;

        // The rows that stay, in their order, by their places among the new list's rows that were shown.
        std::vector<int> ranks;
        std::vector<bool> keeps;
        int moves = 0;
        if (!reset) {
            bool sameOrder = true;
            std::size_t next = 0;
            for (std::size_t index = 0; index < keys.size() && sameOrder; ++index) {
                if (!stays[index]) {
                    continue;
                }
                while (added[next]) {
                    ++next;
                }
                sameOrder = keys[index] == targetKeys[next] && occurrences[index] == targetOccurrence[next];
                ++next;
            }
            if (!sameOrder) {
                std::vector<int> shownPlace(static_cast<std::size_t>(targetSize));
                int place = 0;
                for (std::size_t index = 0; index < added.size(); ++index) {
                    shownPlace[index] = place;
                    place += added[index] ? 0 : 1;
                }
                // The occurrences of a key come in order, so each takes the next place of that key.
                KeySlots<Key> cursors(places);
                for (std::size_t index = 0; index < keys.size(); ++index) {
                    if (!stays[index]) {
                        continue;
                    }
                    KeySlot &cursor = cursors.at(keys[index]);
                    const int at = cursor.count++ == 0 ? wanted.at(keys[index]).first : nextSameKey[std::size_t(cursor.last)];
                    cursor.last = at;
                    ranks.push_back(shownPlace[std::size_t(at)]);
                }
                keeps = keyedlist::longestIncreasing(ranks);
                moves = int(std::count(keeps.cbegin(), keeps.cend(), false));
                reset = moves > maxRuns;
            }
        }
        if (reset) {
            beginResetModel();
            current = target;
            endResetModel();
            return true;
        }

        bool changed = false;
        // Runs of rows that leave, from the end, so that the rows before keep their places.
        for (int end = int(keys.size()); end > 0;) {
            if (stays[std::size_t(end - 1)]) {
                --end;
                continue;
            }
            int first = end - 1;
            while (first > 0 && !stays[std::size_t(first - 1)]) {
                --first;
            }
            beginRemoveRows({}, first, end - 1);
            current.remove(first, end - first);
            endRemoveRows();
            changed = true;
            end = first;
        }

        // Each row outside the longest run in order goes, lowest place first, right after the row that
        // comes before it in the new list, which is then in its place already.
        if (moves > 0) {
            std::vector<int> moving;
            for (std::size_t index = 0; index < ranks.size(); ++index) {
                if (!keeps[index]) {
                    moving.push_back(ranks[index]);
                }
            }
            std::sort(moving.begin(), moving.end());
            const auto placeOf = [&ranks](int rank) { return int(std::find(ranks.cbegin(), ranks.cend(), rank) - ranks.cbegin()); };
            for (const int rank : moving) {
                const int from = placeOf(rank);
                const int destination = rank == 0 ? 0 : placeOf(rank - 1) + 1;
                if (destination == from || destination == from + 1) {
                    continue;
                }
                const int to = destination > from ? destination - 1 : destination;
                beginMoveRows({}, from, from, {}, destination);
                current.move(from, to);
                if (from < to) {
                    std::rotate(ranks.begin() + from, ranks.begin() + from + 1, ranks.begin() + to + 1);
                } else {
                    std::rotate(ranks.begin() + to, ranks.begin() + from, ranks.begin() + from + 1);
                }
                endMoveRows();
                changed = true;
            }
        }

        // The rows that stay are in the new order: runs of new rows go in between, and a row that stays
        // takes its new value.
        for (qsizetype index = 0; index < targetSize;) {
            if (!added[std::size_t(index)]) {
                if (!equal(std::as_const(current).at(index), target.at(index))) {
                    current[index] = target.at(index);
                    Q_EMIT dataChanged(this->index(int(index)), this->index(int(index)));
                    changed = true;
                } else {
                    current[index] = target.at(index);
                }
                ++index;
                continue;
            }
            qsizetype end = index + 1;
            while (end < targetSize && added[std::size_t(end)]) {
                ++end;
            }
            beginInsertRows({}, int(index), int(end - 1));
            current.insert(index, end - index, target.at(index));
            for (qsizetype each = index + 1; each < end; ++each) {
                current[each] = target.at(each);
            }
            endInsertRows();
            changed = true;
            index = end;
        }
        return changed;
    }
};

} // namespace bw

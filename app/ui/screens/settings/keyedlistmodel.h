#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

namespace bw {

// A list model over typed rows that a view model rebuilds whole: publish() turns the new list into
// removals, moves, insertions and changes of the rows by key, never a reset, so a view keeps its
// delegates and its scroll position when one row changes or a filter narrows or widens the list.
// keyOf must give every row of one list a key of its own. The rows live in the subclass, which hands
// them to publish() and answers rowCount() and data() from them.
class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

protected:
    template<typename Row>
    [[nodiscard]] static const Row *rowAt(const QList<Row> &rows, const QModelIndex &index)
    {
        return index.isValid() && index.row() < rows.size() ? &rows.at(index.row()) : nullptr;
    }

    // Answers whether anything changed.
    template<typename Row, typename KeyOf>
    bool publish(QList<Row> &current, const QList<Row> &target, KeyOf keyOf)
    {
        QHash<QString, int> wanted;
        wanted.reserve(target.size());
        for (qsizetype index = 0; index < target.size(); ++index) {
            wanted.insert(keyOf(target.at(index)), int(index));
        }
        bool changed = false;
        // Runs of rows that leave go in one step each: a filter that narrows removes hundreds.
        for (int end = int(current.size()); end > 0;) {
            if (wanted.contains(keyOf(current.at(end - 1)))) {
                --end;
                continue;
            }
            int first = end - 1;
            while (first > 0 && !wanted.contains(keyOf(current.at(first - 1)))) {
                --first;
            }
            beginRemoveRows({}, first, end - 1);
            current.remove(first, end - first);
            endRemoveRows();
            changed = true;
            end = first;
        }
        QHash<QString, int> present;
        present.reserve(current.size());
        for (const Row &row : current) {
            present.insert(keyOf(row), 0);
        }
        for (int index = 0; index < target.size(); ++index) {
            const QString key = keyOf(target.at(index));
            if (index >= current.size() || keyOf(current.at(index)) != key) {
                if (!present.contains(key)) {
                    int end = index + 1;
                    while (end < target.size() && !present.contains(keyOf(target.at(end)))) {
                        ++end;
                    }
                    beginInsertRows({}, index, end - 1);
                    for (int each = index; each < end; ++each) {
                        current.insert(each, target.at(each));
                    }
                    endInsertRows();
                    changed = true;
                    index = end - 1;
                    continue;
                }
                int found = index + 1;
                while (keyOf(current.at(found)) != key) {
                    ++found;
                }
                beginMoveRows({}, found, found, {}, index);
                current.move(found, index);
                endMoveRows();
                changed = true;
            }
            if (!(current.at(index) == target.at(index))) {
                current[index] = target.at(index);
                const QModelIndex at = this->index(index);
                Q_EMIT dataChanged(at, at);
                changed = true;
            }
        }
        return changed;
    }
};

} // namespace bw

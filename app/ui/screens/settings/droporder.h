#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

// The drop rule of the settings lists whose rows move by a drag handle and whose order is stored as one
// number per row: the store sections and the tags.
namespace bw::droporder {

// The drop index of the row dragged from from, given the vertical middles of the rows as they stand
// and the dragged row's middle now: counted before the row is taken out.
[[nodiscard]] int dropIndex(const QVariantList &rowMiddles, int from, double draggedMiddle);

// Where the row dragged from from lands in a list of size rows when it is dropped at dropIndex, counted
// before the row is taken out (so a row dropped below its place lands one earlier); none for an index
// out of range.
[[nodiscard]] std::optional<int> landing(qsizetype size, int from, int dropIndex);

// The rows of the new order (by id) whose stored number differs from their position counted from 0,
// each with that position; rows no longer stored are left out. Compared with what is stored when the
// write runs, not with what the list showed, which an earlier drop still being written makes stale.
[[nodiscard]] QList<std::pair<QString, qint64>> renumbering(const QStringList &order, const QHash<QString, qint64> &stored);

} // namespace bw::droporder

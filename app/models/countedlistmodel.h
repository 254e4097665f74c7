#pragma once

#include "app/models/keyedlistmodel.h"

#include <QList>

#include <utility>

namespace bw {

// A keyed list model that QML reads the number of rows of as count. countChanged follows a new list
// whose length differs from the one before; a new list of as many rows tells its changes by the row
// signals alone. The subclass holds its rows and answers rowCount() from them.
// The base is named with its namespace for the QML type registration, which does not look it up. It is
// no template: the QML tools do not follow a template base, and QML reads count on every subclass.
class CountedListModel : public bw::KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    using KeyedListModel::KeyedListModel;

    [[nodiscard]] int count() const
    {
        return rowCount();
    }

Q_SIGNALS:
    void countChanged();

protected:
    // publish() with the same arguments, then countChanged if the number of rows changed; answers
    // whether anything changed.
    template<typename Row, typename... KeyAndMore>
    bool publishCounted(QList<Row> &current, const QList<Row> &target, KeyAndMore &&...keyAndMore)
    {
        const qsizetype before = current.size();
        const bool changed = publish(current, target, std::forward<KeyAndMore>(keyAndMore)...);
        if (current.size() != before) {
            Q_EMIT countChanged();
        }
        return changed;
    }
};

} // namespace bw

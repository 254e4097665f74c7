#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

namespace bw {

// A multi-selection of ids in the order they were added, such as the planner's meal-plan ids and the
// shopping list's item ids: one set for the whole application (the composition root makes each), which
// outlives a visit to its screen, written only through add, toggle and clear.
class IdSelection : public QObject
{
    Q_OBJECT
    // The selected ids, first added first.
    Q_PROPERTY(QStringList ids READ ids NOTIFY changed FINAL)
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] const QStringList &ids() const
    {
        return m_ids;
    }
    [[nodiscard]] int count() const
    {
        return int(m_ids.size());
    }
    [[nodiscard]] bool isEmpty() const
    {
        return m_ids.isEmpty();
    }
    Q_INVOKABLE [[nodiscard]] bool contains(const QString &id) const
    {
        return m_ids.contains(id);
    }

    // Appends the id unless it is selected already.
    Q_INVOKABLE void add(const QString &id);
    // Takes the id out when it is selected, else appends it.
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void clear();
    // Takes out every id the set does not hold, keeping the order of the rest: a list that lost rows
    // prunes its selection so.
    void keepOnly(const QSet<QString> &ids);

Q_SIGNALS:
    void changed();

private:
    QStringList m_ids;
};

} // namespace bw

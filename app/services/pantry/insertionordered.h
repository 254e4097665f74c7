#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace bw::pantry {

// A map of names that keeps the order in which its names first came: a name set again keeps its place,
// a new name goes last. The entries are a list in that order, with an index from name to position.
template<typename Value>
class InsertionOrderedMap
{
public:
    struct Entry
    {
        QString key;
        Value value;
    };

    [[nodiscard]] const QList<Entry> &entries() const
    {
        return m_entries;
    }
    [[nodiscard]] qsizetype size() const
    {
        return m_entries.size();
    }
    [[nodiscard]] bool isEmpty() const
    {
        return m_entries.isEmpty();
    }
    [[nodiscard]] bool contains(const QString &key) const
    {
        return m_index.contains(key);
    }
    [[nodiscard]] const Value *find(const QString &key) const
    {
        const auto found = m_index.constFind(key);
        return found == m_index.cend() ? nullptr : &m_entries.at(*found).value;
    }
    [[nodiscard]] Value *find(const QString &key)
    {
        const auto found = m_index.constFind(key);
        return found == m_index.cend() ? nullptr : &m_entries[*found].value;
    }

    // Sets the name's value in its place, or adds it last. True when the name is new.
    bool insert(const QString &key, Value value)
    {
        if (Value *held = find(key)) {
            *held = std::move(value);
            return false;
        }
        m_index.insert(key, m_entries.size());
        m_entries.append({ key, std::move(value) });
        return true;
    }

    bool remove(const QString &key)
    {
        return removeIf([&key](const Entry &entry) { return entry.key == key; }) > 0;
    }

    // Removes every entry the predicate holds for, in one pass; gives how many went.
    template<typename Predicate>
    qsizetype removeIf(Predicate &&removes)
    {
        const qsizetype removed = m_entries.removeIf(std::forward<Predicate>(removes));
        if (removed > 0) {
            m_index.clear();
            for (qsizetype position = 0; position < m_entries.size(); ++position) {
                m_index.insert(m_entries.at(position).key, position);
            }
        }
        return removed;
    }

    void clear()
    {
        m_entries.clear();
        m_index.clear();
    }

private:
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index;
};

struct NoValue
{
};

// A set of names in the order they first came.
class InsertionOrderedSet
{
public:
    [[nodiscard]] qsizetype size() const
    {
        return m_names.size();
    }
    [[nodiscard]] bool isEmpty() const
    {
        return m_names.isEmpty();
    }
    [[nodiscard]] bool contains(const QString &name) const
    {
        return m_names.contains(name);
    }
    // True when the name is new.
    bool insert(const QString &name)
    {
        return m_names.insert(name, {});
    }
    bool remove(const QString &name)
    {
        return m_names.remove(name);
    }
    template<typename Predicate>
    qsizetype removeIf(Predicate &&removes)
    {
        return m_names.removeIf([&removes](const InsertionOrderedMap<NoValue>::Entry &entry) { return removes(entry.key); });
    }
    void clear()
    {
        m_names.clear();
    }
    // The names in the order they came.
    [[nodiscard]] QStringList names() const
    {
        QStringList names;
        names.reserve(m_names.size());
        for (const auto &entry : m_names.entries()) {
            names.append(entry.key);
        }
        return names;
    }

private:
    InsertionOrderedMap<NoValue> m_names;
};

} // namespace bw::pantry

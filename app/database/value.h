#pragma once

#include <cassert>
#include <optional>
#include <utility>

namespace bw {

// One field of an insert/update record: absent (left out of the statement, so an insert takes the
// column default and an update keeps the stored value), or present with a value that may be null.
//
//     companion.name = u"Soups"_s;         // present
//     companion.description = std::nullopt; // present null: clears the column
//     companion.imagePath = {};              // absent
template<typename T>
class Value
{
public:
    Value() = default;
    Value(T value) : m_present(true), m_value(std::move(value))
    {
    }
    // Present, holding the value or null.
    Value(std::optional<T> value) : m_present(true), m_value(std::move(value))
    {
    }
    Value(std::nullopt_t) : m_present(true)
    {
    }

    [[nodiscard]] bool isPresent() const
    {
        return m_present;
    }
    // Present and null.
    [[nodiscard]] bool isNull() const
    {
        return m_present && !m_value.has_value();
    }
    // The present value (null or not); only meaningful when isPresent().
    [[nodiscard]] const std::optional<T> &get() const
    {
        assert(m_present);
        return m_value;
    }

    friend bool operator==(const Value &, const Value &) = default;

private:
    bool m_present = false;
    std::optional<T> m_value;
};

} // namespace bw

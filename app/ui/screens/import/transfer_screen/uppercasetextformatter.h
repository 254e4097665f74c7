#pragma once

#include <QString>

namespace bw {

// A text being edited and where its cursor stands (a position between characters).
struct TextEditValue
{
    QString text;
    int cursor = 0;

    friend bool operator==(const TextEditValue &, const TextEditValue &) = default;
};

// The transfer code field's filter: of each edit only the letters A to Z and a to z and the digits 0 to 9
// stay, the letters in upper case, at most maxLength of them. The cursor stays where it was among the
// characters kept. An edit that would pass the limit of a field already full is refused (the old value
// stays); one that only starts there, a paste, is cut at the limit.
class UpperCaseTextFormatter
{
public:
    explicit UpperCaseTextFormatter(int maxLength = 6) : m_maxLength(maxLength)
    {
    }

    [[nodiscard]] TextEditValue format(const TextEditValue &oldValue, const TextEditValue &newValue) const;

private:
    int m_maxLength;
};

} // namespace bw

/*
 * Builds a fresh value from the characters that pass the filter and recounts the cursor as it
 * goes. The length limit is checked last, against the filtered text, so dropped characters use up
 * no room.
 */
#include "app/ui/screens/import/transfer_screen/uppercasetextformatter.h"

#include <algorithm>

namespace bw {

namespace {

bool accepted(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

} // namespace

TextEditValue UpperCaseTextFormatter::format(const TextEditValue &oldValue, const TextEditValue &newValue) const
{
    TextEditValue kept;
    const int cursor = std::clamp(newValue.cursor, 0, int(newValue.text.size()));
    for (int i = 0; i < newValue.text.size(); ++i) {
        const QChar c = newValue.text.at(i);
        if (!accepted(c)) {
            continue;
        }
        kept.text.append(c.toUpper());
        // Text "a-b" with the cursor at 2 becomes "AB" with the cursor at 1.
        if (i < cursor) {
            ++kept.cursor;
        }
    }
    if (kept.text.size() > m_maxLength) {
        if (oldValue.text.size() >= m_maxLength) {
            return oldValue;
        }
        kept.text.truncate(m_maxLength);
        kept.cursor = std::min(kept.cursor, m_maxLength);
    }
    return kept;
}

} // namespace bw

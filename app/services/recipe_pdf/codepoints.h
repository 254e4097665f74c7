#pragma once

#include <QChar>
#include <QStringView>

namespace bw::pdf {

// Walks a text code point by code point: a surrogate pair is one code point, a lone surrogate stands for
// itself (its own value), so nothing of the text is lost or changed on the way.
class CodePointWalk
{
public:
    explicit CodePointWalk(QStringView text) : m_text(text)
    {
    }

    [[nodiscard]] bool hasNext() const
    {
        return m_end < m_text.size();
    }

    char32_t next()
    {
        m_start = m_end;
        const QChar first = m_text[m_start];
        if (first.isHighSurrogate() && m_start + 1 < m_text.size() && m_text[m_start + 1].isLowSurrogate()) {
            m_end = m_start + 2;
            return QChar::surrogateToUcs4(first, m_text[m_start + 1]);
        }
        m_end = m_start + 1;
        return first.unicode();
    }

    // The UTF-16 units of the code point next() answered last.
    [[nodiscard]] QStringView units() const
    {
        return m_text.sliced(m_start, m_end - m_start);
    }

private:
    QStringView m_text;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
};

} // namespace bw::pdf

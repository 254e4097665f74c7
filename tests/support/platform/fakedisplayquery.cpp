/*
 * Answers with the stored layout unless an error text is set; setLayout clears that error, so the
 * last call of the two decides.
 */
#include "tests/support/platform/fakedisplayquery.h"

namespace bw {

void FakeDisplayQuery::setLayout(const DisplayLayout &layout)
{
    m_layout = layout;
    m_error.clear();
}

void FakeDisplayQuery::fail(const QString &error)
{
    m_error = error;
}

std::optional<DisplayLayout> FakeDisplayQuery::displays(QString *error) const
{
    if (!m_error.isEmpty()) {
        if (error) {
            *error = m_error;
        }
        return std::nullopt;
    }
    return m_layout;
}

} // namespace bw

/*
 * Holds the id of the selected cookbook and signals a change only when the id differs.
 */
#include "app/providers/selectedcookbook.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Both the constructor and setId() pass through here, so m_id never holds an empty text and
// idOrStarter() needs to test only for none.
std::optional<QString> normalized(std::optional<QString> id)
{
    if (id && id->isEmpty()) {
        return std::nullopt;
    }
    return id;
}

} // namespace

SelectedCookbook::SelectedCookbook(std::optional<QString> id, QObject *parent) : QObject(parent), m_id(normalized(std::move(id)))
{
}

const std::optional<QString> &SelectedCookbook::id() const
{
    return m_id;
}

QString SelectedCookbook::idOrStarter() const
{
    return m_id.value_or(u"starter"_s);
}

void SelectedCookbook::setId(std::optional<QString> id)
{
    id = normalized(std::move(id));
    if (id != m_id) {
        m_id = std::move(id);
        Q_EMIT changed();
    }
}

} // namespace bw

#include "moc_selectedcookbook.cpp"

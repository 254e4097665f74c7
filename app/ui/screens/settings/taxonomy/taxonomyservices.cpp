/*
 * Hands the taxonomy models their shared dependencies and settles which cookbook they work on.
 */
#include "app/ui/screens/settings/taxonomy/taxonomyservices.h"

using namespace Qt::StringLiterals;

namespace bw {

TaxonomyServices::TaxonomyServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(std::move(dependencies))
{
}

TaxonomyServices::~TaxonomyServices() = default;

QString TaxonomyServices::cookbookId() const
{
    // The function may be unset, and calling an empty std::function would throw.
    const QString selected = m_dependencies.selectedCookbookId ? m_dependencies.selectedCookbookId() : QString();
    return selected.isEmpty() ? u"starter"_s : selected;
}

} // namespace bw

#include "app/ui/screens/recipe/collections/librarylists.h"

namespace bw {

LibraryLists::LibraryLists(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(std::move(dependencies))
{
}

DatabaseProviders &LibraryLists::databases() const
{
    return m_dependencies.databases;
}

CookbookRecipeProviders &LibraryLists::cookbookRecipes() const
{
    return m_dependencies.cookbookRecipes;
}

CookbookSelection *LibraryLists::selection() const
{
    return m_dependencies.selection;
}

QVariantMap LibraryLists::cookbookNames()
{
    if (!m_cookbooks) {
        // The first read answers the names it finds without telling of a change: a change signal sent
        // from inside a property's read is a binding loop to the binding that reads it.
        m_readingFirst = true;
        m_cookbooks = &m_dependencies.cookbooks();
        connect(m_cookbooks, &ObservableStateBase::changed, this, &LibraryLists::readNames);
        readNames();
        m_readingFirst = false;
    }
    return m_names;
}

void LibraryLists::readNames()
{
    // A failed read keeps the names last read, as the state keeps its value.
    if (!m_cookbooks->value()) {
        return;
    }
    QVariantMap names;
    for (const Cookbook &cookbook : *m_cookbooks->value()) {
        names.insert(cookbook.id(), cookbook.name());
    }
    if (names != m_names) {
        m_names = std::move(names);
        if (!m_readingFirst) {
            Q_EMIT cookbookNamesChanged();
        }
    }
}

} // namespace bw

#include "moc_librarylists.cpp"

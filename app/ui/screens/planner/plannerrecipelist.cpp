#include "app/ui/screens/planner/plannerrecipelist.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/utils/text/textutils.h"

using namespace Qt::StringLiterals;

namespace bw {

PlannerRecipeList::PlannerRecipeList(QObject *parent) : QObject(parent)
{
}

PlannerRecipeList::~PlannerRecipeList() = default;

PlannerServices *PlannerRecipeList::services() const
{
    return m_services;
}

const AppLocalizations &PlannerRecipeList::l10n() const
{
    return m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
}

void PlannerRecipeList::setServices(PlannerServices *services)
{
    if (services == m_services) {
        return;
    }
    disconnect(m_followed);
    if (m_services) {
        disconnect(&m_services->dependencies().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    if (services) {
        m_followed = connect(&services->dependencies().databases.allRecipes(), &ObservableStateBase::changed, this, &PlannerRecipeList::rebuild);
        connect(&services->dependencies().catalogue, &Catalogue::languageChanged, this, &PlannerRecipeList::rebuild);
    }
    Q_EMIT servicesChanged();
    rebuild();
}

QString PlannerRecipeList::search() const
{
    return m_search;
}

void PlannerRecipeList::setSearch(const QString &search)
{
    if (search == m_search) {
        return;
    }
    m_search = search;
    rebuild();
}

QVariantList PlannerRecipeList::rows() const
{
    return m_rows;
}

bool PlannerRecipeList::empty() const
{
    return m_rows.isEmpty();
}

QString PlannerRecipeList::emptyText() const
{
    return m_search.isEmpty() ? l10n().noRecipesYet() : l10n().recipeSearchNoResults();
}

std::optional<Recipe> PlannerRecipeList::recipe(const QString &recipeId) const
{
    for (const Recipe &each : m_shown) {
        if (each.id() == recipeId) {
            return each;
        }
    }
    return std::nullopt;
}

bool PlannerRecipeList::loaded() const
{
    return m_services && m_services->dependencies().databases.allRecipes().value().has_value();
}

void PlannerRecipeList::rebuild()
{
    m_shown.clear();
    m_rows.clear();
    if (m_services) {
        const std::optional<QList<Recipe>> &all = m_services->dependencies().databases.allRecipes().value();
        const QString needle = m_search.toLower();
        for (const Recipe &recipe : all ? *all : QList<Recipe>()) {
            if (!needle.isEmpty() && !recipe.title().toLower().contains(needle)) {
                continue;
            }
            m_shown.append(recipe);
            m_rows.append(QVariantMap {
                { u"id"_s, recipe.id() },
                { u"title"_s, normalizeTitle(recipe.title()).title },
                { u"fullTitle"_s, recipe.title() },
                { u"meta"_s, recipeTimesLine(l10n(), recipe) },
                { u"imagePath"_s, recipe.imagePath().value_or(QString()) },
                { u"courseId"_s, recipe.courseId().value_or(QString()) },
                { u"categoryId"_s, recipe.categoryId().value_or(QString()) },
            });
        }
    }
    Q_EMIT rowsChanged();
}

QString recipeTimesLine(const AppLocalizations &localizations, const Recipe &recipe)
{
    QStringList parts;
    // A time of 0 is no time worth telling.
    if (const std::optional<qint64> prep = recipe.prepTimeMinutes(); prep && *prep > 0) {
        parts.append(QString::number(*prep) % localizations.minutesPrepSuffix());
    }
    if (const std::optional<qint64> cook = recipe.cookTimeMinutes(); cook && *cook > 0) {
        parts.append(QString::number(*cook) % localizations.minutesCookSuffix());
    }
    return parts.join(u" \u2022 "_s);
}

} // namespace bw

#include "moc_plannerrecipelist.cpp"

/*
 * Presents one community recipe to its page as plain values. Setting the recipe parses it once
 * into a stored copy, and the getters derive their texts and rows from that copy on each call.
 * Wording comes from the services' language catalogue, so a language change, new services or a new
 * recipe all signal that texts must be read again. The window's width is the only other input and
 * affects the layout alone.
 */
#include "app/ui/screens/community/recipe/communityrecipepage.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/router/router.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/community/recipe/communityrecipecontent.h"

using namespace Qt::StringLiterals;

namespace bw {

CommunityRecipePage::CommunityRecipePage(QObject *parent) : QObject(parent)
{
}

CommunityRecipePage::~CommunityRecipePage() = default;

void CommunityRecipePage::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    // Drops the link to the previous catalogue first; otherwise its language changes would still
    // refresh this page.
    QObject::disconnect(m_language);
    m_services = services;
    if (m_services) {
        // Forwards the signal directly: the getters fetch their texts on each call, so asking the
        // page to read them again is enough.
        m_language = connect(&m_services->options().catalogue, &Catalogue::languageChanged, this, &CommunityRecipePage::textsChanged);
    }
    Q_EMIT servicesChanged();
    Q_EMIT textsChanged();
}

void CommunityRecipePage::setRecipe(const QVariant &recipe)
{
    m_given = recipe;
    const std::optional<community::CommunityRecipe> read = CommunityScreens::recipeFrom(recipe);
    // Remembers whether parsing worked, since afterwards an unreadable recipe is just an empty
    // one.
    m_valid = read.has_value();
    m_recipe = read.value_or(community::CommunityRecipe {});
    Q_EMIT recipeChanged();
    // Counts and rows mix recipe data with translated words, and the column choice depends on
    // whether both lists have lines, so a new recipe affects all three signals.
    Q_EMIT textsChanged();
    Q_EMIT layoutChanged();
}

const AppLocalizations &CommunityRecipePage::texts() const
{
    // Before services are set, or once they are cleared, the unconnected catalogue supplies the
    // words, so callers need no null check.
    return m_services ? m_services->options().catalogue.texts() : Catalogue::unconnected();
}

QString CommunityRecipePage::description() const
{
    return m_recipe.description.value_or(QString());
}

bool CommunityRecipePage::hasId() const
{
    // A missing id and an empty one are treated alike, matching recipeId(), which returns an empty
    // text for both.
    return m_recipe.id && !m_recipe.id->isEmpty();
}

QString CommunityRecipePage::recipeId() const
{
    return m_recipe.id.value_or(QString());
}

QString CommunityRecipePage::imagePath() const
{
    return m_recipe.imagePath.value_or(QString());
}

int CommunityRecipePage::rating() const
{
    // A missing or negative rating becomes 0, which ratingText() takes as unrated.
    return std::max(0, m_recipe.rating.value_or(0));
}

QString CommunityRecipePage::ratingText() const
{
    // A rating of 4 reads "4/5"; 0 gives an empty text instead of "0/5".
    return rating() > 0 ? QString::number(rating()) + u"/5"_s : QString();
}

QString CommunityRecipePage::notes() const
{
    return m_recipe.notes.value_or(QString());
}

QString CommunityRecipePage::sourceUrl() const
{
    return m_recipe.sourceUrl.value_or(QString());
}

QVariantList CommunityRecipePage::stats() const
{
    return communityrecipe::statRows(communityrecipe::statItems(m_recipe, texts()));
}

QVariantList CommunityRecipePage::ingredients() const
{
    return communityrecipe::ingredientRows(m_recipe);
}

QVariantList CommunityRecipePage::steps() const
{
    return communityrecipe::stepRows(m_recipe, texts());
}

QString CommunityRecipePage::ingredientHeading() const
{
    // Section headings are left out of the count: 8 lines with 2 headings among them are announced
    // as 6 ingredients.
    return texts().communityIngredientCount(communityrecipe::ingredientCount(m_recipe));
}

QString CommunityRecipePage::stepHeading() const
{
    return texts().communityStepCount(communityrecipe::stepCount(m_recipe));
}

void CommunityRecipePage::setWindowWidth(double width)
{
    // An unchanged width sends no signal, which spares the page needless layout work.
    if (m_windowWidth == width) {
        return;
    }
    m_windowWidth = width;
    Q_EMIT layoutChanged();
}

bool CommunityRecipePage::sideBySide() const
{
    return communityrecipe::sideBySide(m_windowWidth, m_recipe);
}

void CommunityRecipePage::leave()
{
    // Without services there is no router to reach, so the call does nothing.
    if (m_services) {
        m_services->options().router.pop();
    }
}

} // namespace bw

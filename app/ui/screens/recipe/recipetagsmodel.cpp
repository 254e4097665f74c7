/*
 * Reads one recipe's tags in a coroutine and turns them into maps that QML can show as chips.
 * Setting the services, changing the id, completing the component and asking again all go through
 * refresh(), which starts a read only when every input is there. The read waits for the database
 * and replaces the chips only if its recipe is still the current one.
 */
#include "app/ui/screens/recipe/recipetagsmodel.h"

#include "app/lifecycle/uncaughttask.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/recipe/recipefacts.h"
#include "app/ui/screens/recipe/recipescreenview.h"

#include <QColor>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

RecipeTagsModel::RecipeTagsModel(QObject *parent) : QObject(parent)
{
}

void RecipeTagsModel::classBegin()
{
}

void RecipeTagsModel::componentComplete()
{
    // QML assigns the initial properties before this call. While the flag is false the setters
    // start no read, so creation leads to one read here and not one per property.
    m_complete = true;
    refresh();
}

RecipeScreenServices *RecipeTagsModel::services() const
{
    return m_services;
}

void RecipeTagsModel::setServices(RecipeScreenServices *services)
{
    if (services != m_services) {
        m_services = services;
        Q_EMIT inputsChanged();
        refresh();
    }
}

QString RecipeTagsModel::recipeId() const
{
    return m_recipeId;
}

void RecipeTagsModel::setRecipeId(const QString &recipeId)
{
    if (recipeId != m_recipeId) {
        m_recipeId = ownText(recipeId);
        Q_EMIT inputsChanged();
        refresh();
    }
}

QVariantList RecipeTagsModel::tags() const
{
    return m_tags;
}

int RecipeTagsModel::answers() const
{
    return m_answers;
}

void RecipeTagsModel::refresh()
{
    if (m_complete && m_services && !m_recipeId.isEmpty()) {
        reportingFailureAsUncaught(read(m_recipeId), u"RecipeTagsDisplay.read"_s);
    }
}

// The id is a value parameter because the coroutine outlives the call; a reference to m_recipeId
// would follow later changes and defeat the check after the wait.
QCoro::Task<> RecipeTagsModel::read(QString recipeId)
{
    QPointer<RecipeTagsModel> guard(this);
    QCoro::Task<QList<Tag>> reading = m_services->parts().databases.tagsDao().run([recipeId](TagsDao &dao) { return dao.getTagsForRecipe(recipeId); });
    const QList<Tag> tags = co_await std::move(reading);
    // If the id goes from "a" to "b" during the wait, the answer for "a" is dropped and the read
    // for "b" fills the chips. The guard comes first, since a destroyed object has no m_recipeId
    // to compare.
    if (!guard || recipeId != m_recipeId) {
        co_return;
    }
    QVariantList chips;
    for (const Tag &tag : tags) {
        const std::optional<QColor> color = recipefacts::parseTagColor(tag.color());
        const std::optional<QString> &icon = tag.icon();
        chips.append(QVariantMap { { u"name"_s, tag.name() },
            { u"color"_s, color ? QVariant(*color) : QVariant() },
            { u"icon"_s, icon && !icon->isEmpty() ? recipefacts::tagIconGlyph(*icon) : QString() } });
    }
    m_tags = std::move(chips);
    // An answer without tags counts too, so a reader can tell "no tags" from "not answered yet".
    // It is raised before the signal because both properties notify through tagsChanged.
    ++m_answers;
    Q_EMIT tagsChanged();
}

} // namespace bw

#include "moc_recipetagsmodel.cpp"

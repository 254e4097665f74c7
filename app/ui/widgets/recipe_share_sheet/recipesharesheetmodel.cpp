/*
 * Supplies the share sheet's heading and options and passes the chosen one on to the services.
 * Texts are read from the catalogue on each call and not kept, so emitting changed is enough to
 * have them read again in a new language. Without services the heading and the options are empty
 * and a choice does nothing.
 */
#include "app/ui/widgets/recipe_share_sheet/recipesharesheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/widgets/recipe_share_sheet/recipesharesheets.h"

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The name is the same in every language, while the label is translated. The option goes in as an
// int that corresponds to the value choose takes.
QVariantMap optionEntry(RecipeShareSheetModel::Option option, const QString &name, const QString &icon, const QString &label)
{
    return { { u"option"_s, int(option) }, { u"name"_s, name }, { u"icon"_s, icon }, { u"label"_s, label } };
}

} // namespace

RecipeShareSheetModel::RecipeShareSheetModel(QObject *parent) : QObject(parent)
{
}

RecipeShareSheetModel::~RecipeShareSheetModel() = default;

RecipeShareSheets *RecipeShareSheetModel::services() const
{
    return m_services;
}

void RecipeShareSheetModel::setServices(RecipeShareSheets *services)
{
    if (m_services == services) {
        return;
    }
    // Otherwise the former catalogue's language changes would still emit changed here. On the
    // first call there is no connection yet, and disconnecting does nothing.
    disconnect(m_languageConnection);
    m_services = services;
    if (services) {
        m_languageConnection = connect(&services->catalogue(), &Catalogue::languageChanged, this, &RecipeShareSheetModel::changed);
    }
    Q_EMIT servicesChanged();
    // The heading and the options come from the services, so they have to be read again too.
    Q_EMIT changed();
}

QVariantMap RecipeShareSheetModel::recipe() const
{
    return m_recipe;
}

void RecipeShareSheetModel::setRecipe(const QVariantMap &recipe)
{
    if (m_recipe == recipe) {
        return;
    }
    m_recipe = recipe;
    Q_EMIT changed();
}

QString RecipeShareSheetModel::heading() const
{
    return m_services ? m_services->catalogue().texts().shareRecipe() : QString();
}

QString RecipeShareSheetModel::title() const
{
    return m_recipe.value(u"title"_s).toString();
}

QVariantList RecipeShareSheetModel::options() const
{
    if (!m_services) {
        return {};
    }
    const AppLocalizations &texts = m_services->catalogue().texts();
    return { optionEntry(Option::Link, u"link"_s, u"link"_s, texts.shareLink()),
        optionEntry(Option::Text, u"text"_s, u"text_snippet"_s, texts.shareAsText()),
        optionEntry(Option::File, u"file"_s, u"insert_drive_file"_s, texts.shareAsFile()),
        optionEntry(Option::Document, u"pdf"_s, u"picture_as_pdf"_s, texts.shareDocument()),
        optionEntry(Option::Print, u"print"_s, u"print"_s, texts.sharePrint()) };
}

void RecipeShareSheetModel::choose(Option option, const QRectF &anchor)
{
    if (!m_services) {
        return;
    }
    // Copied before closeRequested goes out, since a handler of it may set another recipe.
    const QString recipeId = m_recipe.value(u"recipeId"_s).toString();
    const QString title = m_recipe.value(u"title"_s).toString();
    // Only a link needs an account. This returns before closeRequested, so the model does not ask
    // the sheet to close when it prompts for the sign-in.
    if (option == Option::Link && !m_services->signedIn()) {
        m_services->promptSignIn();
        return;
    }
    // The sheet goes first so that what follows shows over the recipe screen; the work is the window's.
    RecipeShareSheets *services = m_services;
    // From here on only locals and the arguments are used, so the work does not depend on what the
    // closing sheet does to this model's members.
    Q_EMIT closeRequested();
    switch (option) {
    case Option::Link:
        services->shareLink(recipeId, title, anchor);
        break;
    case Option::Text:
        services->shareText(recipeId, title, anchor);
        break;
    case Option::File:
        services->exportFile(recipeId, title, anchor);
        break;
    case Option::Document:
        services->shareDocument(recipeId, title, anchor);
        break;
    case Option::Print:
        services->printRecipe(recipeId, title);
        break;
    }
}

} // namespace bw

#include "moc_recipesharesheetmodel.cpp"

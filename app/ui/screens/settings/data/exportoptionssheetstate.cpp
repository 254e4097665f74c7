/*
 * Holds what an export sheet has chosen and turns it into the two sets of options an export takes.
 * The JSON button's label and enabled state are not stored but worked out from the ticks on each
 * read, so choicesChanged stands for all three. A new catalogue or a language change sends that
 * signal too, because the label's wording depends on them.
 */
#include "app/ui/screens/settings/data/exportoptionssheetstate.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"

#include <algorithm>

namespace bw {

ExportOptionsSheetState::ExportOptionsSheetState(QObject *parent) : QObject(parent)
{
}

Catalogue *ExportOptionsSheetState::catalogue() const
{
    return m_catalogue;
}

void ExportOptionsSheetState::setCatalogue(Catalogue *catalogue)
{
    if (m_catalogue == catalogue) {
        return;
    }
    // A catalogue replaced while still alive would otherwise go on triggering choicesChanged here.
    // One already destroyed reads as null, and Qt has dropped its connections itself.
    if (m_catalogue) {
        disconnect(m_catalogue, nullptr, this, nullptr);
    }
    m_catalogue = catalogue;
    if (m_catalogue) {
        connect(m_catalogue, &Catalogue::languageChanged, this, &ExportOptionsSheetState::choicesChanged);
    }
    Q_EMIT catalogueChanged();
    Q_EMIT choicesChanged();
}

bool ExportOptionsSheetState::isExpanded() const
{
    return m_expanded;
}

void ExportOptionsSheetState::setExpanded(bool expanded)
{
    if (m_expanded != expanded) {
        m_expanded = expanded;
        Q_EMIT expandedChanged();
    }
}

void ExportOptionsSheetState::toggleExpanded()
{
    setExpanded(!m_expanded);
}

QVariantList ExportOptionsSheetState::choices() const
{
    QVariantList list;
    for (const bool on : m_choices) {
        list.append(on);
    }
    return list;
}

bool ExportOptionsSheetState::choice(int index) const
{
    // The range test comes first, so at() cannot throw; an index such as -1 or 6 reads as not
    // ticked.
    return index >= 0 && index < choiceCount && m_choices.at(std::size_t(index));
}

void ExportOptionsSheetState::setChoice(int index, bool on)
{
    if (index < 0 || index >= choiceCount || m_choices.at(std::size_t(index)) == on) {
        return;
    }
    m_choices.at(std::size_t(index)) = on;
    Q_EMIT choicesChanged();
}

bool ExportOptionsSheetState::archiveIncludesShopping() const
{
    return m_archiveIncludesShopping;
}

void ExportOptionsSheetState::setArchiveIncludesShopping(bool include)
{
    if (m_archiveIncludesShopping != include) {
        m_archiveIncludesShopping = include;
        Q_EMIT archiveIncludesShoppingChanged();
    }
}

int ExportOptionsSheetState::checkedCount() const
{
    return int(std::count(m_choices.begin(), m_choices.end(), true));
}

QString ExportOptionsSheetState::jsonButtonLabel() const
{
    // The given catalogue comes first, then the program's, then the unconnected texts, so a label
    // can be made with no catalogue at all.
    const AppLocalizations &texts = m_catalogue ? m_catalogue->texts() : Catalogue::program() ? Catalogue::program()->texts() : Catalogue::unconnected();
    const int checked = checkedCount();
    if (checked == choiceCount) {
        return texts.exportFullBackup();
    }
    // Of the six sections, 6 ticks gave the full label above; 0 gives the one for none, and 1 to 5
    // the partial one.
    return checked == 0 ? texts.settingsExportNone() : texts.settingsExportPartial();
}

bool ExportOptionsSheetState::jsonButtonEnabled() const
{
    return checkedCount() > 0;
}

backup::ExportOptions ExportOptionsSheetState::zipOptions() const
{
    return { .includeCookbooks = true,
        .includeShoppingLists = m_archiveIncludesShopping,
        .includeMealPlans = true,
        .includeTags = true,
        .includeCustomCategories = true,
        .includeCustomCourses = true };
}

backup::ExportOptions ExportOptionsSheetState::jsonOptions() const
{
    // The positions are fixed: setChoice(1, false) drops the shopping lists here but leaves
    // zipOptions() as it was.
    return { .includeCookbooks = m_choices[0],
        .includeShoppingLists = m_choices[1],
        .includeMealPlans = m_choices[2],
        .includeTags = m_choices[3],
        .includeCustomCategories = m_choices[4],
        .includeCustomCourses = m_choices[5] };
}

} // namespace bw

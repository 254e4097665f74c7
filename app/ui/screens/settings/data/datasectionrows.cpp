/*
 * Supplies the texts of the data section's rows and decides which rows a search keeps. A caller
 * needs a row's title first, since the match is made against that translated title as well as the
 * fixed keywords.
 */
#include "app/ui/screens/settings/data/datasectionrows.h"

#include "app/l10n/applocalizations.h"

namespace bw::settingsdata {

QString rowTitle(DataRow row, const AppLocalizations &texts)
{
    switch (row) {
    case DataRow::Export:
        return texts.settingsExport();
    case DataRow::Import:
        return texts.settingsImport();
    case DataRow::RestoreStarters:
        return texts.settingsRestoreDefaults();
    case DataRow::DeleteData:
        return texts.settingsDeleteData();
    }
    return {};
}

QString rowSubtitle(DataRow row, const AppLocalizations &texts)
{
    switch (row) {
    case DataRow::Export:
        return texts.settingsExportSubtitle();
    case DataRow::Import:
        return texts.settingsImportSubtitle();
    case DataRow::RestoreStarters:
        return texts.settingsRestoreDefaultsSubtitle();
    case DataRow::DeleteData:
        return texts.settingsDeleteDataSubtitle();
    }
    return {};
}

bool matchesQuery(const QString &query, const QString &title, QStringView keywords)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty()) {
        return true;
    }
    // The whole needle must appear in one piece: " Back " becomes "back" and finds "backup", while
    // "reset erase" misses the keywords "erase reset".
    return title.toLower().contains(needle) || keywords.toString().toLower().contains(needle);
}

} // namespace bw::settingsdata

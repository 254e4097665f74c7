#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace bw {

class AppLocalizations;

namespace settingsdata {

// The rows of the settings screen's data section, in the order they are shown.
enum class DataRow { Export, Import, RestoreStarters, DeleteData };

struct DataRowInfo
{
    DataRow row;
    // The row's action id, which QML dispatches on.
    QStringView id;
    QStringView icon;
    // English words the search finds the row by, in every language.
    QStringView keywords;
    // Drawn in the error colour.
    bool destructive = false;
};

inline constexpr std::array<DataRowInfo, 4> dataRows = { {
    { DataRow::Export, u"export", u"upload", u"backup", false },
    { DataRow::Import, u"import", u"download", u"restore", false },
    { DataRow::RestoreStarters, u"restoreDefaults", u"auto_fix_high", u"starter recipes default", false },
    { DataRow::DeleteData, u"deleteData", u"delete", u"erase reset", true },
} };

[[nodiscard]] QString rowTitle(DataRow row, const AppLocalizations &texts);
[[nodiscard]] QString rowSubtitle(DataRow row, const AppLocalizations &texts);

// The settings search's test: the trimmed query as a plain lower-case substring of the title in the
// language shown or of the English keywords; an empty query keeps every row. No folding of accents.
[[nodiscard]] bool matchesQuery(const QString &query, const QString &title, QStringView keywords);

} // namespace settingsdata
} // namespace bw

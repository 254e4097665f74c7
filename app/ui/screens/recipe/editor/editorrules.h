#pragma once

#include "app/database/tables/ingredients.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The recipe editor's rules that need no screen: the split of a typed ingredient line, the text a
// stored row is shown as, the link picker's search and the wheel that turns to the next tab.
namespace bw::editor {

// The parts of one typed ingredient line, each trimmed; the amount and unit as typed.
struct ParsedLine
{
    std::optional<QString> amount;
    std::optional<QString> unit;
    QString name;
    std::optional<QString> notes;

    friend bool operator==(const ParsedLine &, const ParsedLine &) = default;
};

// Splits a line into amount, unit, name and notes by the editor's own short list of units. Never fails:
// a line it cannot split is all name.
[[nodiscard]] ParsedLine parseIngredientLine(const QString &text);

// The notes that mark a heading row.
[[nodiscard]] QString headingNotesText();

// How a stored ingredient row reads as a line: amount, unit, name and "(notes)", the empty parts left out.
[[nodiscard]] QString lineTextOf(const Ingredient &row);

// One row of the ingredient list. A loaded line keeps its stored row, so that a save of a line whose
// text is still the loaded text writes the row's parts as they were.
struct EditorLine
{
    QString id;
    QString text;
    bool isHeader = false;
    std::optional<Ingredient> stored;

    friend bool operator==(const EditorLine &, const EditorLine &) = default;
};

// Moves a line in sort mode: the new index counts positions before the line is taken out.
void moveLine(QList<EditorLine> &lines, int from, int to);

// The link picker's search: the words of the search text that a title must all contain.
[[nodiscard]] QStringList searchWords(const QString &searchText);
[[nodiscard]] bool matchesSearch(const QStringList &words, const QString &title);
// "45 min", "1 hr", "1 hr 35 min".
[[nodiscard]] QString formatMinutes(int minutes);

// A recipe id as it may stand in a file name: every character but ASCII letters, digits, "_", "-"
// and "~" becomes "_".
[[nodiscard]] QString safeFileId(QStringView id);
// The extension of a JPEG, PNG, GIF or WebP picture by its first bytes; nothing for anything else.
[[nodiscard]] std::optional<QString> pictureExtension(const QByteArray &bytes);
// The extension of a file path from its last dot (".jpg" when it has none).
[[nodiscard]] QString pathExtension(QStringView path);

// The rating after a tap on star 1 to 5: a tap on the current rating's star clears it.
[[nodiscard]] int ratingAfterTap(int rating, int star);
// A macronutrient's value as the details tab shows it, without its unit: "-" when absent, whole
// above 1, else one decimal.
[[nodiscard]] QString macroValueText(std::optional<double> grams);
// The calories as a whole number, cut (not rounded); 0 when absent.
[[nodiscard]] qint64 wholeCalories(std::optional<double> calories);

// Turning the wheel at either end of a tab's content moves to the next or the previous tab.
class WheelTabSwitch
{
public:
    static constexpr double threshold = 130;

    // A wheel step of delta logical pixels (positive downwards) while the view stands at offset within
    // minOffset .. maxOffset. Answers the tab to move to, or nothing.
    [[nodiscard]] std::optional<int> wheel(double delta, double offset, double minOffset, double maxOffset, int currentTab, int tabCount);
    // The 500 ms after a switch are over.
    void switchSettled();
    [[nodiscard]] bool isSwitching() const
    {
        return m_switching;
    }
    [[nodiscard]] double accumulated() const
    {
        return m_accumulated;
    }

private:
    std::optional<int> advance(int direction, int currentTab, int tabCount);

    double m_accumulated = 0;
    bool m_switching = false;
};

} // namespace bw::editor

#pragma once

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The working record that both MasterCook readers (the MXP text and the MX2 XML) fill, and the one
// conversion of it into an imported recipe, so that the two formats agree on headings, continued
// ingredient rows, steps, credits and notes.
namespace bw::fileimport {

class MasterCookRecipe
{
public:
    struct Row
    {
        QString amount;
        QString measure;
        bool isHeading = false;
        QString text;

        // The ingredient line: amount, measure and name, with the " -- " parts of the text as a
        // comma-separated tail; a heading gets its colon back.
        [[nodiscard]] QString line() const;
    };

    std::optional<QString> title;
    std::optional<QString> author;
    std::optional<QString> servings;
    std::optional<QString> yield;
    std::optional<int> prepMinutes;
    std::optional<int> totalMinutes;
    int cookMinutes = 0;
    std::optional<QString> description;
    std::optional<QString> cuisine;
    std::optional<QString> source;
    std::optional<QString> copyright;
    std::optional<QString> notes;
    std::optional<QString> servingIdeas;
    std::optional<QString> suggestedWine;
    std::optional<QString> imageData; // base64
    QList<std::pair<QString, QString>> extraFields; // label (possibly empty) and value

    [[nodiscard]] const QStringList &categories() const;
    [[nodiscard]] const QList<Row> &rows() const;
    [[nodiscard]] const QStringList &steps() const;

    // Appends an ingredient row, a group heading, or continues the row above; decoration and rules
    // alone are ignored. isTitle makes a text-only row a heading even without decoration or colon.
    void addRow(const QString &amount, const QString &measure, const QString &text, bool isTitle = false);
    void addCategory(const QString &category);
    // Cuts direction text into steps at blank lines and at "1." or "2)" numbers.
    void addDirections(const QString &text);
    // A labelled value: Description, Cuisine, Source, Copyright, Yield, Start to Finish Time, or a
    // T(name) time added to the cook time, or an S(name) value kept as an extra field.
    void setField(const QString &label, const QString &value);

    // Nothing when the record has no title, or neither ingredient lines nor steps.
    [[nodiscard]] std::optional<ImportedRecipe> toImported(const QString &fileName) const;

    // "h:mm" as minutes above 0.
    [[nodiscard]] static std::optional<int> minutesOf(const std::optional<QString> &text);
    // A quantity as MasterCook shows it: whole, a kitchen fraction ("2 1/2", "1/3"), or a decimal.
    [[nodiscard]] static std::optional<QString> quantityText(double number);
    [[nodiscard]] static std::optional<QString> servingCount(const std::optional<QString> &text);
    [[nodiscard]] static std::optional<QString> textOf(const std::optional<QString> &text);

    // Shared with the MXP reader.
    [[nodiscard]] static bool isOnlyRules(const QString &text);
    [[nodiscard]] static std::optional<QString> undecorated(const QString &text);

private:
    QStringList m_categories;
    QList<Row> m_rows;
    QStringList m_steps;
};

} // namespace bw::fileimport

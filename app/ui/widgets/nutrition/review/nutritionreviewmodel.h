#pragma once

#include "app/l10n/catalogue.h"
#include "app/models/countedlistmodel.h"
#include "app/models/keyedlistmodel.h"
#include "app/ui/widgets/nutrition/calculation/nutritionsheettypes.h"
#include "app/ui/widgets/nutrition/review/nutritionreview.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

namespace bw {

// The breakdown of a calculation, one row per ingredient row in order, keyed by the row, so a
// recalculation changes only the rows whose state differs.
// The base is named with its namespace for the QML type registration, which does not look it up.
class NutritionBreakdownModel : public bw::KeyedListModel
{
    Q_OBJECT

public:
    enum Role {
        PositionRole = Qt::UserRole + 1, // the row's place in the result, what a tap reports
        IconRole, // "pencil", "cancel", "error", "check" or "question"
        ColorRole,
        TitleRole,
        SubtitleRole,
        CaloriesRole, // "120 cal", empty without calories
        LinkedRecipeRole,
    };

    struct Row
    {
        nutrition::BreakdownRow row;
        QColor color;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using KeyedListModel::KeyedListModel;

    void setRows(const QList<Row> &rows);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

// The facts card's rows of one list (the main rows or the folded minerals and vitamins), keyed by
// nutrient.
class NutritionReviewFactsModel : public bw::CountedListModel
{
    Q_OBJECT

public:
    enum Role {
        NutrientRole = Qt::UserRole + 1, // what openTrace takes
        LabelRole,
        AmountRole, // "12.5 g"
        PercentRole, // "23%", empty without a daily value
        IndentedRole,
        DividerRole,
        EmphasizedRole,
        PartialRole, // some counted row had no value for it
    };

    struct Row
    {
        NutritionData::Nutrient nutrient = NutritionData::Calories;
        nutrition::FactRow row;
        bool partial = false;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using CountedListModel::CountedListModel;

    void setRows(const QList<nutrition::ReviewFact> &facts);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

// The lines of one nutrient's total, keyed by the ingredient row, so a recalculation while the trace
// is open changes only the lines that differ.
class NutritionTraceModel : public bw::KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY changed FINAL)
    Q_PROPERTY(int nutrient READ nutrient NOTIFY changed FINAL)
    Q_PROPERTY(QString label READ label NOTIFY changed FINAL)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed FINAL)
    Q_PROPERTY(bool partial READ isPartial NOTIFY changed FINAL)
    Q_PROPERTY(QString partialNote READ partialNote NOTIFY changed FINAL)

public:
    enum Role {
        RowTextRole = Qt::UserRole + 1,
        SourceRole,
        GramsRole,
        WeighingRole,
        AmountTextRole,
        CountedRole,
        LacksValueRole,
    };

    using KeyedListModel::KeyedListModel;

    // Shows the trace, or closes it with nothing.
    void setTrace(const std::optional<nutrition::NutrientTrace> &trace);

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] int nutrient() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] bool isPartial() const;
    [[nodiscard]] QString partialNote() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void changed();

private:
    std::optional<nutrition::NutrientTrace> m_header;
    QList<nutrition::TraceLine> m_lines;
};

// The automatic tab's views of the calculation sheet: which one shows (loading, error or the review),
// and the review's match summary, warnings, facts card, breakdown and the open trace. It only reads
// what the sheet hands it and formats it again when the language or the theme changes.
class NutritionReviewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY changed FINAL)
    // The theme's colours the state colours come from.
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY changed FINAL)
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor secondaryColor READ secondaryColor WRITE setSecondaryColor NOTIFY changed FINAL)
    // Invalid for a theme without one.
    Q_PROPERTY(QColor tertiaryColor READ tertiaryColor WRITE setTertiaryColor NOTIFY changed FINAL)

    // The sheet's state beside its result: a calculation runs; the text of the last failed one, which
    // hides the review but not the result; the recipe's servings text as the sheet received it.
    Q_PROPERTY(bool loading READ isLoading WRITE setLoading NOTIFY changed FINAL)
    Q_PROPERTY(QString errorText READ errorText WRITE setErrorText NOTIFY changed FINAL)
    Q_PROPERTY(QString servingsText READ servingsText WRITE setServingsText NOTIFY changed FINAL)
    // "loading", "error", "review", or "none" before the first result.
    Q_PROPERTY(QString view READ view NOTIFY changed FINAL)

    Q_PROPERTY(double matchFraction READ matchFraction NOTIFY changed FINAL)
    Q_PROPERTY(QString matchPercentText READ matchPercentText NOTIFY changed FINAL)
    Q_PROPERTY(QColor matchColor READ matchColor NOTIFY changed FINAL)
    Q_PROPERTY(QString matchedText READ matchedText NOTIFY changed FINAL)
    Q_PROPERTY(QString editedText READ editedText NOTIFY changed FINAL)

    Q_PROPERTY(QStringList warnings READ warnings NOTIFY changed FINAL)
    Q_PROPERTY(QColor warningColor READ warningColor NOTIFY changed FINAL)

    Q_PROPERTY(QString servingsChip READ servingsChip NOTIFY changed FINAL)
    // The facts card's rows; the folded ones under moreLabel.
    Q_PROPERTY(bw::NutritionReviewFactsModel *mainFacts READ mainFacts CONSTANT FINAL)
    Q_PROPERTY(bw::NutritionReviewFactsModel *moreFacts READ moreFacts CONSTANT FINAL)
    Q_PROPERTY(QString moreLabel READ moreLabel NOTIFY changed FINAL)

    Q_PROPERTY(bw::NutritionBreakdownModel *breakdown READ breakdown CONSTANT FINAL)
    Q_PROPERTY(bw::NutritionTraceModel *trace READ trace CONSTANT FINAL)

public:
    explicit NutritionReviewModel(QObject *parent = nullptr);
    ~NutritionReviewModel() override;

    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] bool isDark() const;
    void setDark(bool dark);
    [[nodiscard]] QColor primaryColor() const;
    void setPrimaryColor(const QColor &color);
    [[nodiscard]] QColor secondaryColor() const;
    void setSecondaryColor(const QColor &color);
    [[nodiscard]] QColor tertiaryColor() const;
    void setTertiaryColor(const QColor &color);

    [[nodiscard]] bool isLoading() const;
    void setLoading(bool loading);
    [[nodiscard]] QString errorText() const;
    void setErrorText(const QString &text);
    [[nodiscard]] QString servingsText() const;
    void setServingsText(const QString &text);

    // The last successful calculation and the rows corrected since the sheet opened, handed whole on
    // every change.
    void setInput(const nutrition::NutritionReviewInput &input);

    [[nodiscard]] QString view() const;
    [[nodiscard]] double matchFraction() const;
    [[nodiscard]] QString matchPercentText() const;
    [[nodiscard]] QColor matchColor() const;
    [[nodiscard]] QString matchedText() const;
    [[nodiscard]] QString editedText() const;
    [[nodiscard]] QStringList warnings() const;
    [[nodiscard]] QColor warningColor() const;
    [[nodiscard]] QString servingsChip() const;
    [[nodiscard]] NutritionReviewFactsModel *mainFacts() const;
    [[nodiscard]] NutritionReviewFactsModel *moreFacts() const;
    [[nodiscard]] QString moreLabel() const;
    [[nodiscard]] NutritionBreakdownModel *breakdown() const;
    [[nodiscard]] NutritionTraceModel *trace() const;

    // Opens the lines of a facts row's total (the row's "nutrient"); a nutrient the card does not show
    // opens nothing. The open trace follows every later state until it is closed.
    Q_INVOKABLE void openTrace(int nutrient);
    Q_INVOKABLE void closeTrace();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] QColor colorOf(nutrition::ReviewTone tone) const;
    void rebuild();
    void retrace();

    QPointer<Catalogue> m_catalogue;
    bool m_dark = false;
    QColor m_primary;
    QColor m_secondary;
    QColor m_tertiary;
    bool m_loading = false;
    QString m_errorText;
    QString m_servingsText;
    std::optional<nutrition::NutritionReviewInput> m_input;
    std::optional<NutritionData::Nutrient> m_traced;

    nutrition::MatchSummary m_summary;
    QString m_matchedText;
    QString m_editedText;
    QStringList m_warnings;
    QString m_servingsChip;
    NutritionReviewFactsModel *m_mainFacts;
    NutritionReviewFactsModel *m_moreFacts;
    QString m_moreLabel;
    NutritionBreakdownModel *m_breakdown;
    NutritionTraceModel *m_trace;
};

} // namespace bw

#pragma once

#include "app/models/countedlistmodel.h"
#include "app/ui/widgets/nutrition/calculation/nutritionsheettypes.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

namespace bw {

class Catalogue;
class OneShotTimers;

// The foods of the dialog's last search, keyed by fdcId, so a search that finds the same foods again
// changes no row.
// Not final: QML's type registration derives from it.
class FoodResultsModel : public bw::CountedListModel
{
    Q_OBJECT

public:
    enum Role {
        FdcIdRole = Qt::UserRole + 1,
        DescriptionRole,
        // The food list's category; empty for none.
        CategoryRole,
        // "364 cal per 100 g"; empty for a food without an energy value.
        CalorieLineRole,
    };
    Q_ENUM(Role)

    struct Row
    {
        qint64 fdcId = 0;
        QString description;
        QString category;
        QString calorieLine;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using CountedListModel::CountedListModel;

    void setRows(const QList<Row> &rows);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

// One shown ingredient edit dialog: the food search of its first tab and the typed values of its second.
// It opens searching its term at once; a change of the search text searches 300 ms later when the text
// is still the same then, and only the newest search sets the list (or the list an emptied query
// cleared). It answers once: a picked food, typed values, or nothing when closed another way. It
// stores nothing; the sheet that opened it saves and recalculates.
class IngredientEditDialogModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString rowText READ rowText CONSTANT FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    // The newest search is running.
    Q_PROPERTY(bool searching READ isSearching NOTIFY searchingChanged FINAL)
    Q_PROPERTY(bw::FoodResultsModel *results READ results CONSTANT FINAL)
    // "12 results found"; empty while the list is empty.
    Q_PROPERTY(QString countText READ countText NOTIFY listTextsChanged FINAL)
    // The centred text of an empty list: "No results found", empty while searching or with results.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listTextsChanged FINAL)
    // The manual fields in order: each { key, label, unit }.
    Q_PROPERTY(QVariantList fields READ fields NOTIFY textsChanged FINAL)
    // Their texts, in the same order.
    Q_PROPERTY(QStringList fieldTexts READ fieldTexts NOTIFY fieldTextsChanged FINAL)

public:
    static constexpr int searchLimit = 20;
    static constexpr int waitMilliseconds = 300;
    // The typed values, in the order of the fields.
    static constexpr std::array<NutritionData::Nutrient, 7> fieldNutrients { NutritionData::Calories,
        NutritionData::Protein,
        NutritionData::Carbohydrates,
        NutritionData::Fat,
        NutritionData::Fiber,
        NutritionData::Sugar,
        NutritionData::Sodium };

    // The food list, the timers of the search's wait and the catalogue must outlive the dialog. The
    // request's nutrition fills the manual fields, each rounded to a whole number.
    IngredientEditDialogModel(nutrition::IngredientEditRequest request,
        nutrition::FoodListSource &foods,
        OneShotTimers &timers,
        const Catalogue &catalogue,
        QObject *parent = nullptr);
    ~IngredientEditDialogModel() override;

    [[nodiscard]] QString rowText() const;
    [[nodiscard]] QString searchText() const;
    // What the user typed into the search field.
    void setSearchText(const QString &text);
    [[nodiscard]] bool isSearching() const;
    [[nodiscard]] FoodResultsModel *results();
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] QVariantList fields() const;
    [[nodiscard]] QStringList fieldTexts() const;

    // What the user typed into a manual field; only its leading decimal number stays.
    Q_INVOKABLE void setFieldText(int field, const QString &text);
    // The clear button: empties the search field and the list without searching.
    Q_INVOKABLE void clearSearch();
    // A tap on a result: answers that food.
    Q_INVOKABLE void pickFood(int row);
    // "Apply Manual Values": answers the typed values, or, without calories or a macro nutrient, warns
    // and stays open.
    Q_INVOKABLE void applyManual();
    // The close button or a dismissal: answers nothing.
    Q_INVOKABLE void cancel();

    [[nodiscard]] QFuture<std::optional<nutrition::IngredientEditResult>> answer();
    [[nodiscard]] bool hasAnswered() const;

Q_SIGNALS:
    void searchTextChanged();
    void searchingChanged();
    void listTextsChanged();
    void textsChanged();
    void fieldTextsChanged();
    // Show the message in the warning banner.
    void warning(const QString &message);
    // The dialog answered and closes.
    void answered();

private:
    void search(const QString &query);
    QCoro::Task<> runSearch(int generation, QString query);
    void setFoods(QList<nutrition::UsdaFoodResult> foods);
    void setSearching(bool searching);
    void showFoods();
    void finish(std::optional<nutrition::IngredientEditResult> result);

    nutrition::FoodListSource &m_foods;
    OneShotTimers &m_timers;
    const Catalogue &m_catalogue;
    QString m_rowText;
    QString m_searchText;
    bool m_searching = false;
    // Bumped by every search and every emptying of the list: an answer of an older one is dropped.
    int m_generation = 0;
    QList<nutrition::UsdaFoodResult> m_found;
    FoodResultsModel m_results;
    QStringList m_fieldTexts;
    QPromise<std::optional<nutrition::IngredientEditResult>> m_answer;
    bool m_answered = false;
};

} // namespace bw

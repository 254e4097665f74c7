#pragma once

#include "app/l10n/catalogue.h"
#include "app/models/nutritiondata.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace bw {

namespace nutrition {
struct FactRow;

// Facts rows as NutritionFactsTable reads them: each { label, amount, percent, indented, divider,
// hasBar, barFill, barColor, emphasized }.
[[nodiscard]] QVariantList factRowMaps(const QList<FactRow> &rows);
} // namespace nutrition

// What the nutrition panel of a recipe shows, worked out from its inputs whenever one changes: the
// empty state, the header with the serving toggle, the donut or the bars, and the facts rows. The
// panel only reads; the toggle's mode is its one state and starts per serving.
class NutritionWidgetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The recipe's nutrition as its stored JSON text; empty (or unreadable) for none.
    Q_PROPERTY(QString nutritionJson READ nutritionJson WRITE setNutritionJson NOTIFY changed FINAL)
    // The recipe's servings text as written.
    Q_PROPERTY(QString servings READ servings WRITE setServings NOTIFY changed FINAL)
    // The recipe screen's scale factor, 1 as written.
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY changed FINAL)
    // The settings' chart style ("bars", "donut") and palette ("classic", "warm", "cool", "mono") by
    // name; an unknown name is the setting's default.
    Q_PROPERTY(QString chartStyle READ chartStyle WRITE setChartStyle NOTIFY changed FINAL)
    Q_PROPERTY(QString palette READ palette WRITE setPalette NOTIFY changed FINAL)
    // The nutrient keys the user shows.
    Q_PROPERTY(QStringList enabledNutrients READ enabledNutrients WRITE setEnabledNutrients NOTIFY changed FINAL)
    // The texts of the language shown (App.catalogue); nothing shows until it is set.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY changed REQUIRED FINAL)
    // The theme's colours of plain bars and of bars past the daily value.
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor errorColor READ errorColor WRITE setErrorColor NOTIFY changed FINAL)
    // One serving rather than the whole recipe; the serving toggle switches it.
    Q_PROPERTY(bool perServing READ perServing WRITE setPerServing NOTIFY changed FINAL)

    // No calories, protein, carbohydrates, fat, fiber or sugar: the empty state instead of values.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed FINAL)
    // More than one serving: the header offers the toggle, else it reads "Total Recipe".
    Q_PROPERTY(bool showsToggle READ showsToggle NOTIFY changed FINAL)
    // "8 servings" beside the toggle for the scaled recipe; empty without a count.
    Q_PROPERTY(QString servingsLabel READ servingsLabel NOTIFY changed FINAL)
    Q_PROPERTY(bool donut READ isDonut NOTIFY changed FINAL)
    // The calories rounded ("520"; "0" when absent) and whether there are any.
    Q_PROPERTY(QString caloriesText READ caloriesText NOTIFY changed FINAL)
    Q_PROPERTY(bool hasCalories READ hasCalories NOTIFY changed FINAL)
    Q_PROPERTY(QString caloriesLabel READ caloriesLabel NOTIFY changed FINAL)
    Q_PROPERTY(QColor caloriesColor READ caloriesColor NOTIFY changed FINAL)
    // The bar view's line under the calories ("2080 kcal total"); empty for none.
    Q_PROPERTY(QString kcalLine READ kcalLine NOTIFY changed FINAL)
    // The donut's legend, carbohydrates, fat, protein: each { name, amount, share, color }.
    Q_PROPERTY(QVariantList legend READ legend NOTIFY changed FINAL)
    // The facts table's rows, macronutrients shown and the others folded: each { label, amount,
    // percent, indented, divider, hasBar, barFill, barColor, emphasized }.
    Q_PROPERTY(QVariantList mainRows READ mainRows NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList moreRows READ moreRows NOTIFY changed FINAL)
    Q_PROPERTY(QString moreLabel READ moreLabel NOTIFY changed FINAL)
    // Bars in the facts table (the bar view); the donut view shows the daily values alone.
    Q_PROPERTY(bool showBars READ isBars NOTIFY changed FINAL)
    // The side of the donut's square canvas.
    Q_PROPERTY(double donutSize READ donutSize WRITE setDonutSize NOTIFY changed FINAL)
    // The donut on that canvas: { radius, stroke, arcs: [{ start, sweep, color }] }, angles in radians
    // clockwise from three o'clock.
    Q_PROPERTY(QVariantMap donutChart READ donutChart NOTIFY changed FINAL)

public:
    explicit NutritionWidgetModel(QObject *parent = nullptr);
    ~NutritionWidgetModel() override;

    [[nodiscard]] QString nutritionJson() const;
    void setNutritionJson(const QString &json);
    [[nodiscard]] QString servings() const;
    void setServings(const QString &servings);
    [[nodiscard]] double scale() const;
    void setScale(double scale);
    [[nodiscard]] QString chartStyle() const;
    void setChartStyle(const QString &style);
    [[nodiscard]] QString palette() const;
    void setPalette(const QString &palette);
    [[nodiscard]] QStringList enabledNutrients() const;
    void setEnabledNutrients(const QStringList &keys);
    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] QColor primaryColor() const;
    void setPrimaryColor(const QColor &color);
    [[nodiscard]] QColor errorColor() const;
    void setErrorColor(const QColor &color);
    [[nodiscard]] bool perServing() const;
    void setPerServing(bool perServing);

    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool showsToggle() const;
    [[nodiscard]] QString servingsLabel() const;
    [[nodiscard]] bool isDonut() const;
    [[nodiscard]] QString caloriesText() const;
    [[nodiscard]] bool hasCalories() const;
    [[nodiscard]] QString caloriesLabel() const;
    [[nodiscard]] QColor caloriesColor() const;
    [[nodiscard]] QString kcalLine() const;
    [[nodiscard]] QVariantList legend() const;
    [[nodiscard]] QVariantList mainRows() const;
    [[nodiscard]] QVariantList moreRows() const;
    [[nodiscard]] QString moreLabel() const;
    [[nodiscard]] bool isBars() const;

    [[nodiscard]] double donutSize() const;
    void setDonutSize(double size);
    [[nodiscard]] QVariantMap donutChart() const;

Q_SIGNALS:
    void changed();

private:
    template<typename T>
    void set(T &field, const T &value);
    void update();

    QString m_json;
    QString m_servings;
    double m_scale = 1;
    QString m_chartStyle;
    QString m_palette;
    QStringList m_enabled;
    QPointer<Catalogue> m_catalogue;
    QColor m_primary;
    QColor m_error;
    bool m_perServing = true;
    double m_donutSize = 116;

    std::optional<NutritionData> m_nutrition;
    std::optional<qint64> m_servingsCount;
    NutritionData m_values;
    QString m_servingsLabel;
    QString m_caloriesText;
    QString m_caloriesLabel;
    QColor m_caloriesColor;
    QString m_kcalLine;
    QVariantList m_legend;
    QVariantList m_mainRows;
    QVariantList m_moreRows;
    QString m_moreLabel;
};

} // namespace bw

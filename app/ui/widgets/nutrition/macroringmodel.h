#pragma once

#include "app/l10n/catalogue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace bw {

// What the macro ring shows of the grams it is given: how the energy of protein, carbohydrates and fat
// divides, the ring's arcs and the three figures beside it, and whether they fit beside the ring at
// the width at hand. The calories are only shown; the shares come from the grams alone.
class MacroRingModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double calories READ calories WRITE setCalories NOTIFY changed FINAL)
    Q_PROPERTY(double protein READ protein WRITE setProtein NOTIFY changed FINAL)
    Q_PROPERTY(double carbs READ carbs WRITE setCarbs NOTIFY changed FINAL)
    Q_PROPERTY(double fat READ fat WRITE setFat NOTIFY changed FINAL)
    // The width the ring and its figures share.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed FINAL)
    // The texts of the language shown (App.catalogue).
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY changed REQUIRED FINAL)

    // The calories rounded ("520").
    Q_PROPERTY(QString caloriesText READ caloriesText NOTIFY changed FINAL)
    // The ring on its 132-pixel square: { radius, stroke, arcs: [{ start, sweep, color }] }.
    Q_PROPERTY(QVariantMap ring READ ring NOTIFY changed FINAL)
    // Carbohydrates, fat and protein: each { percent, grams, label, color }.
    Q_PROPERTY(QVariantList stats READ stats NOTIFY changed FINAL)
    Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY changed FINAL)

public:
    explicit MacroRingModel(QObject *parent = nullptr);
    ~MacroRingModel() override;

    [[nodiscard]] double calories() const;
    void setCalories(double calories);
    [[nodiscard]] double protein() const;
    void setProtein(double grams);
    [[nodiscard]] double carbs() const;
    void setCarbs(double grams);
    [[nodiscard]] double fat() const;
    void setFat(double grams);
    [[nodiscard]] double width() const;
    void setWidth(double width);
    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);

    [[nodiscard]] QString caloriesText() const;
    [[nodiscard]] QVariantMap ring() const;
    [[nodiscard]] QVariantList stats() const;
    [[nodiscard]] bool sideBySide() const;

Q_SIGNALS:
    void changed();

private:
    void set(double &field, double value);

    double m_calories = 0;
    double m_protein = 0;
    double m_carbs = 0;
    double m_fat = 0;
    double m_width = 0;
    QPointer<Catalogue> m_catalogue;
};

} // namespace bw

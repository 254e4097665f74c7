#pragma once

#include "app/l10n/catalogue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {

class AppLocalizations;

// The scale sheet's state: the factor as applied in it, its texts, the slider and the chips. It starts
// at the factor of the screen (1 for 0 or less) and reports every factor it applies at once.
class ScaleSheetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The screen's factor when the sheet opens; set it once.
    Q_PROPERTY(double initialFactor READ scale WRITE setInitialFactor NOTIFY changed FINAL)
    // The recipe's servings text; empty for none.
    Q_PROPERTY(QString servings READ servings WRITE setServings NOTIFY changed FINAL)
    // The texts of the language shown (App.catalogue); no texts until it is set.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY changed REQUIRED FINAL)
    Q_PROPERTY(double scale READ scale NOTIFY changed FINAL)
    // Top right: the scaled servings ("6 servings"), else the factor ("2×") or the original's label.
    Q_PROPERTY(QString resultLabel READ resultLabel NOTIFY changed FINAL)
    // Below the title: the factor and the servings as written, or the hint to adjust quantities.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed FINAL)
    Q_PROPERTY(bool scaled READ isScaled NOTIFY changed FINAL)
    Q_PROPERTY(double sliderFrom READ sliderFrom NOTIFY changed FINAL)
    Q_PROPERTY(double sliderTo READ sliderTo NOTIFY changed FINAL)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY changed FINAL)
    Q_PROPERTY(int sliderSteps READ sliderSteps NOTIFY changed FINAL)
    Q_PROPERTY(QString factorText READ factorText NOTIFY changed FINAL)
    // The factor as the custom prompt starts with it ("2.5").
    Q_PROPERTY(QString customText READ customText NOTIFY changed FINAL)
    // The preset chips and then the custom one, each { label, factor, selected, custom }.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed FINAL)

public:
    explicit ScaleSheetModel(QObject *parent = nullptr);
    ~ScaleSheetModel() override;

    void setInitialFactor(double factor);
    [[nodiscard]] QString servings() const;
    void setServings(const QString &servings);
    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] double scale() const;
    [[nodiscard]] QString resultLabel() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool isScaled() const;
    [[nodiscard]] double sliderFrom() const;
    [[nodiscard]] double sliderTo() const;
    [[nodiscard]] double sliderValue() const;
    [[nodiscard]] int sliderSteps() const;
    [[nodiscard]] QString factorText() const;
    [[nodiscard]] QString customText() const;
    [[nodiscard]] QVariantList chips() const;

    // Applies a factor from the slider or a chip, within 0.25..100 at two decimals.
    Q_INVOKABLE void apply(double factor);
    // Applies a typed factor; false, changing nothing, for one that is not a number above 0 and at most
    // 100 written with a point.
    Q_INVOKABLE bool applyTyped(const QString &text);

Q_SIGNALS:
    void changed();
    // A factor was applied: the screen takes it over at once.
    void applied(double factor);

private:
    double m_scale = 1;
    QString m_servings;
    QPointer<Catalogue> m_catalogue;
};

} // namespace bw

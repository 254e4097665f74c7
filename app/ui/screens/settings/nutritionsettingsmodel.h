#pragma once

#include "app/l10n/catalogue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("app/ui/shell/shellstate.h")

namespace bw {

class ShellState;

// What the nutrition settings screen shows and changes: the three nutrition display settings as
// stored, the palette choices, the nutrient switches grouped as the nutrition panel lists them, and
// the fixed record its preview draws. It keeps nothing of its own: every choice goes to the settings
// notifier, and the stored settings it then publishes are what the screen shows.
class NutritionSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The shell whose settings it reads and writes (App.shell); nothing shows or changes without it.
    Q_PROPERTY(bw::ShellState *shell READ shell WRITE setShell NOTIFY settingsChanged FINAL)
    // The texts of the language shown (App.catalogue).
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY textsChanged REQUIRED FINAL)
    // The stored chart style ("donut", "bars") and palette ("classic", "warm", "cool", "mono").
    Q_PROPERTY(QString chartStyle READ chartStyle NOTIFY settingsChanged FINAL)
    Q_PROPERTY(QString palette READ palette NOTIFY settingsChanged FINAL)
    // The stored nutrient keys, in their stored order.
    Q_PROPERTY(QStringList enabledNutrients READ enabledNutrients NOTIFY settingsChanged FINAL)
    // The palettes in the order offered, each { value, name, dots }: dots are the carbohydrate, fat and
    // protein colours, in that order.
    Q_PROPERTY(QVariantList palettes READ palettes NOTIFY textsChanged FINAL)
    // The nutrient catalogue grouped by category, in the order the categories first appear, each
    // { title, rows }: the title is the category's name in upper case as the language writes it, and
    // each row { key, label, secondary, alwaysOn } (calories are always on).
    Q_PROPERTY(QVariantList groups READ groups NOTIFY textsChanged FINAL)
    // The preview's nutrition record as stored JSON; the same whatever the settings.
    Q_PROPERTY(QString previewNutrition READ previewNutrition CONSTANT FINAL)

public:
    explicit NutritionSettingsModel(QObject *parent = nullptr);
    ~NutritionSettingsModel() override;

    [[nodiscard]] ShellState *shell() const;
    void setShell(ShellState *shell);
    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] QString chartStyle() const;
    [[nodiscard]] QString palette() const;
    [[nodiscard]] QStringList enabledNutrients() const;
    [[nodiscard]] QVariantList palettes() const;
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] static QString previewNutrition();

    // Store the choice, also when it is the current one; a name that is no member stores nothing.
    Q_INVOKABLE void chooseChartStyle(const QString &style);
    Q_INVOKABLE void choosePalette(const QString &palette);
    // Adds the nutrient at the end of the list when absent, else removes it; calories are always shown
    // and never change here.
    Q_INVOKABLE void toggleNutrient(const QString &key);
    // Stores the default nutrients in their order, whatever was stored.
    Q_INVOKABLE void resetNutrients();

Q_SIGNALS:
    void settingsChanged();
    void textsChanged();

private:
    void retext();

    QPointer<ShellState> m_shell;
    QPointer<Catalogue> m_catalogue;
    QVariantList m_palettes;
    QVariantList m_groups;
};

} // namespace bw

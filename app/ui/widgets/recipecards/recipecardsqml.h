#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/widgets/recipecards/recipegridmetrics.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace bw {

class AppLocalizations;

// The texts of the recipe cards for QML, in the language of the catalogue that L10n shows. QML calls
// them through `texts` (RecipeCardFormat.texts.metaLine(prep, cook, servings)), which is announced again
// on a change of language, so that a binding shows the new language at once.
class RecipeCardFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // This object itself, for the calls of the texts that depend on the language.
    Q_PROPERTY(bw::RecipeCardFormat *texts READ texts NOTIFY languageChanged FINAL)

public:
    // The catalogue must outlive it. (Not constructible without one: QML would make its singleton with a
    // default constructor rather than through create().)
    explicit RecipeCardFormat(Catalogue &catalogue, QObject *parent = nullptr);
    ~RecipeCardFormat() override;

    static RecipeCardFormat *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    [[nodiscard]] RecipeCardFormat *texts();

    // The times are whole minutes or undefined/null for none; the servings a text or undefined.
    Q_INVOKABLE QString metaLine(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes, const QVariant &servings) const;
    // Empty for none.
    Q_INVOKABLE QString servingsLabel(const QVariant &servings) const;
    // The title as cards show it.
    Q_INVOKABLE QString displayTitle(const QString &title) const;

Q_SIGNALS:
    void languageChanged();

private:
    [[nodiscard]] const AppLocalizations &catalogue() const;

    QPointer<Catalogue> m_catalogue;
};

// Where scrolled lists stood, by a key of the screen's choosing, for as long as the program runs: a
// list that is made again under the same key (a tab shown anew, a screen returned to) scrolls back.
class ScrollPositions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void remember(const QString &key, double contentY);
    // The position remembered under the key; -1 when none is.
    Q_INVOKABLE double recall(const QString &key) const;

private:
    QHash<QString, double> m_positions;
};

// The cells of a recipe grid for its width: the columns, the cells' size and the spacing.
class RecipeGridLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The width given to the grid, its margins included.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputChanged FINAL)
    Q_PROPERTY(double leftMargin READ leftMargin WRITE setLeftMargin NOTIFY inputChanged FINAL)
    Q_PROPERTY(double rightMargin READ rightMargin WRITE setRightMargin NOTIFY inputChanged FINAL)
    Q_PROPERTY(double maxCardWidth READ maxCardWidth WRITE setMaxCardWidth NOTIFY inputChanged FINAL)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY inputChanged FINAL)
    // The cells, worked out once per change of the inputs and told only when they change, so that a
    // binding on them is not run again by an input that leaves them as they are.
    Q_PROPERTY(int columns READ columns NOTIFY cellsChanged FINAL)
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY cellsChanged FINAL)
    Q_PROPERTY(double cellHeight READ cellHeight NOTIFY cellsChanged FINAL)
    // Between columns: the spacing.
    Q_PROPERTY(double columnSpacing READ columnSpacing NOTIFY cellsChanged FINAL)
    // Between rows: the spacing and 4 more.
    Q_PROPERTY(double rowSpacing READ rowSpacing NOTIFY cellsChanged FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] double width() const;
    void setWidth(double width);
    [[nodiscard]] double leftMargin() const;
    void setLeftMargin(double margin);
    [[nodiscard]] double rightMargin() const;
    void setRightMargin(double margin);
    [[nodiscard]] double maxCardWidth() const;
    void setMaxCardWidth(double width);
    [[nodiscard]] double spacing() const;
    void setSpacing(double spacing);
    [[nodiscard]] int columns() const;
    [[nodiscard]] double cellWidth() const;
    [[nodiscard]] double cellHeight() const;
    [[nodiscard]] double columnSpacing() const;
    [[nodiscard]] double rowSpacing() const;

Q_SIGNALS:
    void inputChanged();
    void cellsChanged();

private:
    void set(double &field, double value);

    double m_width = 0;
    double m_leftMargin = 0;
    double m_rightMargin = 0;
    double m_maxCardWidth = 250;
    double m_spacing = 12;
    RecipeGridCells m_cells = recipeGridCells(0, 250, 12);
};

} // namespace bw

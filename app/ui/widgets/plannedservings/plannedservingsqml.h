#pragma once

#include "app/utils/ingredient/plannedservings.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The servings stepper's rules for QML: given the planned count and the recipe's servings text, what
// the stepper shows and what its buttons hand to the owner. Counts are whole numbers, or null for
// none; the servings text is a text, or null for none (the household setting's stepper).
class PlannedServingsStepperRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The planned count, or null.
    Q_PROPERTY(QVariant planned READ planned WRITE setPlanned NOTIFY inputChanged FINAL)
    // The recipe's free-text servings, or null.
    Q_PROPERTY(QVariant recipeServings READ recipeServings WRITE setRecipeServings NOTIFY inputChanged FINAL)
    // The count on show: the planned count, else the recipe's own rounded into 1..99; null for none
    // ("Recipe's servings").
    Q_PROPERTY(QVariant shown READ shown NOTIFY inputChanged FINAL)
    // The planned count differs from the recipe's own.
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool fewerEnabled READ fewerEnabled NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool moreEnabled READ moreEnabled NOTIFY inputChanged FINAL)
    // What a press of minus or plus hands to the owner: a count, or null (back to the recipe's own).
    Q_PROPERTY(QVariant fewer READ fewer NOTIFY inputChanged FINAL)
    Q_PROPERTY(QVariant more READ more NOTIFY inputChanged FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] QVariant planned() const;
    void setPlanned(const QVariant &planned);
    [[nodiscard]] QVariant recipeServings() const;
    void setRecipeServings(const QVariant &servings);
    [[nodiscard]] QVariant shown() const;
    [[nodiscard]] bool highlighted() const
    {
        return m_state.highlighted;
    }
    [[nodiscard]] bool fewerEnabled() const
    {
        return m_state.fewerEnabled;
    }
    [[nodiscard]] bool moreEnabled() const
    {
        return m_state.moreEnabled;
    }
    [[nodiscard]] QVariant fewer() const;
    [[nodiscard]] QVariant more() const;

Q_SIGNALS:
    void inputChanged();

private:
    void update();

    std::optional<qint64> m_planned;
    std::optional<QString> m_recipeServings;
    PlannedServingsStepperState m_state = plannedServingsStepper(std::nullopt, std::nullopt);
};

} // namespace bw

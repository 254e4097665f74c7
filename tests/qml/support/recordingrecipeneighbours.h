#pragma once

#include "app/ui/neighbours/recipeneighbourset.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace bw {

// Neighbours that record every call for Qt Quick Tests, with the answers and the sharing set by the
// test.
class RecordingRecipeNeighbours : public RecipeNeighbourSet
{
    Q_OBJECT
    QML_ELEMENT
    // The chooser's answer: the ids chosen; an empty list stands for a dismissed chooser.
    Q_PROPERTY(QStringList chooserAnswer MEMBER m_chooserAnswer NOTIFY recorded FINAL)
    // Cookbooks another account shares with this one, and those of them that this one may add to.
    Q_PROPERTY(QStringList sharedCookbooks READ sharedCookbooks WRITE setSharedCookbooks NOTIFY collaborationChanged FINAL)
    Q_PROPERTY(QStringList editableCookbooks READ editableCookbooks WRITE setEditableCookbooks NOTIFY collaborationChanged FINAL)
    // The calls, oldest first, each a map: { "call": "cook", "recipeId": ..., "scale": ... } and the
    // like for "choose", "share", "print", "mealPlan", "shopping", "nutrition", "publish", "enhance",
    // "dirty", "sync" and "bulkNutrition" (with its "cookbookId").
    Q_PROPERTY(QVariantList calls READ calls NOTIFY recorded FINAL)
    // The nutrition sheet's answer as nutrition JSON text; empty for a sheet closed without one.
    Q_PROPERTY(QString nutritionAnswer MEMBER m_nutritionAnswer NOTIFY recorded FINAL)
    // Whether a nutrition calculation is offered at all (set before the screen reads it).
    Q_PROPERTY(bool nutritionAvailable MEMBER m_nutritionAvailable NOTIFY recorded FINAL)

public:
    explicit RecordingRecipeNeighbours(QObject *parent = nullptr);

    [[nodiscard]] QStringList sharedCookbooks() const;
    void setSharedCookbooks(const QStringList &ids);
    [[nodiscard]] QStringList editableCookbooks() const;
    void setEditableCookbooks(const QStringList &ids);
    [[nodiscard]] QVariantList calls() const;

    // The calls of one kind.
    Q_INVOKABLE [[nodiscard]] QVariantList callsOf(const QString &call) const;
    Q_INVOKABLE void clear();

    // For the recording neighbours themselves.
    void record(QVariantMap call);
    [[nodiscard]] std::optional<QStringList> chooserAnswer() const;
    [[nodiscard]] std::optional<NutritionData> nutritionAnswer() const;
    [[nodiscard]] bool nutritionAvailable() const
    {
        return m_nutritionAvailable;
    }

Q_SIGNALS:
    void recorded();

private:
    // The account's collaboration, which the neighbours only point to.
    std::unique_ptr<recipeview::Collaboration> m_collaboration;
    QStringList m_shared;
    QStringList m_editable;
    QStringList m_chooserAnswer;
    QString m_nutritionAnswer;
    bool m_nutritionAvailable = true;
    QVariantList m_calls;
};

} // namespace bw

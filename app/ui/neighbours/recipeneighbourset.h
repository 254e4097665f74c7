#pragma once

#include "app/ui/neighbours/recipeneighbours.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The recipe screen's neighbours as one object that a screen is handed: the composition root keeps
// the stand-ins (App.recipeScreens.neighbours), and Qt Quick Tests give recording ones of their own.
class RecipeNeighbourSet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root keeps the recipe screen's neighbours; tests make recording ones.")

public:
    explicit RecipeNeighbourSet(recipeview::RecipeNeighbours neighbours, QObject *parent = nullptr);
    ~RecipeNeighbourSet() override;

    [[nodiscard]] recipeview::RecipeNeighbours &neighbours();

Q_SIGNALS:
    // The shared cookbooks or their rights changed: a shown recipe may have become read-only.
    void collaborationChanged();

private:
    recipeview::RecipeNeighbours m_neighbours;
};

} // namespace bw

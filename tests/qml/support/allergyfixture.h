#pragma once

#include "app/ui/screens/settings/allergies/allergysettingsservices.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace bw {
class AppRoot;
} // namespace bw

namespace bw::test {

// The allergy settings screen's services for the Qt Quick tests, as AllergyFixture in the module
// BrindlewickTesting: the test root's own, with ways to set and read the allergy setting, the
// warnings turned off per recipe and the recipes they name.
class AllergyFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::AllergySettingsServices *services READ services CONSTANT FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit AllergyFixture(QObject *parent = nullptr);
    ~AllergyFixture() override;

    [[nodiscard]] AllergySettingsServices *services() const;

    // The allergy setting by stored keys ("tree_nuts").
    Q_INVOKABLE void setAllergens(const QStringList &keys);
    Q_INVOKABLE [[nodiscard]] QStringList storedAllergens() const;
    // Turns the warning off for the recipe's allergens, named by member names ("treeNuts").
    Q_INVOKABLE void dismiss(const QString &recipeId, const QStringList &names);
    // The stored form of the warnings turned off ("r1|milk,eggs").
    Q_INVOKABLE [[nodiscard]] QStringList storedDismissed() const;
    // A live recipe in the starter cookbook.
    Q_INVOKABLE void addRecipe(const QString &id, const QString &title);
    // No allergens chosen, no warning turned off, none of the fixture's recipes.
    Q_INVOKABLE void reset();

private:
    AppRoot &m_root;
};

} // namespace bw::test

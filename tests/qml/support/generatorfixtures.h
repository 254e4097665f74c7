#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace bw {
class AppDatabase;
class AppRoot;
} // namespace bw

namespace bw::test {

// The shopping list generator's fixtures for the Qt Quick tests, as GeneratorFixtures in the module
// BrindlewickTesting: recipes linked as the tests need them, written into the test root's library,
// and the lists, items and meal plans read back after an add. Each call waits for its database job.
class GeneratorFixtures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The root whose library the fixtures write; set by the test program before any test runs.
    static void setRoot(AppRoot *root);
    static GeneratorFixtures *create(QQmlEngine *engine, QJSEngine *scriptEngine);
    // The test root's library; the program stops when no root was set.
    static AppDatabase &database();

    // Empties the recipes, shopping lists and meal plans and the pantry (items and basics: the root's
    // store, which the generator asks, then covers nothing), and sets the ingredient layout back to
    // inline.
    Q_INVOKABLE void reset();
    // The pantry holds exactly these items and basics.
    Q_INVOKABLE void setPantry(const QStringList &items, const QStringList &basics);
    // "soup": onion 2, salt 1 tsp, carrots 3; no links. Serves 4.
    Q_INVOKABLE void addSoup();
    // "curry": four lines whose names take several words (a narrow first layout wraps them), with
    // amounts and units; no links.
    Q_INVOKABLE void addCurry();
    // "pancakes": salt (no amount), eggs 2, flour 1 cup; no links.
    Q_INVOKABLE void addPancakes();
    // "tacos": tortillas 8 and a salsa line linked to "roja" (factor 2) and "verde" (factor 1).
    Q_INVOKABLE void addTacos();
    // A meal of the recipe on the local midnight of the day (month 1 to 12).
    Q_INVOKABLE void planMeal(const QString &recipeId, int year, int month, int day);
    Q_INVOKABLE void setColumnarIngredients(bool columnar);
    // Deletes the object at once: a script's destroy() waits for the event loop, and a caller meant to be
    // gone before an answer arrives could still be there when it does.
    Q_INVOKABLE void destroyNow(QObject *object);
    // The lists by name: name and items (name, quantity, unit), items by sort order.
    Q_INVOKABLE [[nodiscard]] QVariantList lists() const;
    Q_INVOKABLE [[nodiscard]] int mealPlanCount() const;

private:
    using QObject::QObject;

    int m_lines = 0;
};

} // namespace bw::test

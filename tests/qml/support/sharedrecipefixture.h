#pragma once

#include "app/ui/screens/share/sharedrecipemodel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace bw::test {

// The shared recipe view's models for the Qt Quick tests, as SharedRecipeFixture in the module
// BrindlewickTesting: each made from a recipe object's JSON text, its photos answered through the share
// address rule with one picture of the program's own, and every path given an address recorded.
class SharedRecipeFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The photo paths that were given an address, in order.
    Q_PROPERTY(QStringList addressed READ addressed NOTIFY addressedChanged FINAL)
    // Where the screenshots go (BRINDLEWICK_SCREENSHOT_DIR); empty for none.
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT FINAL)

public:
    explicit SharedRecipeFixture(QObject *parent = nullptr);

    // A model of the recipe object in the text, owned by the fixture; an unreadable text reads as null.
    Q_INVOKABLE bw::SharedRecipeModel *recipe(const QString &json);

    [[nodiscard]] QStringList addressed() const;
    [[nodiscard]] QString screenshotDir() const;

Q_SIGNALS:
    void addressedChanged();

private:
    QStringList m_addressed;
};

} // namespace bw::test

#pragma once

#include "app/ui/screens/recipe/recipescreenview.h"
#include "tests/support/platform/fakeurllauncher.h"
#include "tests/support/platform/recordinghaptics.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::test {

// The recipe screens' services of the test root (App.recipeScreens) with a fake opener of addresses
// and recording haptics in their place, as RecipeScreenTestServices in the module BrindlewickTesting:
// a screen given `services` opens its source link through `launcher` and clicks through `haptics`.
class RecipeScreenTestServices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::RecipeScreenServices *services READ services CONSTANT FINAL)
    Q_PROPERTY(bw::FakeUrlLauncher *launcher READ launcher CONSTANT FINAL)
    Q_PROPERTY(bw::RecordingHaptics *haptics READ haptics CONSTANT FINAL)

public:
    explicit RecipeScreenTestServices(QObject *parent = nullptr);
    ~RecipeScreenTestServices() override;

    [[nodiscard]] RecipeScreenServices *services() const;
    [[nodiscard]] FakeUrlLauncher *launcher();
    [[nodiscard]] RecordingHaptics *haptics();

private:
    FakeUrlLauncher m_launcher;
    RecordingHaptics m_haptics;
    std::unique_ptr<RecipeScreenServices> m_services;
};

} // namespace bw::test

#pragma once

#include "app/database/appdatabase.h"
#include "app/l10n/catalogue.h"
#include "app/router/approuter.h"
#include "app/ui/screens/craving/cravingservices.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/recordingcommunityfeed.h"

#include <QObject>
#include <QTemporaryDir>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::test {

// The craving wizard's services for the Qt Quick tests, as CravingFixture in the module
// BrindlewickTesting: a library file of its own, a community feed that answers what the test gives it,
// timers that move when the test says and a router that opened the wizard over the More screen.
class CravingFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::CravingServices *services READ services CONSTANT FINAL)
    Q_PROPERTY(bw::AppRouter *router READ router CONSTANT FINAL)

public:
    explicit CravingFixture(QObject *parent = nullptr);
    ~CravingFixture() override;

    [[nodiscard]] CravingServices *services();
    [[nodiscard]] AppRouter *router();

    // Writes a recipe: { id, title, courseId, prep, cook, servings }, the absent ones empty.
    Q_INVOKABLE void addRecipe(const QVariantMap &recipe);
    // The feed's next answer: recipes { id (absent for none), title, publicationId }.
    Q_INVOKABLE void answerCommunity(const QVariantList &recipes);
    Q_INVOKABLE void advance(int milliseconds);

private:
    QTemporaryDir m_folder;
    AppDatabase m_database;
    Catalogue m_catalogue;
    AppRouter m_router;
    ManualTimers m_timers;
    RecordingCommunityFeed m_feed;
    std::unique_ptr<CravingServices> m_services;
};

} // namespace bw::test

#pragma once

#include "app/services/pantry/cravingservice.h"

#include <QObject>

namespace bw {

class AppDatabase;
class Catalogue;
class OneShotTimers;
class Router;

namespace community {
class CommunityRecipeFeed;
}

// What every craving wizard works with, made once by the composition root (App.craving): the library
// and the community feed it searches, the router that opens a result, the timers that let the cards in,
// the catalogue and the draws of the shuffles.
class CravingServices : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        AppDatabase &database;
        community::CommunityRecipeFeed &feed;
        Router &router;
        OneShotTimers &timers;
        Catalogue &catalogue;
        pantry::CravingDraw draw;
    };

    explicit CravingServices(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] const Dependencies &dependencies() const
    {
        return m_dependencies;
    }
    // A search service of its own for one search.
    [[nodiscard]] pantry::CravingService newSearch() const;

private:
    Dependencies m_dependencies;
};

} // namespace bw

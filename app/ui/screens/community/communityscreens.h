#pragma once

#include "app/services/community/photoplan.h"

#include <QObject>
#include <QString>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Catalogue;
class Clock;
class CommunityFeedActions;
class DatabaseProviders;
class OneShotTimers;
class Preferences;
class Router;
namespace account {
class AuthService;
}
namespace recipeview {
class Collaboration;
}
namespace community {
class AdminService;
class CommunityService;
} // namespace community

// What every community screen works with, made once by the composition root (App.community). Qt Quick
// tests make their own over a fake backend.
class CommunityScreens : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        community::CommunityService &community;
        community::AdminService &admin;
        account::AuthService &auth;
        Preferences &preferences;
        const Clock &clock;
        // The waits of the filter sheet's tag search and count.
        OneShotTimers &timers;
        Router &router;
        Catalogue &catalogue;
        CommunityFeedActions &actions;
        AppSnackbar *snackbar = nullptr;
        // The public photo addresses' base, for the community photos and avatars.
        QString baseUrl;
        // The library that downloads and saved recipes are written to, and its watched cookbook list.
        AppDatabase &database;
        DatabaseProviders &providers;
        // Which shared cookbooks the user may add to: a saved recipe lands only where it may.
        const recipeview::Collaboration &collaboration;
        // The image service's capped downloads into the documents folder, for the photos that come
        // with a download or a saved recipe.
        community::CommunityPhotoPlan::Downloader photoDownloader;
    };

    explicit CommunityScreens(Options options, QObject *parent = nullptr);
    ~CommunityScreens() override;

    [[nodiscard]] const Options &options() const
    {
        return m_options;
    }
    // Whether an account is signed in (a user and a token): the followed creators are asked only then.
    [[nodiscard]] Q_INVOKABLE bool signedIn() const;

    // The preference of the feed's view mode: "list" or "grid".
    static constexpr const char *viewModeKey = "community_view_mode";

private:
    Options m_options;
};

} // namespace bw

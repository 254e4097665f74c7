#pragma once

#include "tests/e2e/journeys.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakebrowser.h"
#include "tests/support/platform/memorysecurestore.h"

#include "app/services/http/httpclient.h"

#include <QString>

#include <functional>
#include <memory>

namespace bw::e2e {

// What the program under the robot has in place of the backend, the identity provider and the user's
// browser, for the journeys that reach them: the one fake backend on loopback TLS, a browser that
// follows the sign-in's address there and brings the redirect back, and a secure store in memory. The
// program's own guard stays as it is for everything else; only the backend's requests reach the fake.
// A journey's stage derives from it and adds the accounts and data it needs.
struct BackendStage
{
    test::FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::FakeBrowser browser { backend };
    MemorySecureStore store;

    // Puts the backend, the browser and the store behind the program's account.
    void fill(AppRoot::Seams &seams);
};

// Opens the sign-in sheet as a feature that needs an account asks for it, on every layout alike.
void askForSignIn(Robot &robot);
// Signs in from the sheet at the fake backend, and waits until the banner "Signed in as <name>" has
// come and gone by itself.
void signInFromSheet(Robot &robot, const QString &name);
// Once the splash screen has ended: asks for the sign-in sheet and signs in as the named account.
void signInOnceStarted(Robot &robot, const QString &name);

// A journey that walks with its stage, which is made before the program (after `before` has written
// the home's folders, when given) and kept until the program has ended, as the program's account holds
// on to it.
template<typename Stage>
[[nodiscard]] Journey stagedJourney(const QString &name, void (*walk)(Robot &, Stage &), std::function<void(const Folders &)> before = {})
{
    auto current = std::make_shared<Stage *>(nullptr);
    return { .name = name,
        .inEveryLanguage = false,
        .walk = [current, walk](Robot &robot) { walk(robot, **current); },
        .prepare = [current, before = std::move(before)](const Folders &folders) -> std::shared_ptr<void> {
            if (before) {
                before(folders);
            }
            auto stage = std::make_shared<Stage>();
            *current = stage.get();
            return stage;
        },
        .seams = [current](AppRoot::Seams &seams) { (*current)->fill(seams); } };
}

} // namespace bw::e2e

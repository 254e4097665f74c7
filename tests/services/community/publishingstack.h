#pragma once

#include "app/providers/databaseproviders.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/services/http/httpclient.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <QUuid>

#include <memory>

namespace bw::community {

// One publishing device as the publishing tests need it: a real library file on a held clock, the
// fake backend on loopback TLS with a session of the account services, the catalogue client and the
// device's records of its own publications.
struct PublishingStack
{
    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    test::FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    PublishRecords records { preferences, &QUuid::createUuid };
};

} // namespace bw::community

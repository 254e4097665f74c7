#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/main.h"
#include "app/platform/clock.h"
#include "app/platform/filepreferences.h"
#include "app/platform/folders.h"
#include "app/platform/localdeeplinksource.h"
#include "app/root/approot.h"
#include "app/services/onboarding/onboardingservice.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace bw::bench {

// Before the application object: the screens are drawn offscreen.
inline void useOffscreenPlatform()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareEnvironment();
}

// The program's composition root as the screen benchmarks run it: offscreen, over folders of its own
// below a temporary base, with the first start's offer of starter recipes taken as answered, so the
// program opens on its home screen. What the benchmark puts in the folders (a library file) goes there
// through prepare, before the root opens anything.
class OffscreenRoot
{
public:
    explicit OffscreenRoot(QGuiApplication &application, const std::function<void(const Folders &)> &prepare = {})
    {
        QStandardPaths::setTestModeEnabled(true);
        prepareApplication(application);
        m_folders = Folders::under(m_base.path());
        if (!m_folders.ensureExist()) {
            qFatal("The bench's folders could not be made");
        }
        if (prepare) {
            prepare(m_folders);
        }
        m_root = std::make_unique<AppRoot>(AppRoot::Seams {
            .folders = m_folders,
            .clock = systemClock(),
            .preferences = std::make_unique<FilePreferences>(m_folders),
            .deepLinks = std::make_unique<LocalDeepLinkSource>(m_base.filePath(QStringLiteral("links")), QUrl()),
            .services = neighbours::NeighbourServices::doNothing(),
        });
        m_root->preferences().setBoolean(OnboardingService::offeredKey.toString(), true);
    }

    [[nodiscard]] const QTemporaryDir &base() const
    {
        return m_base;
    }
    [[nodiscard]] const Folders &folders() const
    {
        return m_folders;
    }
    [[nodiscard]] AppRoot &root() const
    {
        return *m_root;
    }
    // Every engine must have gone before.
    void reset()
    {
        m_root.reset();
    }

private:
    QTemporaryDir m_base;
    Folders m_folders;
    std::unique_ptr<AppRoot> m_root;
};

} // namespace bw::bench

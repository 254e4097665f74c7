#pragma once

#include "app/database/appdatabase.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/main.h"
#include "app/platform/clock.h"
#include "app/platform/filepreferences.h"
#include "app/platform/folders.h"
#include "app/platform/localdeeplinksource.h"
#include "app/root/approot.h"
#include "app/services/onboarding/onboardingservice.h"

#include "bench/benchlibrary.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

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

// The user's folders of a program started as a user starts it, in a process of its own, over a copy of
// a library file: HOME and the runtime folder lie below home and the other XDG folders are unset, so
// nothing reaches the user's own, and the first start's book has been and gone, as in a library in use
// since an earlier start. Nothing when the folders or the copy cannot be made.
inline std::optional<Folders> userFoldersOver(const QTemporaryDir &home, const QString &library)
{
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    for (const char *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_DOCUMENTS_DIR" }) {
        qunsetenv(variable);
    }
    const Folders folders = Folders::standard();
    if (!folders.ensureExist() || !copyLibrary(library, QDir(folders.documents).filePath(AppDatabase::fileName.toString()))) {
        return std::nullopt;
    }
    FilePreferences preferences(folders);
    preferences.setBoolean(OnboardingService::offeredKey.toString(), true);
    preferences.setBoolean(OnboardingService::completeKey.toString(), true);
    return folders;
}

} // namespace bw::bench

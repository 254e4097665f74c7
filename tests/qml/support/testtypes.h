#pragma once

#include "tests/support/fakeimageurllookup.h"
#include "tests/support/platform/fakebarcodescanner.h"
#include "tests/support/platform/fakeplatformbrightness.h"
#include "tests/support/platform/fakeurllauncher.h"
#include "tests/support/platform/fakewindowmanager.h"
#include "tests/support/platform/recordinghaptics.h"

#include <QtQml/qqml.h>

// The fakes of the program's seams as QML types of the module BrindlewickTesting, for the Qt Quick
// Tests to hand the screens in place of the composition root's objects.
namespace bw::test::qmltypes {

// Acts on no window: records the requests and keeps the state they ask for.
struct FakeWindowManagerForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FakeWindowManager)
    QML_NAMED_ELEMENT(FakeWindowManager)
};

// Records every address and answers with the outcome set.
struct FakeUrlLauncherForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FakeUrlLauncher)
    QML_NAMED_ELEMENT(FakeUrlLauncher)
};

// Counts the clicks and impacts.
struct RecordingHapticsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecordingHaptics)
    QML_NAMED_ELEMENT(RecordingHaptics)
};

// Answers only when told.
struct FakeImageUrlLookupForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FakeImageUrlLookup)
    QML_NAMED_ELEMENT(FakeImageUrlLookup)
};

// A camera scanner that reads the codes and fails as the test says.
struct FakeBarcodeScannerForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FakeBarcodeScanner)
    QML_NAMED_ELEMENT(FakeBarcodeScanner)
};

// The desktop's brightness as the test sets it (setPrefersDark).
struct FakePlatformBrightnessForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FakePlatformBrightness)
    QML_NAMED_ELEMENT(FakePlatformBrightness)
};

} // namespace bw::test::qmltypes

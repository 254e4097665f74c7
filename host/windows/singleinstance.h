#pragma once
// One running instance per logon: a start first looks for the running window and hands it its launch
// link; failing that it takes the named mutex, and while another start owns it waits for that one's
// window to appear.

#include <cstdint>
#include <string_view>

namespace bw::winhost {

// The class of the main window: registered, created, unregistered and looked for under this name.
inline constexpr char16_t kHostWindowClassName[] = u"BrindlewickHostWindow";
inline constexpr char16_t kWindowTitle[] = u"Brindlewick";
inline constexpr char16_t kSingleInstanceMutexName[] = u"Local\\Kestrane.Brindlewick.SingleInstance";
// The tag of the WM_COPYDATA message that carries a launch link ("BWLK").
inline constexpr std::uintptr_t kLaunchLinkTag = 0x4B4C5742;
// How long a later start waits for the running instance to take its link.
inline constexpr std::uint32_t kHandOverTimeoutMs = 5000;
inline constexpr int kMutexWaits = 50;
inline constexpr std::uint32_t kMutexWaitMs = 100;

// The show state that brings a window back as it was: a minimised one is restored, a maximised one stays
// maximised, any other is shown normally.
int showStateFor(int currentShowCommand);

// Finds the running instance's window and, when it belongs to this program, sends it the link; only when
// the running instance answers that it took the link is the window brought forward and true returned.
bool handOverToRunningInstance(std::u16string_view title, std::string_view link);

enum class StartRole {
    HandedOver, // the running instance took the link: this start ends with exit code 0
    RunningInstance, // this start goes on to open the main window
};

// The start's single-instance steps: hand over, else take the mutex, and while another start holds it,
// wait for it in steps, trying the hand-over after each time-out. The mutex handle stays open for the
// process's life.
StartRole settleSingleInstance(std::u16string_view title, std::string_view link);

} // namespace bw::winhost

#pragma once

#include <QtGlobal>

#include <chrono>
#include <memory>

namespace bw {
class Clock;
}

namespace bw::sync {

// The window in which changes from the server are being written: while any remote action runs (a page
// apply, a cover write, a collaborative-list apply), and until the linger after the last of them
// ended. It tells no local change from a remote one: each database job says which of its writes were
// local. Actions are counted: one that ends while another still runs never shortens the other's
// window.
class QuietWindow
{
public:
    static constexpr std::chrono::milliseconds defaultLinger { 800 };

    // One running remote action, from the hold's making to its end (its destruction, or end()).
    class Hold
    {
    public:
        Hold() = default;
        Hold(Hold &&other) noexcept;
        Hold &operator=(Hold &&other) noexcept;
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        ~Hold();

        // Ends the action now; a second end does nothing.
        void end();

    private:
        friend class QuietWindow;
        struct State;
        explicit Hold(std::shared_ptr<State> state);
        std::shared_ptr<State> m_state;
    };

    explicit QuietWindow(const Clock &clock, std::chrono::milliseconds linger = defaultLinger);
    ~QuietWindow();
    Q_DISABLE_COPY_MOVE(QuietWindow)

    // A remote action starts; the hold may outlive the window, whose state it shares.
    [[nodiscard]] Hold hold();
    // The same without a hold object, for callers that bracket their action themselves; every begin()
    // needs its end().
    void begin();
    void end();

    // Whether a remote action runs, or ended less than the linger ago.
    [[nodiscard]] bool quiet() const;
    // How many remote actions run.
    [[nodiscard]] int running() const;

private:
    std::shared_ptr<Hold::State> m_state;
};

} // namespace bw::sync

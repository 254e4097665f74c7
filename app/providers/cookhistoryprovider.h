#pragma once

#include "app/providers/observablestate.h"
#include "app/services/cookhistoryservice/cookhistoryservice.h"

namespace bw {

class Preferences;

// The cook history as the dinner suggestions read it (recipe id to the time it was last cooked):
// read when made and again whenever cooking mode records a cook and invalidates it. The preferences
// must outlive the state.
class CookHistoryState final : public ObservableState<CookHistory>
{
public:
    explicit CookHistoryState(const Preferences &preferences, QObject *parent = nullptr);

    // The stored history changed: its readers read it again.
    void invalidate();
    // How many times the history was read, for tests that it was read again.
    [[nodiscard]] int reads() const;

private:
    void read();

    const Preferences &m_preferences;
    int m_reads = 0;
};

} // namespace bw

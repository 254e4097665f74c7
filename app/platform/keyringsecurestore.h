#pragma once

#include "app/platform/securestore.h"

#include <memory>

namespace bw {

// The desktop's keyring through the Secret Service (qtkeychain), under one service name. When no
// keyring answers (no session bus, or none that keeps secrets, as on build machines), the values are
// kept in this process's memory from then on, so a sign-in still works until the program ends; they
// are never written to a file in its place. A keyring that answers and refuses is a failure.
class KeyringSecureStore final : public SecureStore
{
public:
    explicit KeyringSecureStore(QString service);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // Whether the values live in memory because no keyring answered.
    [[nodiscard]] bool isInMemory() const;

private:
    struct State;

    // Shared with the jobs in flight, which answer into it after the keyring did: the store may be
    // gone by then (the program ends while the keyring is asked).
    std::shared_ptr<State> m_state;
};

} // namespace bw

#pragma once

#include <map>
#include <memory>

namespace bw {

// One state of the container: made on first access and kept, listening, for the container's life.
template<typename State>
class StateEntry
{
public:
    // The state, made by make() (a std::unique_ptr<State>) on the first call.
    template<typename Make>
    State &get(Make &&make)
    {
        if (!m_state) {
            m_state = make();
        }
        return *m_state;
    }

private:
    std::unique_ptr<State> m_state;
};

// A state per distinct argument: each made on first access for its key and kept for the container's
// life, independent of the others.
template<typename Key, typename State>
class StateFamily
{
public:
    // The key's state, made by make(key) (a std::unique_ptr<State>) on the first call for it.
    template<typename Make>
    State &get(const Key &key, Make &&make)
    {
        std::unique_ptr<State> &state = m_states[key];
        if (!state) {
            state = make(key);
        }
        return *state;
    }

private:
    std::map<Key, std::unique_ptr<State>> m_states;
};

} // namespace bw

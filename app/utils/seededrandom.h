#pragma once

#include <QtGlobal>

namespace bw {

// A generator that gives the same numbers for the same seed on every platform, for pictures that must
// look the same at every paint and in every run (sparkles, paper grain). SplitMix64: small and fast.
class SeededRandom
{
public:
    explicit SeededRandom(quint64 seed) : m_state(seed)
    {
    }

    // An integer from 0 to bound - 1.
    quint32 nextInt(quint32 bound)
    {
        return quint32(((next() >> 32) * bound) >> 32);
    }

    // A fraction from 0 up to 1 with 53 random bits: a draw below 2^26 and one below 2^27.
    double nextDouble()
    {
        const quint64 high = nextInt(1U << 26);
        const quint64 low = nextInt(1U << 27);
        return double((high << 27) + low) / double(quint64(1) << 53);
    }

private:
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    quint64 m_state;
};

} // namespace bw

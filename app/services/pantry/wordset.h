#pragma once

#include <QSet>
#include <QStringView>

#include <cstddef>

namespace bw::pantry {

// A table of words as a set of views of its constant texts, so that a token is looked up without a copy.
template<std::size_t N>
[[nodiscard]] QSet<QStringView> wordSet(const QStringView (&words)[N])
{
    QSet<QStringView> set;
    set.reserve(qsizetype(N));
    for (QStringView word : words) {
        set.insert(word);
    }
    return set;
}

} // namespace bw::pantry

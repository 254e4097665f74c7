#include "app/models/keyedlistmodel.h"

namespace bw::keyedlist {

std::vector<bool> longestIncreasing(const std::vector<int> &ranks)
{
    std::vector<bool> marks(ranks.size(), false);
    if (ranks.empty()) {
        return marks;
    }
    // Patience sorting: ends[length - 1] is the place of the lowest rank that ends an increasing run of
    // that length so far, and each place remembers the one before it in its run.
    std::vector<int> ends;
    std::vector<int> before(ranks.size(), -1);
    for (int place = 0; place < int(ranks.size()); ++place) {
        const auto slot
            = std::lower_bound(ends.begin(), ends.end(), ranks[std::size_t(place)], [&ranks](int end, int rank) { return ranks[std::size_t(end)] < rank; });
        if (slot != ends.begin()) {
            before[std::size_t(place)] = *(slot - 1);
        }
        if (slot == ends.end()) {
            ends.push_back(place);
        } else {
            *slot = place;
        }
    }
    for (int place = ends.back(); place >= 0; place = before[std::size_t(place)]) {
        marks[std::size_t(place)] = true;
    }
    return marks;
}

} // namespace bw::keyedlist

#include "moc_keyedlistmodel.cpp"

// A type of the program's namespace with a qHash of its own comes first, before the codecs: a header
// that declares one may be read before the database's (as a screen's sources are in one unit), and an
// optional field's hash must still find Qt's hash of a plain number.
#include <QHashFunctions>

#include <cstddef>

namespace bw {
struct OwnHashedValue
{
    int value = 0;
};
[[nodiscard]] inline size_t qHash(const OwnHashedValue &value, size_t seed = 0) noexcept
{
    return ::qHash(value.value, seed);
}
} // namespace bw

#include "app/database/fieldcodec.h"

#include <gtest/gtest.h>

#include <optional>

namespace bw::test {

TEST(FieldCodecTest, AnOptionalFieldHashesWithOwnHashesOfTheNamespaceInView)
{
    constexpr size_t seed = 7;
    using Codec = FieldCodec<std::optional<qint64>>;
    EXPECT_EQ(Codec::hash(std::nullopt, seed), ::qHash(0, seed));
    EXPECT_EQ(Codec::hash(qint64(41), seed), FieldCodec<qint64>::hash(41, seed));
}

} // namespace bw::test

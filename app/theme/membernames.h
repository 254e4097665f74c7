#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace bw {

// The member names of an enumeration whose values are stored as text, in declaration order. Specialise
// it beside an enumeration whose members run from 0 upwards in that order, with
//     static constexpr std::array<QStringView, N> names{...};
template<typename Enum>
struct MemberNames;

// The name a value is stored under.
template<typename Enum>
[[nodiscard]] QString memberName(Enum value)
{
    return MemberNames<Enum>::names.at(static_cast<std::size_t>(value)).toString();
}

// The first member, in declaration order, whose name equals the text; nothing when none does.
template<typename Enum>
[[nodiscard]] std::optional<Enum> memberNamed(QStringView name)
{
    const auto &names = MemberNames<Enum>::names;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == name) {
            return static_cast<Enum>(index);
        }
    }
    return std::nullopt;
}

// Every member, in declaration order.
template<typename Enum>
[[nodiscard]] constexpr std::array<Enum, MemberNames<Enum>::names.size()> allMembers()
{
    std::array<Enum, MemberNames<Enum>::names.size()> members {};
    for (std::size_t index = 0; index < members.size(); ++index) {
        members[index] = static_cast<Enum>(index);
    }
    return members;
}

} // namespace bw

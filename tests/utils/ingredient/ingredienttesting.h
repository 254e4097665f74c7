#pragma once

#include <QString>

#include <optional>

// What the ingredient tests share.
namespace bw::testhelpers {

// No amount, no unit: reads better in a table of expected readings than std::nullopt.
inline constexpr auto none = std::nullopt;

// A text in and the text expected out.
struct TextCase
{
    QString input;
    QString expected;
};

} // namespace bw::testhelpers

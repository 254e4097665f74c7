/*
 * Checks the six rules that turn a custom theme's colours into their dark or light counterparts.
 * Single colours with known answers come first, then whole seed sets, then a long pseudo-random
 * run against a fixture. The rules table serves the first and the last: the parameterised cases
 * look a rule up by name, and the long run applies the rules in table order. That run hashes its
 * results as text, so the order of the table, the hex format and the generator all have to agree
 * with the fixture.
 */
#include "app/theme/customthemecolors.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using Rule = std::function<Argb(Argb)>;

struct NamedRule
{
    const char *name;
    Rule rule;
};

// The order is part of the fixture's digest, since each hashed line lists the results in this
// sequence. Adding, removing or moving a rule needs a fixture made for the new order.
const std::array<NamedRule, 6> rules { {
    { "autoDarkBackground", autoDarkBackground },
    { "autoDarkPrimary", autoDarkPrimary },
    { "autoDarkAccent", autoDarkAccent },
    { "autoLightBackground", autoLightBackground },
    { "autoLightPrimary", autoLightPrimary },
    { "autoLightAccent", autoLightAccent },
} };

// Always eight upper-case digits, alpha first, padded with zeros: 0x0D0D0D gives 000D0D0D. Without
// the padding, colours with a low alpha would give shorter lines and another digest.
QString hexText(Argb colour)
{
    return u"%1"_s.arg(colour.value, 8, 16, QChar(u'0')).toUpper();
}

// Names its rule instead of holding the function, so that the name can also go into the name of
// the test.
struct RuleCase
{
    const char *rule;
    Argb colour;
    Argb expected;
};

class DerivationRule : public testing::TestWithParam<RuleCase>
{
};

TEST_P(DerivationRule, GivesTheExactColour)
{
    const RuleCase &c = GetParam();
    for (const NamedRule &named : rules) {
        // The string_view compares the characters; two plain char pointers would be compared by
        // address.
        if (std::string_view(named.name) == c.rule) {
            EXPECT_EQ(hexText(named.rule(c.colour)), hexText(c.expected)) << c.rule << " of " << hexText(c.colour).toStdString();
            return;
        }
    }
    // Reached only when no rule has the name, so a misspelt case fails instead of passing
    // unchecked.
    FAIL() << "no rule " << c.rule;
}

// Each test is named after its rule and input, such as autoDarkPrimary_FF6750A4. GoogleTest wants
// these names unique, so a pair of rule and colour may be listed only once. For the red case,
// lightness 0.7 at full saturation puts the lower channels at 2 * 0.7 - 1 = 0.4, which is 102 or
// 0x66.
INSTANTIATE_TEST_SUITE_P(CustomThemeColors,
    DerivationRule,
    testing::Values(
        // The defaults: an 8-bit HSL conversion would be off by one in the primary and the accent.
        RuleCase { "autoDarkBackground", 0xFFF5F5F5, 0xFF1F1F1F },
        RuleCase { "autoDarkPrimary", 0xFF6750A4, 0xFFA394CB },
        RuleCase { "autoDarkAccent", 0xFF7D5260, 0xFFB7919E },
        // Pure red has lightness 0.5: 0.7 lifts it.
        RuleCase { "autoDarkPrimary", 0xFFFF0000, 0xFFFF6666 },
        RuleCase { "autoLightPrimary", 0xFFA394CB, 0xFF4A3976 },
        // The clamps at both ends of each rule.
        RuleCase { "autoDarkBackground", 0xFF000000, 0xFF0D0D0D },
        RuleCase { "autoDarkBackground", 0xFFFFFFFF, 0xFF1F1F1F },
        RuleCase { "autoDarkPrimary", 0xFF000000, 0xFF8C8C8C },
        RuleCase { "autoDarkPrimary", 0xFFFFFFFF, 0xFFCCCCCC },
        RuleCase { "autoLightBackground", 0xFF000000, 0xFFE0E0E0 },
        RuleCase { "autoLightBackground", 0xFFFFFFFF, 0xFFF2F2F2 },
        RuleCase { "autoLightAccent", 0xFF000000, 0xFF404040 },
        RuleCase { "autoLightAccent", 0xFFFFFFFF, 0xFF737373 },
        // Alpha passes through.
        RuleCase { "autoDarkBackground", 0x80F5F5F5, 0x801F1F1F }),
    [](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.rule) + "_" + hexText(info.param.colour).toStdString(); });

TEST(CustomThemeColors, TheThreeColoursTakeTheirOwnRules)
{
    const SeedColors dark = autoDarkColors(defaultCustomColors);
    EXPECT_EQ(dark, (SeedColors { .background = 0xFF1F1F1F, .primary = 0xFFA394CB, .accent = 0xFFB7919E }));
    // Starts from the dark result, not from the defaults. The two directions are not inverses: the
    // primary goes from 6750A4 to A394CB and then to 4A3976.
    const SeedColors light = autoLightColors(dark);
    EXPECT_EQ(light, (SeedColors { .background = autoLightBackground(0xFF1F1F1F), .primary = 0xFF4A3976, .accent = autoLightAccent(0xFFB7919E) }));
}

// Advances the caller's state and returns a scrambled copy of it, so successive calls give the
// sequence that the seed fixes. The arithmetic relies on unsigned 64-bit wraparound.
std::uint64_t splitmix64(std::uint64_t &state)
{
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The answers of Python's colorsys, worked out once by fixtures/derivations_colorsys.py over the same
// seeded colours.
TEST(CustomThemeColors, AgreesWithColorsysOnAMillionColours)
{
    QFile file(QStringLiteral(BRINDLEWICK_THEME_FIXTURES "/derivations_colorsys.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject fixture = QJsonDocument::fromJson(file.readAll()).object();
    ASSERT_EQ(fixture[u"generator"_s].toString(), u"splitmix64"_s);
    QJsonArray names = fixture[u"rules"_s].toArray();
    ASSERT_EQ(names.size(), qsizetype(rules.size()));
    for (std::size_t i = 0; i < rules.size(); ++i) {
        ASSERT_EQ(names.at(qsizetype(i)).toString(), QString::fromLatin1(rules.at(i).name));
    }

    bool ok = false;
    // The seed is hexadecimal text, which keeps all 64 bits; ok turns false if it does not parse.
    std::uint64_t state = fixture[u"seed"_s].toString().toULongLong(&ok, 16);
    ASSERT_TRUE(ok);
    const int count = fixture[u"count"_s].toInt();
    const QJsonArray sample = fixture[u"sample"_s].toArray();
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (int index = 0; index < count; ++index) {
        // One generator step per colour, of which the low 32 bits are used, so the alpha varies
        // too.
        const Argb colour(static_cast<std::uint32_t>(splitmix64(state) & 0xFFFFFFFFULL));
        QString line = hexText(colour);
        for (const NamedRule &named : rules) {
            line += u' ' + hexText(named.rule(colour));
        }
        // The first colours are also compared one by one, because a failing digest cannot tell
        // which rule or colour differs. The ASSERT on the colour itself stops the run if the
        // generator has already drifted.
        if (index < sample.size()) {
            const QJsonObject expected = sample.at(index).toObject();
            ASSERT_EQ(expected[u"colour"_s].toString(), hexText(colour)) << "colour " << index;
            for (const NamedRule &named : rules) {
                EXPECT_EQ(hexText(named.rule(colour)), expected[QString::fromLatin1(named.name)].toString())
                    << named.name << " of " << hexText(colour).toStdString();
            }
        }
        line += u'\n';
        digest.addData(line.toLatin1());
    }
    // toHex writes lower-case digits, so the fixture's digest has to be lower case as well.
    EXPECT_EQ(QString::fromLatin1(digest.result().toHex()), fixture[u"sha256"_s].toString());
}

} // namespace
} // namespace bw

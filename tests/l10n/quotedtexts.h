#pragma once

// What the tests of the catalogue's texts share: the four catalogues, and the comparison of texts that
// the message tables quote in all four languages.

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace bw::test {

// The four catalogues in the order of the message tables' columns.
struct Catalogues
{
    AppLocalizationsEn en;
    AppLocalizationsDe de;
    AppLocalizationsEs es;
    AppLocalizationsFr fr;

    [[nodiscard]] std::array<const AppLocalizations *, 4> all() const
    {
        return { &en, &de, &es, &fr };
    }
};

// A plain function, not std::function: each of the tables' hundreds of lambdas would instantiate
// std::function's templates of its own.
using Message = QString (*)(const AppLocalizations &);

// A text that the tables quote in all four languages.
struct QuotedText
{
    const char *key;
    Message message;
    // English, German, Spanish and French. An empty text stands for a language whose wording the tables
    // leave open; it is not compared.
    std::array<QString, 4> texts;
};

inline void expectQuotedTexts(std::initializer_list<QuotedText> cases)
{
    const Catalogues catalogues;
    for (const QuotedText &testCase : cases) {
        SCOPED_TRACE(testCase.key);
        for (size_t language = 0; language < testCase.texts.size(); ++language) {
            if (testCase.texts[language].isEmpty()) {
                continue;
            }
            const AppLocalizations &catalogue = *catalogues.all()[language];
            SCOPED_TRACE(catalogue.localeName().toStdString());
            EXPECT_EQ(testCase.message(catalogue), testCase.texts[language]);
        }
    }
}

} // namespace bw::test

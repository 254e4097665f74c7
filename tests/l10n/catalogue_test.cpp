/*
 * Checks that a catalogue settles on a language with texts, reports real changes, and can be
 * followed by a model. The tests count signals or retexts after each call, so the expected numbers
 * build on the calls before them and the order of the lines matters.
 */
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(Catalogue, StartsInTheLanguageItIsGivenAndShowsEnglishForOneWithoutTexts)
{
    EXPECT_EQ(Catalogue(u"de"_s).language(), u"de"_s);
    EXPECT_EQ(Catalogue(u"pt_BR"_s).language(), u"pt"_s);
    EXPECT_EQ(Catalogue(u"sv"_s).language(), u"en"_s);
    EXPECT_EQ(Catalogue(QString()).language(), u"en"_s);
}

TEST(Catalogue, TellsOfAChangeOnlyWhenTheTextsChange)
{
    Catalogue catalogue(u"en"_s);
    QSignalSpy changes(&catalogue, &Catalogue::languageChanged);
    const QString english = catalogue.texts().navHome();

    // "en_GB" resolves to "en" and "sv" falls back to it, so neither call changes the texts and no
    // signal may come.
    catalogue.setLanguage(u"en_GB"_s);
    catalogue.setLanguage(u"sv"_s);
    EXPECT_EQ(changes.size(), 0);

    catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(catalogue.language(), u"de"_s);
    EXPECT_NE(catalogue.texts().navHome(), english);

    catalogue.followSetting(u"ja"_s);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(catalogue.language(), u"ja"_s);
}

// A model retexts once for each catalogue it is given and on each change of the one it follows; the
// one it was given before no longer reaches it.
TEST(FollowCatalogue, RetextsForTheFollowedCatalogueOnly)
{
    Catalogue first(u"en"_s);
    Catalogue second(u"en"_s);
    QObject model;
    QPointer<const Catalogue> followed;
    int retexts = 0;
    const auto follow = [&](const Catalogue *catalogue) { followCatalogue(followed, catalogue, &model, [&retexts] { ++retexts; }); };

    follow(&first);
    EXPECT_EQ(retexts, 1);
    // Following the same catalogue again must neither retext nor connect a second time; a double
    // connection would make the next change count twice.
    follow(&first);
    EXPECT_EQ(retexts, 1);
    first.setLanguage(u"de"_s);
    EXPECT_EQ(retexts, 2);

    follow(&second);
    EXPECT_EQ(followed.data(), &second);
    EXPECT_EQ(retexts, 3);
    first.setLanguage(u"fr"_s);
    EXPECT_EQ(retexts, 3);
    second.setLanguage(u"de"_s);
    EXPECT_EQ(retexts, 4);

    // Following nothing still retexts once, then cuts the tie to the second catalogue, so its
    // change to Japanese leaves the count at 5.
    follow(nullptr);
    EXPECT_EQ(retexts, 5);
    second.setLanguage(u"ja"_s);
    EXPECT_EQ(retexts, 5);
}

TEST(Catalogue, TheProgramsCatalogueIsForgottenWhenItGoes)
{
    {
        // The inner scope destroys the catalogue while it is still the program's, which must leave
        // null behind and not a dangling pointer.
        Catalogue catalogue(u"pl"_s);
        Catalogue::setProgram(&catalogue);
        EXPECT_EQ(Catalogue::program(), &catalogue);
    }
    EXPECT_EQ(Catalogue::program(), nullptr);
}

} // namespace
} // namespace bw

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"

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

TEST(Catalogue, TheProgramsCatalogueIsForgottenWhenItGoes)
{
    {
        Catalogue catalogue(u"pl"_s);
        Catalogue::setProgram(&catalogue);
        EXPECT_EQ(Catalogue::program(), &catalogue);
    }
    EXPECT_EQ(Catalogue::program(), nullptr);
}

} // namespace
} // namespace bw

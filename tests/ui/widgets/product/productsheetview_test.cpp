/*
 * Drives a ProductSheetView through its setters and checks the name, badges, page address and
 * signals that come out. The fixture hands the view a catalogue, a fake launcher and one product
 * before each test; a test then changes one of these and reads the view again. Opening the page
 * turns the product's code into an address and passes it to the launcher, and whatever keeps the
 * page from opening comes back as the failed signal.
 */
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/barcode/productinfo.h"
#include "app/ui/widgets/product/productsheetview.h"

#include "tests/support/platform/fakeurllauncher.h"

#include <QColor>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

ProductInfo chocolate()
{
    ProductInfo product;
    product.barcode = u"4006381333931"_s;
    product.name = u"Dark Chocolate"_s;
    product.nutriScoreGrade = u"b"_s;
    return product;
}

class ProductSheetViewTest : public testing::Test
{
protected:
    ProductSheetViewTest()
    {
        view.setCatalogue(&catalogue);
        view.setLauncher(&launcher);
        view.setProduct(QVariant::fromValue(chocolate()));
    }

    // The view is given pointers to the catalogue and the launcher, so both are declared before it
    // and destroyed after it.
    Catalogue catalogue { u"en"_s };
    FakeUrlLauncher launcher;
    ProductSheetView view;
};

TEST_F(ProductSheetViewTest, OpensTheProductPageOrSaysWhyNot)
{
    QSignalSpy failed(&view, &ProductSheetView::failed);
    view.openProductPage();
    EXPECT_EQ(launcher.launched(), QStringList { u"https://world.openfoodfacts.org/product/4006381333931"_s });
    EXPECT_EQ(launcher.lastMode(), UrlLauncher::Mode::ExternalApplication);
    EXPECT_EQ(failed.count(), 0);

    // The spy lives through the whole test, so the counts add up: 0 after the opened page, then 1,
    // 2 and 3.
    launcher.setOutcome(FakeUrlLauncher::Outcome::NotOpened);
    view.openProductPage();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), u"Could not open https://world.openfoodfacts.org/product/4006381333931"_s);

    launcher.setOutcome(FakeUrlLauncher::Outcome::Throws);
    launcher.setErrorText(u"no browser"_s);
    view.openProductPage();
    ASSERT_EQ(failed.count(), 2);
    EXPECT_TRUE(failed.at(1).at(0).toString().contains(u"no browser"_s));

    // Without an opener there is nobody to hand the page to.
    view.setLauncher(nullptr);
    view.openProductPage();
    EXPECT_EQ(failed.count(), 3);
}

TEST_F(ProductSheetViewTest, NamesThePageAfterTheLookedUpCodeWhenTheRecordsCodeIsNoProductCode)
{
    ProductInfo odd = chocolate();
    // A code like this would change the path of the address, so the looked-up code has to take its
    // place.
    odd.barcode = u"../x"_s;
    view.setProduct(QVariant::fromValue(odd));
    view.setLookedUpCode(u"12345678"_s);
    EXPECT_EQ(view.productPage(), QUrl(u"https://world.openfoodfacts.org/product/12345678"_s));
}

TEST_F(ProductSheetViewTest, MakesItsTextsAgainInTheNewLanguage)
{
    // Made after the fixture set the chocolate, so it counts two changes: the empty product and
    // the new language.
    QSignalSpy changed(&view, &ProductSheetView::changed);
    view.setProduct(QVariant::fromValue(ProductInfo {}));
    EXPECT_EQ(view.name(), u"Unknown Product"_s);
    catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(view.name(), catalogue.texts().unknownProduct());
    // Rules out a German catalogue that merely repeats the English text.
    EXPECT_NE(view.name(), u"Unknown Product"_s);
    EXPECT_EQ(changed.count(), 2);

    // The same product again changes nothing.
    view.setProduct(QVariant::fromValue(ProductInfo {}));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(ProductSheetViewTest, AValueOfAnotherKindShowsAnEmptyRecord)
{
    // The variant holds a string, not a ProductInfo. The chocolate from the fixture must go too,
    // or its badge would stay.
    view.setProduct(QVariant(u"Dark Chocolate"_s));
    EXPECT_EQ(view.name(), u"Unknown Product"_s);
    EXPECT_TRUE(view.badges().isEmpty());
    EXPECT_TRUE(view.chips().isEmpty());
}

TEST_F(ProductSheetViewTest, GivesEachBadgeItsColourAndADarkerOneForItsDescription)
{
    ASSERT_EQ(view.badges().size(), 1);
    const QVariantMap badge = view.badges().first().toMap();
    EXPECT_EQ(badge.value(u"value"_s).toString(), u"B"_s);
    EXPECT_EQ(badge.value(u"color"_s).value<QColor>(), QColor(0xFF558B2F));
    // A quarter of the way to black: 0x55 * 0.75 = 64, 0x8B * 0.75 = 104, 0x2F * 0.75 = 35.
    EXPECT_EQ(badge.value(u"descriptionColor"_s).value<QColor>(), QColor(64, 104, 35));
}

} // namespace

} // namespace bw

#include "app/root/fonts.h"

#include "app/services/recipe_pdf/pdffonts.h"

#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The face the screens' sans resolves to, as a new font made now draws it.
QString screensFace()
{
    QFont font;
    font.setPixelSize(14);
    return QFontInfo(font).family();
}

TEST(BundledFontsTest, TheScreensKeepTheDesktopsSansWhenTheDocumentsFacesArrive)
{
    registerBundledFonts();
    const QString before = screensFace();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_NE(before, u"Noto Sans"_s) << "the documents' faces were added with the screens' fonts";

    // The first printed document adds Noto Sans to the font database; the generic sans, which prefers
    // it, must not move the screens' text over to it.
    pdf::PdfFonts fonts;
    const pdf::FontTheme theme = fonts.themeFor(u"Pancakes"_s);
    ASSERT_EQ(theme.families.value(0), u"Noto Sans"_s);
    EXPECT_EQ(screensFace(), before);
}

} // namespace
} // namespace bw

/*
 * Lays out small documents and checks them in two ways: through the layout report, which gives
 * each line's page and rectangle, and through the PDF itself, which is written to a test folder
 * and read back with command line tools. The helpers build styles, texts and page setups; layOut()
 * turns them into a document, write() stores its PDF, and wordsOf() and render() get words and
 * pixels out of it. Positions are in points from the page's top left corner. The report counts
 * pages from 0, the tools and footers from 1. The expected breaks depend on the font that family()
 * loads, so SetUp() stops a test without it.
 */
#include "app/services/recipe_pdf/pagelayout.h"

#include "app/platform/assets.h"

#include "tests/support/pdftools.h"
#include "tests/support/testfolders.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QThreadPool>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using namespace bw::pdf;
namespace tools = bw::test::pdf;

namespace {

// In points. Used where a position follows from plain sums of margins and paddings; checks that
// involve glyph widths or rendered pixels allow more.
constexpr qreal tolerance = 0.01;

// Registers the regular and the bold face with Qt and answers their family name, or an empty
// string if neither loads. The static is initialised once, even when pool threads call this at the
// same time, so the fonts are not registered again for each style.
QString family()
{
    static const QString loaded = [] {
        QString name;
        for (const QString &file : { u"NotoSans-Regular.ttf"_s, u"NotoSans-Bold.ttf"_s }) {
            const std::optional<QByteArray> bytes = bw::assets::readBytes(QString(u"assets/fonts/noto_sans/"_s + file));
            // A file that cannot be read gets the same -1 that Qt answers for data it cannot load,
            // so one check below covers both.
            const int id = bytes ? QFontDatabase::addApplicationFontFromData(*bytes) : -1;
            // Only the first face that loads gives the name, but the loop goes on, because the
            // bold face must be registered too for bold text to use a real bold.
            if (id >= 0 && name.isEmpty()) {
                name = QFontDatabase::applicationFontFamilies(id).value(0);
            }
        }
        return name;
    }();
    return loaded;
}

// Every text of these tests gets its font here, so the sizes are in points and the family is the
// one loaded above, not one that happens to be installed.
TextStyle style(qreal size, bool bold = false, Qt::Alignment alignment = Qt::AlignLeft, QColor color = Qt::black)
{
    QFont font;
    font.setFamilies({ family() });
    font.setPointSizeF(size);
    font.setBold(bold);
    // Leaves out shaping that the script does not need, such as ligatures in Latin text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return { font, color, alignment };
}

// "prefix 1" to "prefix n", one line each.
Block numberedLines(int count, const QString &prefix, qreal size = 10)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << prefix + u' ' + QString::number(i);
    }
    // All lines form one text block, so a page break inside it falls between two lines. The
    // numbers make each line unique, which lets a check find it by its exact text.
    return text(lines.join(u'\n'), style(size));
}

// A page of 300 by 240 points with 20-point margins: a body 260 wide and 200 high.
PageSetup smallPage()
{
    // ExactMatch keeps Qt from replacing the size with a standard one close to it. Many counts
    // below rest on this page: in the 10 point style, 14 lines fit its body of 200 points and 15
    // do not.
    return { QPageSize(QSizeF(300, 240), QPageSize::Point, {}, QPageSize::ExactMatch), QMarginsF(20, 20, 20, 20), std::nullopt, {} };
}

// Answers the first line with exactly this text, or null. For a header or footer whose text
// repeats on every page, that is the one on the first page. The pointer leads into the report's
// own list, so the report must outlive it.
const LaidLine *lineOf(const LayoutReport &report, const QString &text)
{
    for (const LaidLine &line : report.lines) {
        if (line.text == text) {
            return &line;
        }
    }
    return nullptr;
}

// Collects the lines in the report's order. The prefix has to be one that no other text of the
// document starts with, or the counts taken from the result are too high.
QList<LaidLine> linesStarting(const LayoutReport &report, const QString &prefix)
{
    QList<LaidLine> found;
    for (const LaidLine &line : report.lines) {
        if (line.text.startsWith(prefix)) {
            found.append(line);
        }
    }
    return found;
}

// One word as drawn in the PDF, in contrast to a LaidLine, which is what the layout reports.
struct Word
{
    QRectF box;
    QString text;
};

// The words of a page with their boxes in points, as pdftotext -bbox gives them.
QList<Word> wordsOf(const QString &path, int page)
{
    // The same number as first and last page limits the tool to one page, counted from 1; the
    // final "-" sends the result to standard output, where run.output picks it up.
    const tools::ToolRun run = tools::runTool(u"pdftotext"_s, { u"-bbox"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), path, u"-"_s });
    EXPECT_TRUE(run.ok) << run.failure.toStdString();
    // Captures the four edges and then the text. The text is taken as it stands in the markup, so
    // a character written there as an entity would not be turned back.
    static const QRegularExpression word(u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    QList<Word> words;
    for (QRegularExpressionMatchIterator it = word.globalMatch(run.output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({ QRectF(topLeft, bottomRight), match.captured(5) });
    }
    return words;
}

// A pixel counts as ink as soon as one channel is below 250. The light box fill #F5F5F5, with 245
// in each channel, is therefore ink, while a faint tint of 252 is not.
bool isInk(QRgb pixel)
{
    return qRed(pixel) < 250 || qGreen(pixel) < 250 || qBlue(pixel) < 250;
}

// Pixels of the page image that are not white and lie in the margins, rendered at the scale (pixels per
// point). The rasteriser may round an edge lying on the content area's border out by a pixel: pixels
// touching the border are left out.
int inkInMargins(const QImage &page, QRectF content, qreal scale)
{
    // Widens the content area by a pixel on each side. With a left edge at 40 points and a scale
    // of 2, the border lies at pixel 80 and the area starts at 79, so the margin that is searched
    // ends at pixel 78.
    const QRect inside(QPoint(int(std::floor(content.left() * scale)) - 1, int(std::floor(content.top() * scale)) - 1),
        QPoint(int(std::ceil(content.right() * scale)) + 1, int(std::ceil(content.bottom() * scale)) + 1));
    int ink = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const bool inMargin = !inside.contains(x, y);
            // The position is tested first, so the colour is read only for pixels in the margin.
            ink += (inMargin && isInk(page.pixel(x, y))) ? 1 : 0;
        }
    }
    return ink;
}

// Colours that differ by no more than JPEG compression and anti-aliasing shift them.
bool isClose(QColor actual, QColor expected)
{
    // Each channel may differ by up to 7; a difference of 8 in a single one makes the colours
    // different.
    return std::abs(actual.red() - expected.red()) < 8 && std::abs(actual.green() - expected.green()) < 8 && std::abs(actual.blue() - expected.blue()) < 8;
}

// The first row of the image with a pixel close to the colour, or -1.
int firstRowOf(const QImage &page, QColor color)
{
    // Scans from the top, so the first match is the highest one. In a render at 72 dpi the row
    // number is also the distance from the page's top in points.
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (isClose(page.pixelColor(x, y), color)) {
                return y;
            }
        }
    }
    return -1;
}

// Goes down a single column and answers the row of its first pixel that is not white, or -1 for a
// white column. The caller picks a column that no other content crosses above the thing it
// measures.
int firstInkInColumn(const QImage &page, int x)
{
    for (int y = 0; y < page.height(); ++y) {
        if (isInk(page.pixel(x, y))) {
            return y;
        }
    }
    return -1;
}

class PageLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running. With a substitute font the lines
        // would have other heights and widths, and the checks would fail for reasons that have
        // nothing to do with the layout.
        ASSERT_FALSE(family().isEmpty()) << "the program's Noto Sans faces are missing";
    }

    QString write(const LaidOutDocument &document, const QString &name)
    {
        const QString path = m_folders.path(name);
        // The file is closed when the function returns, so the tools find it complete. Writing to
        // a name again replaces the earlier content, which lets the cases of one test share a
        // name.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document.pdf());
        return path;
    }

    // At the default of 72 dpi a pixel is one point; at 144 dpi it is half a point, and positions
    // from the report must be doubled to find their pixels.
    QImage render(const QString &path, int page, int dpi = 72)
    {
        const std::optional<QString> png = tools::renderPage(path, page, m_folders.path(u"page-%1-%2"_s.arg(page).arg(dpi)), dpi);
        EXPECT_TRUE(png.has_value());
        // One fixed format makes pixel reads alike for whatever kind of PNG the tool wrote. A
        // failed render gives a null image, which has no pixels to compare.
        return png ? QImage(*png).convertToFormat(QImage::Format_RGB32) : QImage();
    }

    bw::test::TestFolders m_folders;
};

// One document with the checks on its layout.
struct BreakingCase
{
    const char *name;
    // A function instead of a finished block, so that the block is built inside the loop, under
    // the trace that names its case.
    std::function<Block()> body;
    // A failing ASSERT in here returns from this function only; the remaining cases still run.
    std::function<void(const LayoutReport &)> check;
};

TEST_F(PageLayoutTest, BreaksTheFlowByItsRules)
{
    const QColor purple(u"#9C27B0"_s);
    const std::vector<BreakingCase> cases = {
        { "a kept block that does not fit the rest of the page moves whole to the next",
            [] {
                // The 10 lines and the 5 kept ones make 15, one more than a page holds, so the
                // kept block has to move.
                return stack({ numberedLines(10, u"filler"_s), keepTogether(u"step"_s, { numberedLines(5, u"kept"_s) }) });
            },
            [](const LayoutReport &report) {
                ASSERT_EQ(report.kept.size(), 1);
                // Pages count from 0 in the report, so 1 is the second page.
                EXPECT_EQ(report.kept[0].firstPage, 1);
                EXPECT_EQ(report.kept[0].lastPage, 1);
                EXPECT_TRUE(report.kept[0].fitsOnAPage);
                EXPECT_EQ(lineOf(report, u"filler 10"_s)->page, 0);
                EXPECT_NEAR(lineOf(report, u"kept 1"_s)->rect.top(), report.contentArea.top(), tolerance);
                EXPECT_EQ(report.avoidableSplits(), 0);
            } },
        { "a kept block taller than a page flows on from where it is, breaking between lines",
            [] {
                // 33 lines at no more than 14 a page need three pages, so the kept block starts on
                // page 0, right after the filler, and ends on page 2 or later.
                return stack({ numberedLines(3, u"filler"_s), keepTogether(u"card"_s, { numberedLines(30, u"long"_s) }) });
            },
            [](const LayoutReport &report) {
                ASSERT_EQ(report.kept.size(), 1);
                EXPECT_FALSE(report.kept[0].fitsOnAPage);
                EXPECT_EQ(report.kept[0].firstPage, 0);
                EXPECT_GE(report.kept[0].lastPage, 2);
                EXPECT_EQ(lineOf(report, u"long 1"_s)->page, 0);
                EXPECT_EQ(linesStarting(report, u"long"_s).size(), 30);
                // The block is split and still nothing is counted: a split is avoidable only when
                // the block would have fitted on a page of its own.
                EXPECT_EQ(report.avoidableSplits(), 0);
            } },
        { "a kept block inside one taller than a page keeps its own rule",
            [] {
                // The outer block has 26 lines and must break, but the inner one has 6 and fits a
                // page. After 10 lines there is no room for 6 more, so the inner block moves whole
                // to page 1.
                return keepTogether(
                    u"card"_s, { numberedLines(10, u"before"_s), keepTogether(u"step"_s, { numberedLines(6, u"inner"_s) }), numberedLines(10, u"after"_s) });
            },
            [](const LayoutReport &report) {
                EXPECT_EQ(report.avoidableSplits(u"step"_s), 0);
                EXPECT_EQ(report.avoidableSplits(), 0);
                EXPECT_EQ(lineOf(report, u"inner 1"_s)->page, 1);
                EXPECT_EQ(lineOf(report, u"inner 6"_s)->page, 1);
            } },
        { "a kept block that fits a page once the space at its start is dropped moves whole",
            [] {
                // Counted with its space of 40 the block is taller than the body, because 14 lines
                // alone take more than 186 of the 200 points. At the top of a page the space goes
                // away and the lines just fit.
                return stack({ numberedLines(3, u"filler"_s), keepTogether(u"group"_s, { space(40), numberedLines(14, u"kept"_s) }) });
            },
            [](const LayoutReport &report) {
                ASSERT_EQ(report.kept.size(), 1);
                EXPECT_TRUE(report.kept[0].fitsOnAPage);
                EXPECT_EQ(report.kept[0].firstPage, 1);
                EXPECT_EQ(report.kept[0].lastPage, 1);
                EXPECT_EQ(lineOf(report, u"kept 14"_s)->page, 1);
            } },
        { "a box that opens with a kept block moves with it instead of leaving an empty part behind",
            [] {
                // The kept block is inside the box, not around it, so the box has to look at its
                // content before it starts. Otherwise its top padding and border would be left
                // alone at the foot of page 0.
                return stack({ numberedLines(10, u"filler"_s),
                    box(keepTogether(u"card"_s, { numberedLines(5, u"kept"_s) }), { Edges::all(12), QColor(u"#F5F5F5"_s), Qt::black, 1, 8 }) });
            },
            [](const LayoutReport &report) {
                EXPECT_EQ(lineOf(report, u"kept 1"_s)->page, 1);
                // Only the padding of 12 separates the text from the top of the page; the border
                // of 1 takes no room of its own.
                EXPECT_NEAR(lineOf(report, u"kept 1"_s)->rect.top(), report.contentArea.top() + 12, tolerance);
            } },
        { "space is dropped at the top of a page",
            [] {
                return stack({ numberedLines(10, u"filler"_s), keepTogether(u"step"_s, { space(30), numberedLines(5, u"kept"_s) }) });
            },
            [](const LayoutReport &report) {
                EXPECT_EQ(lineOf(report, u"kept 1"_s)->page, 1);
                EXPECT_NEAR(lineOf(report, u"kept 1"_s)->rect.top(), report.contentArea.top(), tolerance);
            } },
        { "a space that does not fit ends the page and is not carried over",
            [] {
                // Less than 70 points are left after 10 lines, so a space of 150 cannot fit. If
                // its rest were carried over, the text would start lower on the second page.
                return stack({ numberedLines(10, u"filler"_s), space(150), text(u"after"_s, style(10)) });
            },
            [](const LayoutReport &report) {
                EXPECT_EQ(report.pageCount, 2);
                EXPECT_EQ(lineOf(report, u"after"_s)->page, 1);
                EXPECT_NEAR(lineOf(report, u"after"_s)->rect.top(), report.contentArea.top(), tolerance);
            } },
        { "a row breaks between the lines of its filling cell, the circle staying where the row begins",
            [purple] {
                // The row begins after 5 lines and its filling cell has 20, so the 25 lines
                // together cannot stay on one page and the row must break.
                return stack({ numberedLines(5, u"filler"_s),
                    row({ { circle(u"7"_s, 24, purple, style(10, true, Qt::AlignLeft, Qt::white)), RowCell::Sizing::Fixed, 24, 12 },
                        { numberedLines(20, u"step"_s), RowCell::Sizing::Fill } }) });
            },
            [](const LayoutReport &report) {
                const LaidLine *label = lineOf(report, u"7"_s);
                const LaidLine *first = lineOf(report, u"step 1"_s);
                ASSERT_TRUE(label && first);
                EXPECT_EQ(label->page, 0);
                EXPECT_EQ(first->page, 0);
                EXPECT_GT(lineOf(report, u"step 20"_s)->page, 0);
                // The filling cell starts after the circle's width of 24 and the gap of 12, which
                // makes 36.
                EXPECT_NEAR(first->rect.left(), report.contentArea.left() + 36, tolerance);
                // The label is centred in the circle, which starts at the row's top.
                EXPECT_NEAR(label->rect.center().x(), report.contentArea.left() + 12, 0.5);
                EXPECT_NEAR(label->rect.center().y(), first->rect.top() + 12, 1.5);
                EXPECT_EQ(report.linesOutsideContent(), 0);
            } },
        { "a row whose circle does not fit the rest of the page starts on the next",
            [purple] {
                // After 13 lines one more line would still fit, since a page holds 14, but the
                // circle of 24 points does not. The short text therefore has to wait for its
                // circle.
                return stack({ numberedLines(13, u"filler"_s),
                    row({ { circle(u"1"_s, 24, purple, style(10, true)), RowCell::Sizing::Fixed, 24, 12 }, { text(u"short"_s, style(10)) } }) });
            },
            [](const LayoutReport &report) {
                EXPECT_EQ(lineOf(report, u"1"_s)->page, 1);
                EXPECT_EQ(lineOf(report, u"short"_s)->page, 1);
            } },
        { "a row without a filling cell breaks in its tallest cell and places natural cells at their width",
            [] {
                // Neither cell fills the row, so the second one starts where the bullet's own
                // width and the gap of 4 end, and its 20 lines decide where the row breaks.
                return row({ { text(u"•"_s, style(10)), RowCell::Sizing::Natural, 0, 4 }, { numberedLines(20, u"tall"_s), RowCell::Sizing::Natural } });
            },
            [](const LayoutReport &report) {
                const LaidLine *bullet = lineOf(report, u"•"_s);
                ASSERT_TRUE(bullet);
                EXPECT_NEAR(lineOf(report, u"tall 1"_s)->rect.left(), bullet->rect.right() + 4, 0.5);
                EXPECT_GT(lineOf(report, u"tall 20"_s)->page, 0);
            } },
        { "a wrap places chips at their width and wraps them onto further lines",
            [] {
                QList<Block> chips;
                for (int i = 1; i <= 12; ++i) {
                    chips << box(text(u"chip %1"_s.arg(i), style(10)), { Edges::symmetric(8, 4), QColor(u"#F5F5F5"_s), Qt::transparent, 0, 4 });
                }
                return wrap(chips, 16, 4);
            },
            [](const LayoutReport &report) {
                const QList<LaidLine> chips = linesStarting(report, u"chip"_s);
                ASSERT_EQ(chips.size(), 12);
                // Groups the chips into rows by their top edge, rounded so that tiny differences
                // do not split a row. The map is ordered, and each row keeps its chips in the
                // order of the report.
                std::map<int, QList<LaidLine>> byRow;
                for (const LaidLine &chip : chips) {
                    byRow[qRound(chip.rect.top())].append(chip);
                }
                // With fewer rows the case would hardly test wrapping, so the page has to be
                // narrow enough for at least three.
                EXPECT_GE(byRow.size(), 3U);
                for (const auto &[top, rowChips] : byRow) {
                    // Each row, not just the first, starts at the left edge; the 8 is the chip's
                    // own padding before its text.
                    EXPECT_NEAR(rowChips.front().rect.left(), report.contentArea.left() + 8, tolerance);
                    for (qsizetype i = 1; i < rowChips.size(); ++i) {
                        // 8 of padding right, 16 between chips, 8 of padding left.
                        EXPECT_NEAR(rowChips[i].rect.left() - rowChips[i - 1].rect.right(), 32, 0.5);
                    }
                    // The report gives the text's rectangle, so the chip's right padding of 8 is
                    // added before comparing with the edge.
                    EXPECT_LE(rowChips.back().rect.right() + 8, report.contentArea.right() + tolerance);
                }
                EXPECT_EQ(report.linesOutsideContent(), 0);
            } },
        { "an item wider than a wrap is clipped to its width and its text wrapped",
            [] { return wrap({ text(u"a chip whose text is much too long for one line of this narrow page body"_s, style(10)) }, 16, 4); },
            [](const LayoutReport &report) {
                EXPECT_GE(report.lines.size(), 2);
                EXPECT_EQ(report.linesOutsideContent(), 0);
            } },
        { "a line feed breaks the line and two make an empty one",
            [] { return text(u"one\ntwo\n\nfour"_s, style(10)); },
            [](const LayoutReport &report) {
                // The empty line is a line of the report too, with an empty text and a height of
                // its own, which is why there are four and not three.
                ASSERT_EQ(report.lines.size(), 4);
                EXPECT_EQ(report.lines[0].text, u"one"_s);
                EXPECT_EQ(report.lines[1].text, u"two"_s);
                EXPECT_EQ(report.lines[2].text, QString());
                EXPECT_EQ(report.lines[3].text, u"four"_s);
                EXPECT_LT(report.lines[0].rect.top(), report.lines[1].rect.top());
                EXPECT_LT(report.lines[2].rect.top(), report.lines[3].rect.top());
            } },
        { "a word wider than the page breaks anywhere",
            [] { return text(u"Pneumonoultramicroscopicsilicovolcanoconiosis-and-more-and-more-and-more"_s, style(18)); },
            [](const LayoutReport &report) {
                // The long word gives no chance to break at a space, so the second line shows that
                // it was split inside the text, and the last check that nothing sticks out.
                EXPECT_GE(report.lines.size(), 2);
                EXPECT_EQ(report.linesOutsideContent(), 0);
            } },
        { "a box split over pages keeps its lines inside the content area",
            [] {
                return box(numberedLines(30, u"boxed"_s), { Edges::all(12), QColor(u"#F5F5F5"_s), Qt::black, 1, 8 });
            },
            [](const LayoutReport &report) {
                // The padding holds on the first part of the box, where the text starts 12 below
                // the top and 12 in from the left.
                EXPECT_EQ(lineOf(report, u"boxed 1"_s)->rect.top(), report.contentArea.top() + 12);
                EXPECT_NEAR(lineOf(report, u"boxed 1"_s)->rect.left(), report.contentArea.left() + 12, tolerance);
                // 30 lines at no more than 14 a page need three pages, even before the padding is
                // counted.
                EXPECT_GE(report.pageCount, 3);
                EXPECT_EQ(report.linesOutsideContent(), 0);
            } },
    };
    for (const BreakingCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto document = LaidOutDocument::layOut(smallPage(), testCase.body());
        const LayoutReport &report = document->report();
        // A page of 300 by 240 less 20 on each side leaves 260 by 200. The numbers used in the
        // cases depend on this.
        EXPECT_EQ(report.contentArea, QRectF(20, 20, 260, 200));
        testCase.check(report);
    }
}

TEST_F(PageLayoutTest, JustifiesEveryLineButTheLastOfAParagraph)
{
    const QString paragraph = u"The dough rests overnight in a cool place so that the flour takes up the water and the gluten relaxes; "
                              u"in the morning it is shaped, proved once more and baked in a very hot oven until the crust sings."_s;
    PageSetup setup = smallPage();
    // The paragraph stands twice with a line feed between, so one paragraph ends in the middle of
    // the text and one at its end. Both last lines must stay unstretched.
    const auto document = LaidOutDocument::layOut(setup, text(paragraph + u'\n' + paragraph, style(10, false, Qt::AlignJustify)));
    const QString path = write(*document, u"justify.pdf"_s);
    // Holds the right edge of the last word of each line, by the line's rounded top. It is read
    // from the PDF because the stretching shows in where the words are drawn.
    std::map<int, qreal> rightOfLine;
    for (const Word &word : wordsOf(path, 1)) {
        qreal &right = rightOfLine[qRound(word.box.top())];
        // A new entry starts at 0, so the first word of a line always sets it, and later words can
        // only push it to the right.
        right = std::max(right, word.box.right());
    }
    // Makes sure the paragraphs wrapped into enough lines for the counts below to mean something.
    ASSERT_GE(rightOfLine.size(), 6U);
    const qreal contentRight = document->report().contentArea.right();
    int flush = 0;
    int ragged = 0;
    for (const auto &[top, right] : rightOfLine) {
        (std::abs(right - contentRight) < 1.0 ? flush : ragged) += 1;
        // No line may run past the edge, whether it is stretched or not.
        EXPECT_LE(right, contentRight + 0.5);
    }
    // Both paragraphs' last lines stay left; every other line reaches the right edge.
    EXPECT_EQ(ragged, 2);
    EXPECT_EQ(flush, int(rightOfLine.size()) - 2);
}

// In a stack a text has the whole body width to move in, so its alignment shows; the third text is
// put into a wrap to show the opposite.
TEST_F(PageLayoutTest, AlignsTextRightAndCentre)
{
    const auto document = LaidOutDocument::layOut(smallPage(),
        stack({ text(u"right"_s, style(10, false, Qt::AlignRight)),
            text(u"centre"_s, style(10, false, Qt::AlignHCenter)),
            wrap({ text(u"natural right"_s, style(10, false, Qt::AlignRight)) }, 0, 0) }));
    const LayoutReport &report = document->report();
    EXPECT_NEAR(lineOf(report, u"right"_s)->rect.right(), report.contentArea.right(), 0.5);
    EXPECT_NEAR(lineOf(report, u"centre"_s)->rect.center().x(), report.contentArea.center().x(), 0.5);
    // In a wrap a text is as wide as its widest line, so its own alignment moves nothing.
    EXPECT_NEAR(lineOf(report, u"natural right"_s)->rect.left(), report.contentArea.left(), 0.6);
}

TEST_F(PageLayoutTest, FooterCountsThePagesAndHeaderHeadsEveryPage)
{
    PageSetup setup = smallPage();
    // The space at the end of the header keeps the body 8 points below it, on every page.
    setup.header = stack({ text(u"Sourdough"_s, style(12, true)), space(8) });
    // The footer is a function because its text needs the total, which is known only once the body
    // has been divided into pages.
    setup.footer = [](int page, int count) { return text(u"Page %1 of %2"_s.arg(page).arg(count), style(9, false, Qt::AlignRight)); };
    const auto document = LaidOutDocument::layOut(setup, numberedLines(25, u"line"_s), u"Sourdough"_s);
    const LayoutReport &report = document->report();
    ASSERT_EQ(report.pageCount, 3);
    const QString path = write(*document, u"footer.pdf"_s);
    const std::optional<tools::PdfInfo> info = tools::pdfInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // Limits the text to this one page, so a footer or header found in it cannot come from
        // another page.
        const std::optional<QString> pageText = tools::pdfText(path, false, page, page);
        ASSERT_TRUE(pageText);
        EXPECT_TRUE(pageText->contains(u"Page %1 of 3"_s.arg(page))) << pageText->toStdString();
        EXPECT_TRUE(pageText->startsWith(u"Sourdough"_s)) << pageText->toStdString();
    }
    const LaidLine *header = lineOf(report, u"Sourdough"_s);
    ASSERT_TRUE(header);
    EXPECT_NEAR(header->rect.top(), report.contentArea.top(), tolerance);
    ASSERT_TRUE(header);
    // Taken from the first page's header. The header is the same on each page, so the value holds
    // for the body lines of all of them.
    const qreal bodyTop = header->rect.bottom() + 8;
    for (const LaidLine &line : linesStarting(report, u"line"_s)) {
        EXPECT_GE(line.rect.top(), bodyTop - tolerance) << line.text.toStdString();
        // The line's page counts from 0 and the printed number from 1, hence the added 1.
        const LaidLine *footer = lineOf(report, u"Page %1 of 3"_s.arg(line.page + 1));
        ASSERT_TRUE(footer);
        EXPECT_LE(line.rect.bottom(), footer->rect.top() + tolerance) << line.text.toStdString();
    }
    EXPECT_NEAR(lineOf(report, u"Page 2 of 3"_s)->rect.right(), report.contentArea.right(), 0.5);
    // The footer ends at the bottom of the content area: it takes its room from the body, not from
    // the margin.
    EXPECT_NEAR(lineOf(report, u"Page 2 of 3"_s)->rect.bottom(), report.contentArea.bottom(), 1.0);
    EXPECT_NEAR(linesStarting(report, u"line"_s).at(0).rect.top(), bodyTop, tolerance);
}

// The number of pages decides the footer's height, and the footer's height decides how many lines
// fit a page. A layout that kept the height measured for a small count would let the body run into
// the taller footer.
TEST_F(PageLayoutTest, LaysOutAgainWhenTheCountMakesTheFooterTaller)
{
    PageSetup setup = smallPage();
    // From four pages on the footer takes three lines instead of one.
    setup.footer = [](int page, int count) {
        // Both forms begin with the same first line, so that line can be looked up below and its
        // top is the top of the whole footer.
        const QString words = count >= 4 ? u"Page %1 of %2\nprinted from a long footer\nthat takes three lines"_s : u"Page %1 of %2"_s;
        return text(words.arg(page).arg(count), style(9));
    };
    const auto document = LaidOutDocument::layOut(setup, numberedLines(40, u"line"_s));
    const LayoutReport &report = document->report();
    ASSERT_GE(report.pageCount, 4);
    for (const LaidLine &line : linesStarting(report, u"line"_s)) {
        const LaidLine *footer = lineOf(report, u"Page %1 of %2"_s.arg(line.page + 1).arg(report.pageCount));
        ASSERT_TRUE(footer) << line.page;
        EXPECT_LE(line.rect.bottom(), footer->rect.top() + tolerance) << line.text.toStdString();
    }
    // Finds the footer's third line once per page, which shows that every page has the tall form.
    EXPECT_EQ(linesStarting(report, u"that takes"_s).size(), report.pageCount);
}

TEST_F(PageLayoutTest, RefusesAPageWithNoRoomInsideItsMargins)
{
    PageSetup setup = smallPage();
    // Margins of 150 on both sides use up the page's whole width of 300, so the body would be 0
    // wide.
    setup.margins = QMarginsF(150, 20, 150, 20);
    EXPECT_THROW((void)LaidOutDocument::layOut(setup, text(u"squeezed"_s, style(10))), std::invalid_argument);
    // A default QPageSize is not a valid size, so there is no page at all to lay out on. The cast
    // to void only drops a result that is not needed.
    EXPECT_THROW((void)LaidOutDocument::layOut({ QPageSize(), QMarginsF(), std::nullopt, {} }, text(u"no page"_s, style(10))), std::invalid_argument);
}

TEST_F(PageLayoutTest, PagesHaveTheDocumentsSizeInPoints)
{
    const struct
    {
        QPageSize::PageSizeId size;
        // A4 is 210 by 297 millimetres, and 210 / 25.4 * 72 gives 595.28. A size rounded to whole
        // points, 595 by 842, would miss the limit of 0.01 used below.
        QSizeF points;
    } sizes[] = { { QPageSize::A4, { 595.28, 841.89 } }, { QPageSize::Letter, { 612, 792 } } };
    for (const auto &[size, points] : sizes) {
        SCOPED_TRACE(points.width());
        const auto document = LaidOutDocument::layOut({ QPageSize(size), QMarginsF(40, 40, 40, 40), std::nullopt, {} }, text(u"Page"_s, style(12)));
        EXPECT_NEAR(document->report().pageSize.width(), points.width(), 0.01);
        EXPECT_NEAR(document->report().pageSize.height(), points.height(), 0.01);
        // The size is checked in the written file as well, since a correct report does not prove
        // that the PDF's pages have that size.
        const std::optional<tools::PdfInfo> info = tools::pdfInfo(write(*document, u"size.pdf"_s));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->pages, 1);
        EXPECT_NEAR(info->pageSize.width(), points.width(), 0.01);
        EXPECT_NEAR(info->pageSize.height(), points.height(), 0.01);
    }
}

TEST_F(PageLayoutTest, PaintsNothingInTheMargins)
{
    const QColor grey(u"#BDBDBD"_s);
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(u"#2196F3"_s));
    // The first case draws right up to the content's edges, with a box that has a border but no
    // padding. The second has a body of only 110 by 80 points, smaller than its photo of 200 and
    // its heading of 96 points.
    const struct
    {
        const char *name;
        QPageSize page;
        qreal margin;
        Block body;
    } cases[] = {
        { "A4 with full-width boxes, rules, a photo and long words",
            QPageSize(QPageSize::A4),
            40,
            stack({ box(numberedLines(60, u"boxed"_s), { Edges::all(0), grey, Qt::black, 2, 0 }),
                rule(16, 2, Qt::black),
                image(photo, 200, 8),
                text(u"Averyveryverylongwordthatrunsallthewayacrossthepageandfurtherstillwithoutanyspaceatall"_s, style(28, true)) }) },
        { "a tiny page whose photo and heading are taller than its body",
            QPageSize(QSizeF(150, 120), QPageSize::Point, {}, QPageSize::ExactMatch),
            20,
            stack({ image(photo, 200, 8), text(u"Huge"_s, style(96, true)), box(text(u"boxed"_s, style(10)), { Edges::all(4), grey, Qt::black, 1, 4 }) }) },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto document = LaidOutDocument::layOut(
            { testCase.page, QMarginsF(testCase.margin, testCase.margin, testCase.margin, testCase.margin), std::nullopt, {} }, testCase.body);
        // Covers only the text lines; boxes, rules and photos are not lines, so the pixels are
        // examined as well.
        EXPECT_EQ(document->report().linesOutsideContent(), 0);
        const QString path = write(*document, u"margins.pdf"_s);
        for (int page = 1; page <= document->report().pageCount; ++page) {
            SCOPED_TRACE(page);
            // 144 dpi is two pixels per point and must agree with the scale of 2.0 passed to
            // inkInMargins(), or the wrong part of the page would be searched.
            const QImage rendered = render(path, page, 144);
            ASSERT_FALSE(rendered.isNull());
            EXPECT_EQ(inkInMargins(rendered, document->report().contentArea, 2.0), 0);
        }
    }
}

TEST_F(PageLayoutTest, APieceTallerThanTheBodyKeepsOffTheHeaderAndFooter)
{
    // Margins of 10 leave a content area of 130 by 100 points, from 10 to 140 across and from 10
    // to 110 down. Header and footer take their share of that height.
    PageSetup setup { QPageSize(QSizeF(150, 120), QPageSize::Point, {}, QPageSize::ExactMatch), QMarginsF(10, 10, 10, 10), {}, {} };
    setup.header = stack({ text(u"H"_s, style(8)), space(4) });
    setup.footer = [](int, int) { return text(u"F"_s, style(8)); };
    QImage photo(300, 300, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    // Each of the three pieces is taller than what is left between header and footer, so each has
    // to be fitted or cut to the body.
    const auto document = LaidOutDocument::layOut(setup, stack({ text(u"Huge"_s, style(96, true)), image(photo, 200, 0), rule(150, 150, Qt::red) }));
    const LayoutReport &report = document->report();
    EXPECT_EQ(report.linesOutsideContent(), 0);
    const QString path = write(*document, u"tall.pdf"_s);
    for (int page = 1; page <= report.pageCount; ++page) {
        SCOPED_TRACE(page);
        // Looked up separately for each page; lineOf() would give the first page's header and
        // footer every time.
        const LaidLine *header = nullptr;
        const LaidLine *footer = nullptr;
        for (const LaidLine &line : report.lines) {
            if (line.page == page - 1 && line.text == u"H"_s) {
                header = &line;
            } else if (line.page == page - 1 && line.text == u"F"_s) {
                footer = &line;
            }
        }
        ASSERT_TRUE(header && footer);
        // The 4 is the space that closes the header.
        const qreal bodyTop = header->rect.bottom() + 4;
        for (const LaidLine &line : report.lines) {
            // Compares addresses, not texts, so exactly the two lines found above are left out and
            // every other line of the page is checked.
            if (line.page == page - 1 && &line != header && &line != footer) {
                EXPECT_GE(line.rect.top(), bodyTop - tolerance) << line.text.toStdString();
                EXPECT_LE(line.rect.bottom(), footer->rect.top() + tolerance) << line.text.toStdString();
            }
        }
        // Right of the header's and footer's letters their bands stay white.
        const QImage rendered = render(path, page, 144);
        ASSERT_FALSE(rendered.isNull());
        int ink = 0;
        // In pixels at two per point: from the content's top at 10 points down to just above the
        // body, and across from 30 to 140 points, where the content ends. Stopping a pixel short
        // leaves room for a smoothed edge of the body.
        for (int y = 20; y < int(bodyTop * 2) - 1; ++y) {
            for (int x = 60; x < 280; ++x) {
                ink += isInk(rendered.pixel(x, y)) ? 1 : 0;
            }
        }
        // The footer's band, from just below its top down to pixel 220, which is the content's
        // bottom at 110 points.
        for (int y = int(footer->rect.top() * 2) + 1; y < 220; ++y) {
            for (int x = 60; x < 280; ++x) {
                ink += isInk(rendered.pixel(x, y)) ? 1 : 0;
            }
        }
        EXPECT_EQ(ink, 0);
    }
}

TEST_F(PageLayoutTest, DrawsASplitBoxAroundEachOfItsParts)
{
    const QColor red(u"#E53935"_s);
    // The short lines before the box push its start down the first page, so its first part begins
    // somewhere other than the later ones.
    const auto document = LaidOutDocument::layOut({ QPageSize(QPageSize::A4), QMarginsF(40, 40, 40, 40), std::nullopt, {} },
        stack({ numberedLines(20, u"before"_s), box(numberedLines(400, u"note"_s, 11), { Edges::all(12), red, Qt::black, 1, 8 }) }));
    const LayoutReport &report = document->report();
    // All 400 lines must turn up in the report: none may be lost or repeated where the box is
    // split.
    EXPECT_EQ(linesStarting(report, u"note"_s).size(), 400);
    EXPECT_GE(report.pageCount, 8);
    EXPECT_EQ(report.linesOutsideContent(), 0);
    const QString path = write(*document, u"box.pdf"_s);
    // The box begins one padding of 12 above its first line of text.
    const qreal boxTop = lineOf(report, u"note 1"_s)->rect.top() - 12;
    // Down the page's middle, past the short lines above the box, the first ink is the box's border.
    EXPECT_NEAR(firstInkInColumn(render(path, 1), 297), boxTop, 1);
    // Every further part is drawn again from the top of the content area, its fill inside its border.
    for (int page = 2; page <= report.pageCount; ++page) {
        SCOPED_TRACE(page);
        const QImage rendered = render(path, page);
        // Column 297 runs near the middle of a page 595.28 wide. The border is the first thing on
        // it, at the top margin of 40, which shows that the later parts get a top edge too.
        EXPECT_NEAR(firstInkInColumn(rendered, 297), 40, 1);
        // The border is 1 point wide, so the red fill begins one row below it, at 41.
        EXPECT_NEAR(firstRowOf(rendered, red), 41, 1);
    }
    const LaidLine *last = lineOf(report, u"note 400"_s);
    ASSERT_TRUE(last);
    // The last line is on the last page, so no empty page follows the box.
    EXPECT_EQ(last->page, report.pageCount - 1);
}

TEST_F(PageLayoutTest, WritesASoundFileWithTaggedSubsetFonts)
{
    TextStyle withFallback = style(12);
    // The first family lacks the Chinese characters, so Qt takes them from the second one, which
    // has to be installed on the machine that runs the test.
    withFallback.font.setFamilies({ family(), u"WenQuanYi Micro Hei"_s });
    const struct
    {
        const char *name;
        Block body;
        QString copied;
        QStringList faces;
    } cases[] = {
        { "the regular and the bold face",
            stack({ text(u"Office waffles"_s, style(28, true)), text(u"Regular text for the office"_s, style(12)) }),
            u"Office waffles"_s,
            { u"NotoSans-Bold"_s, u"NotoSans-Regular"_s } },
        { "a face with the fallback of a script", text(u"Noodles 手工面条"_s, withFallback), u"手工面条"_s, { u"NotoSans-Regular"_s, u"WenQuanYiMicroHei"_s } },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto document = LaidOutDocument::layOut({ QPageSize(QPageSize::A4), QMarginsF(40, 40, 40, 40), std::nullopt, {} }, testCase.body, u"Waffles"_s);
        // Asking twice must give the same bytes.
        EXPECT_EQ(document->pdf(), document->pdf());
        const QString path = write(*document, u"fonts.pdf"_s);
        const tools::ToolRun check = tools::qpdfCheck(path);
        EXPECT_TRUE(check.ok) << check.failure.toStdString();
        // Warnings are searched for separately, so that a file that passes with remarks fails the
        // test as well.
        EXPECT_FALSE(check.output.contains(u"WARNING"_s)) << check.output.toStdString();
        const std::optional<QList<tools::EmbeddedFont>> fonts = tools::pdfFonts(path);
        ASSERT_TRUE(fonts);
        // A subset font in a PDF is named with six capital letters, a plus sign and the face's
        // name: "ABCDEF+NotoSans-Bold" gives the tag "ABCDEF" and the face "NotoSans-Bold".
        static const QRegularExpression tagged(u"^([A-Z]{6})\\+(.+)$"_s);
        QStringList tags;
        QStringList faces;
        for (const tools::EmbeddedFont &font : *fonts) {
            SCOPED_TRACE(font.name.toStdString());
            const QRegularExpressionMatch match = tagged.match(font.name);
            EXPECT_TRUE(match.hasMatch());
            tags << match.captured(1);
            faces << match.captured(2);
            EXPECT_TRUE(font.embedded);
            EXPECT_TRUE(font.subset);
            // Without a map back to Unicode the text could be seen but not copied or searched.
            EXPECT_TRUE(font.unicode);
        }
        // The tool's order of the fonts does not matter; the expected names are listed in sorted
        // order.
        faces.sort();
        EXPECT_EQ(faces, testCase.faces);
        // Each case uses two faces, and each must have a tag of its own. With no tags at all both
        // values would be empty, and the check would fail too.
        EXPECT_NE(tags.value(0), tags.value(1));
        const std::optional<QString> copied = tools::pdfText(path);
        ASSERT_TRUE(copied);
        EXPECT_TRUE(copied->contains(testCase.copied)) << copied->toStdString();
        // The title is the last argument of layOut() and should appear in the document's
        // information.
        const tools::ToolRun info = tools::runTool(u"pdfinfo"_s, { path });
        EXPECT_TRUE(info.output.contains(u"Waffles"_s)) << info.output.toStdString();
        EXPECT_TRUE(info.output.contains(u"Brindlewick"_s)) << info.output.toStdString();
    }
}

TEST_F(PageLayoutTest, PicturesAreCoverCroppedAroundTheirCentreWithRoundedCorners)
{
    const QColor red(Qt::red);
    const QColor green(Qt::green);
    const QColor blue(Qt::blue);
    // Three bands across the long side: only the middle one may show.
    QImage wide(900, 100, QImage::Format_RGB32);
    QImage tall(100, 900, QImage::Format_RGB32);
    for (int i = 0; i < 900; ++i) {
        // Pixels 0 to 299 are red, 300 to 599 green and 600 to 899 blue. To cover 260 by 100, the
        // wide picture keeps its scale and shows 320 to 580 of its length; the tall one is
        // enlarged 2.6 times and shows about 431 to 469. Both ranges lie in the green band.
        const QColor band = i < 300 ? red : (i < 600 ? green : blue);
        for (int j = 0; j < 100; ++j) {
            wide.setPixelColor(i, j, band);
            tall.setPixelColor(j, i, band);
        }
    }
    for (const auto &[name, picture] : { std::pair { "wide", wide }, std::pair { "tall", tall } }) {
        SCOPED_TRACE(name);
        const auto document = LaidOutDocument::layOut(smallPage(), stack({ image(picture, 100, 12), text(u"below"_s, style(10)) }));
        // The content's top at 20 plus the picture's height of 100.
        EXPECT_NEAR(lineOf(document->report(), u"below"_s)->rect.top(), 120, tolerance);
        const QImage page = render(write(*document, u"picture.pdf"_s), 1);
        ASSERT_FALSE(page.isNull());
        // The picture spans the content width, 20 to 280, and 100 points down from 20.
        for (const QPoint inside : { QPoint(23, 70), QPoint(150, 25), QPoint(150, 70), QPoint(277, 70), QPoint(150, 117) }) {
            // Puts both coordinates into one number for the trace: the point 23, 70 shows as
            // 23070.
            SCOPED_TRACE(inside.x() * 1000 + inside.y());
            EXPECT_TRUE(isClose(page.pixelColor(inside), green)) << page.pixelColor(inside).name().toStdString();
        }
        // These are the outermost pixels of the picture's rectangle. A radius of 12 cuts them off,
        // so the white page must show there.
        for (const QPoint corner : { QPoint(20, 20), QPoint(279, 20), QPoint(20, 119), QPoint(279, 119) }) {
            EXPECT_FALSE(isInk(page.pixel(corner))) << corner.x() << "," << corner.y();
        }
        // Just below the picture's lower edge at 120. The text under it is short and does not
        // reach column 150, so any ink here would belong to the picture.
        EXPECT_FALSE(isInk(page.pixel(150, 121)));
    }
}

TEST_F(PageLayoutTest, PrinterPagesMatchTheFileWhateverThePrintersPaperAndResolution)
{
    const auto document = LaidOutDocument::layOut({ QPageSize(QPageSize::A4), QMarginsF(40, 40, 40, 40), std::nullopt, {} },
        stack({ text(u"Heading on the printer"_s, style(20, true)), numberedLines(80, u"line"_s, 11) }));
    const QString printed = m_folders.path(u"printed.pdf"_s);
    {
        // The printer lives in a block of its own, so it is gone and its file finished before the
        // tools read it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        // Paper and margins differ from the document's on purpose: if paint() kept the printer's
        // settings, the page size and the word positions below could not match.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(72, 72, 72, 72), QPageLayout::Point);
        document->paint(printer);
    }
    const QString written = write(*document, u"written.pdf"_s);
    const std::optional<tools::PdfInfo> info = tools::pdfInfo(printed);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, document->report().pageCount);
    // A4, not the printer's Letter; Qt's printer writes its own file's pages in whole points, which moves
    // the page's top (PDF measures from the bottom) by the rounding.
    EXPECT_NEAR(info->pageSize.width(), 595.28, 0.5);
    EXPECT_NEAR(info->pageSize.height(), 841.89, 0.5);
    // For a page of 842 points this is 0.11, which is more than the 0.1 allowed below, so the tops
    // have to be corrected by it.
    const qreal rounding = info->pageSize.height() - 841.89;
    for (int page = 1; page <= 2; ++page) {
        const QList<Word> fromPrinter = wordsOf(printed, page);
        const QList<Word> fromFile = wordsOf(written, page);
        // Has to be fatal, because the loop reads both lists with the same index.
        ASSERT_EQ(fromPrinter.size(), fromFile.size());
        for (qsizetype i = 0; i < fromFile.size(); ++i) {
            EXPECT_EQ(fromPrinter[i].text, fromFile[i].text);
            EXPECT_NEAR(fromPrinter[i].box.left(), fromFile[i].box.left(), 0.1) << fromFile[i].text.toStdString();
            EXPECT_NEAR(fromPrinter[i].box.right(), fromFile[i].box.right(), 0.1) << fromFile[i].text.toStdString();
            EXPECT_NEAR(fromPrinter[i].box.top() - rounding, fromFile[i].box.top(), 0.1) << fromFile[i].text.toStdString();
        }
    }
}

TEST_F(PageLayoutTest, LaysOutAndWritesOnPoolThreads)
{
    // Builds a complete document on whichever thread calls it and captures nothing, so the tasks
    // share no data through it. The font was already loaded by SetUp() on the test's own thread.
    const auto build = [] {
        PageSetup setup = smallPage();
        setup.footer = [](int page, int count) { return text(u"Page %1 of %2"_s.arg(page).arg(count), style(9, false, Qt::AlignRight)); };
        return LaidOutDocument::layOut(
            setup, stack({ text(u"Pool"_s, style(20, true)), box(numberedLines(40, u"pooled"_s), { Edges::all(8), QColor(u"#F5F5F5"_s), Qt::black, 1, 8 }) }));
    };
    // Painting onto a printer on a pool thread too.
    const QString printed = m_folders.path(u"pool-printer.pdf"_s);
    // Both values are captured by copy, because the task runs on its own time on another thread.
    QFuture<void> printing = QtConcurrent::run(QThreadPool::globalInstance(), [build, printed] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        build()->paint(printer);
    });
    // Each of these tasks lays out a document of its own, so several layouts can run side by side.
    QList<QFuture<QByteArray>> runs;
    for (int i = 0; i < 4; ++i) {
        runs << QtConcurrent::run(QThreadPool::globalInstance(), [build] { return build()->pdf(); });
    }
    // One document asked for its file on several threads at once makes it once.
    const auto shared = build();
    QList<QFuture<QByteArray>> sharedRuns;
    for (int i = 0; i < 4; ++i) {
        // Each task holds its own copy of the handle, and all of them ask the same document.
        sharedRuns << QtConcurrent::run(QThreadPool::globalInstance(), [shared] { return shared->pdf(); });
    }
    QList<QByteArray> files;
    for (QFuture<QByteArray> &run : runs) {
        // Waits for the task to end, so all four files are complete after the loop.
        files << run.result();
    }
    for (QFuture<QByteArray> &run : sharedRuns) {
        // Compares addresses, not content: every caller must get the same buffer. An equal file
        // made a second time would lie elsewhere and fail here.
        EXPECT_EQ(run.result().constData(), shared->pdf().constData());
    }
    for (const QByteArray &file : files) {
        // Only the sizes are compared between documents that were built separately.
        EXPECT_EQ(file.size(), files.front().size());
    }
    // The printed file may be read only after this, since the task might still be writing it.
    printing.waitForFinished();
    const std::optional<QString> printedText = tools::pdfText(printed);
    ASSERT_TRUE(printedText);
    EXPECT_TRUE(printedText->contains(u"pooled 40"_s));
    QFile out(m_folders.path(u"pool.pdf"_s));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(files.front());
    // This file object stays alive until the end of the test, so it is closed by hand; otherwise
    // the tools might read a file whose last bytes are still in the buffer.
    out.close();
    const tools::ToolRun check = tools::qpdfCheck(out.fileName());
    EXPECT_TRUE(check.ok) << check.failure.toStdString();
    const std::optional<QString> copied = tools::pdfText(out.fileName());
    ASSERT_TRUE(copied);
    // The last of the 40 lines and a footer show that the whole document came through, not just
    // its first part.
    EXPECT_TRUE(copied->contains(u"pooled 40"_s));
    EXPECT_TRUE(copied->contains(u"Page 1 of "_s));
}

} // namespace

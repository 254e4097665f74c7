#pragma once

#include "app/platform/printer.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A small page-layout engine for the documents the program prints and shares: a flow of blocks broken
// into lines with QTextLayout, measured in points and placed on the pages of any QPagedPaintDevice (a
// QPdfWriter for a file, a QPrinter for a printer). No browser engine and no Qt Quick: a layout can be
// made and painted on any thread.
//
// Breaking rules: the flow breaks between blocks and between the lines of a text, never inside a line;
// a block kept together moves whole to the next page when it does not fit in the rest of one but fits on
// a page; anything taller than a page continues on the next page between two of its lines (a box is then
// drawn again around each of its parts). Space at a break is dropped. Every line lies wholly inside the
// content area.
namespace bw::pdf {

struct TextStyle
{
    // Families (the first one the base face, the others its fallbacks), point size and weight.
    QFont font;
    QColor color = Qt::black;
    // Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter or Qt::AlignJustify (the last line of a paragraph
    // stays left).
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct Edges
{
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;

    [[nodiscard]] static Edges all(qreal value)
    {
        return { value, value, value, value };
    }
    [[nodiscard]] static Edges symmetric(qreal horizontal, qreal vertical)
    {
        return { horizontal, vertical, horizontal, vertical };
    }
};

struct BoxStyle
{
    Edges padding;
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    qreal borderWidth = 0;
    qreal radius = 0;
};

class BlockData;

// One element of the flow; a cheap value (its data is shared and never changed once made).
class Block
{
public:
    explicit Block(std::shared_ptr<const BlockData> data);
    [[nodiscard]] const BlockData &data() const;

private:
    std::shared_ptr<const BlockData> m_data;
};

// Text wrapped to the width it is given; a line feed breaks the line. In a wrap its width is that of its
// widest line.
[[nodiscard]] Block text(QString text, TextStyle style);
// Vertical space; dropped where it falls at a page break.
[[nodiscard]] Block space(qreal height);
// A horizontal rule across the width, centred in a band of the height.
[[nodiscard]] Block rule(qreal bandHeight, qreal thickness, QColor color);
// Blocks one under the other.
[[nodiscard]] Block stack(QList<Block> children);
// Blocks one under the other, kept on one page when they fit on one. The tag names the block in the
// layout report ("ingredient-group", "step", "card", ...); blocks may nest.
[[nodiscard]] Block keepTogether(QString tag, QList<Block> children);

struct RowCell
{
    enum class Sizing : quint8 {
        // The width of its block's content (a text's widest line, a box's fixed width).
        Natural,
        // The width given.
        Fixed,
        // What the others leave; at most one cell of a row.
        Fill,
    };
    Block block;
    Sizing sizing = Sizing::Fill;
    qreal width = 0;
    // Space to the right of the cell.
    qreal gapAfter = 0;
    // Offset of the cell below the row's top.
    qreal top = 0;
};

// Cells side by side, tops aligned; the row continues on the next page between the lines of its cells,
// the other cells drawn on the part where they begin.
[[nodiscard]] Block row(QList<RowCell> cells);
// Items at their own width left to right, wrapped onto further lines; the breaks fall between lines.
[[nodiscard]] Block wrap(QList<Block> items, qreal horizontalSpacing, qreal verticalSpacing);
// Content inside padding, fill, border and rounded corners; the full width given, or a fixed width.
[[nodiscard]] Block box(Block content, BoxStyle style, std::optional<qreal> width = std::nullopt);
// A picture of the full width and the height, scaled to cover and cropped around its centre.
[[nodiscard]] Block image(QImage picture, qreal height, qreal radius);
// A filled circle of the diameter with the label centred in it.
[[nodiscard]] Block circle(QString label, qreal diameter, QColor fill, TextStyle labelStyle);

struct PageSetup
{
    // In points.
    QPageSize pageSize;
    QMarginsF margins;
    // Drawn at the top of every page's content area, above the body.
    std::optional<Block> header;
    // Drawn at the foot of every page's content area, made from the page's number (from 1) and the count.
    std::function<Block(int page, int pageCount)> footer;
};

// Where the layout put things, in points on the page, for the tests and the benchmark.
struct LaidLine
{
    int page = 0; // from 0
    QRectF rect;
    QString text;
};

struct LaidKeptBlock
{
    QString tag;
    int firstPage = 0;
    int lastPage = 0;
    // Whether it is no taller than a page's body area, so that a split was avoidable.
    bool fitsOnAPage = true;
};

struct LayoutReport
{
    QSizeF pageSize;
    // The area inside the margins.
    QRectF contentArea;
    int pageCount = 0;
    QList<LaidLine> lines;
    QList<LaidKeptBlock> kept;

    // Kept blocks of the tag (all tags when empty) on more than one page although they fit on one.
    [[nodiscard]] int avoidableSplits(const QString &tag = {}) const;
    // Lines not wholly inside the content area.
    [[nodiscard]] int linesOutsideContent() const;
};

// A body laid out on pages: paints them onto a device and gives the PDF file.
class LaidOutDocument final : public PrintableDocument
{
public:
    // Lays the body out (both passes); any thread. Throws std::invalid_argument for a page with no room
    // inside its margins.
    [[nodiscard]] static std::shared_ptr<const LaidOutDocument> layOut(PageSetup setup, Block body, QString title = {});

    [[nodiscard]] const LayoutReport &report() const;
    [[nodiscard]] QPageSize pageSize() const override;
    // The PDF file, made once: fonts embedded as tagged subsets.
    [[nodiscard]] QByteArray pdf() const override;
    // Paints every page in the document's own page size, whatever the device was set to.
    void paint(QPagedPaintDevice &device) const override;

    struct Private;
    explicit LaidOutDocument(std::unique_ptr<Private> d);
    ~LaidOutDocument() override;

private:
    std::unique_ptr<Private> d;
};

} // namespace bw::pdf

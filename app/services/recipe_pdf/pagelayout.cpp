/*
 * Turns a tree of immutable blocks into pages and paints them on a PDF or another paged device.
 * The factory functions make blocks, Builder measures them at a width into a tree of nodes, and
 * Pager walks the nodes, storing paint closures per page and reporting where lines and kept blocks
 * landed. LaidOutDocument::layOut() runs these steps in order, paginates again when the page count
 * changes the footer's height, and then adds header and footer. paint() replays the closures under
 * a lock, and pdf() caches the bytes of one such run. Distances are in points, except inside text
 * layouts.
 */
#include "app/services/recipe_pdf/pagelayout.h"

#include "app/services/recipe_pdf/pdffinish.h"

#include <QBuffer>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bw::pdf {

namespace {

// The kind decides which BlockData fields are read. A new kind needs a case in four switches:
// Builder::naturalWidth(), Builder::build(), Pager::place() and Pager::lead().
enum class Kind : quint8 {
    Text,
    Space,
    Rule,
    Stack,
    Keep,
    Row,
    Wrap,
    Box,
    Image,
    Circle,
};

// Positions closer than this are the same: sums of line heights drift by far less.
constexpr qreal epsilon = 0.01;

} // namespace

// One flat record serves all kinds, so a field's meaning depends on `kind`: `height` is also a
// circle's diameter, `color` is a rule's colour or a disc's fill, and a box keeps its content as
// the single entry of `children`.
class BlockData
{
public:
    Kind kind = Kind::Space;
    QString text;
    TextStyle style;
    // A space's or an image's height, a rule's band.
    qreal height = 0;
    qreal thickness = 0;
    QColor color;
    QList<Block> children;
    // Copied into the report with each kept block, where avoidableSplits() selects by it.
    QString tag;
    QList<RowCell> cells;
    qreal horizontalSpacing = 0;
    qreal verticalSpacing = 0;
    BoxStyle boxStyle;
    // Without a value the box takes the width available, or its content's width plus padding when
    // it is laid out as natural.
    std::optional<qreal> fixedWidth;
    QImage picture;
    qreal radius = 0;
};

Block::Block(std::shared_ptr<const BlockData> data) : m_data(std::move(data))
{
}

const BlockData &Block::data() const
{
    return *m_data;
}

namespace {

Block makeBlock(BlockData data)
{
    return Block(std::make_shared<const BlockData>(std::move(data)));
}

// Text is measured in tenths of a point whatever the device: fonts resolved for this 720-dpi image have
// ten pixels to the point, design metrics keep advances unhinted, and the font engine's rounding of
// ascent and descent to whole pixels costs a tenth of a point instead of a point. A line is as wide on a
// 72-dpi PDF as on a 600-dpi printer.
constexpr qreal unitsPerPoint = 10;

// One pixel is enough, because the image is never painted on: it only lends its resolution to the
// fonts of the text layouts.
class MeasuringDevice
{
public:
    MeasuringDevice() : m_image(1, 1, QImage::Format_ARGB32)
    {
        // 28346 dots per metre is 719.99 dpi, which the font engine rounds to 720.
        m_image.setDotsPerMeterX(28346);
        m_image.setDotsPerMeterY(28346);
    }
    [[nodiscard]] const QPaintDevice *device() const
    {
        return &m_image;
    }

private:
    QImage m_image;
};

// A laid line's height, top and box in points.
qreal heightOf(const QTextLine &line)
{
    return line.height() / unitsPerPoint;
}

qreal topOf(const QTextLine &line)
{
    return line.y() / unitsPerPoint;
}

// The horizontal extent is that of the text itself, shifted by its alignment, while top and height
// are those of the whole line. The top is still relative to the layout, so callers must move the
// box to its place on the page.
QRectF boxOf(const QTextLine &line)
{
    const QRectF ink = line.naturalTextRect();
    return { ink.left() / unitsPerPoint, topOf(line), ink.width() / unitsPerPoint, heightOf(line) };
}

// Draws the line (or the whole layout) with its top left at the point.
void drawText(QPainter &painter, const QTextLayout &layout, int line, QPointF topLeft)
{
    // The translation comes before the scaling, so `topLeft` is read in points and what follows in
    // the layout's tenths of a point.
    painter.save();
    painter.translate(topLeft);
    painter.scale(1 / unitsPerPoint, 1 / unitsPerPoint);
    if (line >= 0) {
        const QTextLine laid = layout.lineAt(line);
        // Drawing a line adds its own position within the layout; the negative offset cancels
        // that. A line lying 240 units down is therefore drawn at `topLeft` and not 24 points
        // below it.
        laid.draw(&painter, QPointF(0, -laid.y()));
    } else {
        layout.draw(&painter, QPointF(0, 0));
    }
    painter.restore();
}

// QTextLayout breaks lines at the separator character and not at a line feed. The pair "\r\n" has
// to be replaced first: handled one character at a time it would give two separators and an empty
// line between them.
QString layoutText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

// `height` and `naturalWidth` are in points, while the layout itself stays in tenths. The layout
// is shared because paint closures keep using it after the nodes are gone.
struct TextMeasure
{
    std::shared_ptr<QTextLayout> layout;
    qreal height = 0;
    qreal naturalWidth = 0;
};

// Lines are created one after another and stacked downwards by hand. At a width of 200 points each
// line gets 2000 units; two lines of 120 units lie at 0 and 120 and give a height of 24 points.
TextMeasure layOutText(const QString &text, const TextStyle &style, qreal width, bool wrap, const MeasuringDevice &measuring)
{
    auto layout = std::make_shared<QTextLayout>(layoutText(text), style.font, measuring.device());
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    Qt::Alignment horizontal = style.alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignCenter) {
        horizontal = Qt::AlignHCenter;
    }
    option.setAlignment(horizontal == 0 ? Qt::AlignLeft : horizontal);
    layout->setTextOption(option);
    // Without the cache the layout drops most of its shaping results at endLayout(), and they
    // would have to be worked out again for painting, which comes much later.
    layout->setCacheEnabled(true);
    TextMeasure measure;
    qreal height = 0;
    qreal widest = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // A cell may be squeezed to a width of zero; the floor of a tenth of a point keeps the
        // line width positive.
        line.setLineWidth(std::max<qreal>(width, 0.1) * unitsPerPoint);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout->endLayout();
    measure.height = height / unitsPerPoint;
    measure.naturalWidth = widest / unitsPerPoint;
    measure.layout = std::move(layout);
    return measure;
}

// A block laid out at its width, before it is cut into pages.
struct Node;
using NodePtr = std::unique_ptr<Node>;

// Both offsets are relative to the parent's top left corner. `top` is a row cell's own offset; in
// a wrap it is zero, since the items of a line share its top.
struct Placed
{
    qreal x = 0;
    qreal top = 0;
    NodePtr node;
};

struct WrapLine
{
    qreal height = 0;
    std::vector<Placed> items;
};

struct Node
{
    // Not owned: the block must outlive the node. layOut() holds the body and header until it
    // returns, and each footer block for as long as its node is used. Paint closures capture
    // values and layouts, never nodes, so they may outlive both.
    const BlockData *data = nullptr;
    qreal width = 0;
    qreal height = 0;
    // A text's first line, a wrap's first line, a whole rule, picture or circle: what must fit in the rest
    // of a page for it to start there.
    qreal firstPiece = 0;
    // A kept block's height without the space at its end, which a page break would drop, and the space at
    // its start, which a page's top drops.
    qreal keptHeight = 0;
    qreal leadingSpace = 0;
    std::shared_ptr<QTextLayout> layout;
    // From the corner of a circle's square to the corner of its label, in points.
    QPointF labelOffset;
    QImage picture;
    std::vector<NodePtr> children;
    std::vector<Placed> cells;
    // Index of the one cell that may run over page breaks. It stays -1 for a row without cells.
    int mainCell = -1;
    std::vector<WrapLine> lines;
};

class Builder
{
public:
    // Answers how wide the content would like to be, without building nodes. Texts are laid out
    // just for their width and the layout is thrown away, so a natural block's text is laid out
    // once here and again in build().
    [[nodiscard]] qreal naturalWidth(const BlockData &data, qreal available)
    {
        switch (data.kind) {
        case Kind::Text:
            return std::min(available, layOutText(data.text, data.style, available, true, m_measuring).naturalWidth);
        case Kind::Space:
        case Kind::Rule:
            // Zero keeps spaces and rules from widening a natural stack; they take the width its
            // other children ask for.
            return 0;
        case Kind::Image:
            return available;
        case Kind::Circle:
            return std::min(available, data.height);
        case Kind::Stack:
        case Kind::Keep: {
            qreal widest = 0;
            for (const Block &child : data.children) {
                widest = std::max(widest, naturalWidth(child.data(), available));
            }
            return widest;
        }
        case Kind::Row: {
            qreal sum = 0;
            for (const RowCell &cell : data.cells) {
                // Gaps count after each cell, the last one included. A fixed cell of 20 with a gap
                // of 6 and a text 50 wide give 76.
                sum += (cell.sizing == RowCell::Sizing::Fixed ? cell.width : naturalWidth(cell.block.data(), available)) + cell.gapAfter;
            }
            return std::min(available, sum);
        }
        case Kind::Wrap: {
            qreal sum = 0;
            for (const Block &item : data.children) {
                sum += naturalWidth(item.data(), available);
            }
            // Spacing lies between items only: three items of 40 with a spacing of 8 give 136. The
            // maximum matters for an empty wrap, where the count less one would subtract a
            // spacing.
            sum += data.horizontalSpacing * qreal(std::max<qsizetype>(0, data.children.size() - 1));
            return std::min(available, sum);
        }
        case Kind::Box: {
            if (data.fixedWidth) {
                return std::min(available, *data.fixedWidth);
            }
            const qreal padding = data.boxStyle.padding.left + data.boxStyle.padding.right;
            // The content is measured in the room left inside the padding, and the padding is then
            // added back. With 100 available and 10 on either side, content 50 wide is measured
            // against 80 and the box answers 70.
            return std::min(available, naturalWidth(data.children.front().data(), std::max<qreal>(0, available - padding)) + padding);
        }
        }
        return available;
    }

    // Lays the block out at the width available; a natural block takes only the width its content needs.
    [[nodiscard]] NodePtr build(const BlockData &data, qreal available, bool natural)
    {
        auto node = std::make_unique<Node>();
        node->data = &data;
        node->width = natural ? naturalWidth(data, available) : available;
        switch (data.kind) {
        case Kind::Text: {
            // A natural text is laid out again at its own width (with a hair to spare, so that its widest
            // line still fits) for its alignment to fall inside that width.
            const qreal width = natural ? std::min(available, node->width + 0.5) : available;
            TextMeasure measure = layOutText(data.text, data.style, width, true, m_measuring);
            node->layout = std::move(measure.layout);
            node->height = measure.height;
            node->firstPiece = node->layout->lineCount() > 0 ? heightOf(node->layout->lineAt(0)) : 0;
            break;
        }
        case Kind::Space:
            node->height = data.height;
            break;
        case Kind::Rule:
        case Kind::Image:
            node->height = data.height;
            node->firstPiece = data.height;
            break;
        case Kind::Circle: {
            // A circle keeps its diameter even where less width is available.
            node->width = data.height;
            node->height = data.height;
            node->firstPiece = data.height;
            TextMeasure measure = layOutText(data.text, data.style, data.height, false, m_measuring);
            // Centres the label: a diameter of 24 with a label 10 wide and 14 high gives an offset
            // of 7 and 5.
            node->labelOffset = QPointF((data.height - measure.naturalWidth) / 2, (data.height - measure.height) / 2);
            node->layout = std::move(measure.layout);
            break;
        }
        case Kind::Stack:
        case Kind::Keep: {
            qreal leadingSpace = 0;
            bool pieceFound = false;
            // Spaces before the first other child add up to `leadingSpace`, and spaces at the end
            // are taken off `keptHeight`. Children of 10 (space), 30 (text) and 8 (space) give a
            // height of 48, a leading space of 10 and a kept height of 40. Only direct children
            // are looked at: a nested stack that begins with a space counts as a piece.
            for (const Block &child : data.children) {
                NodePtr laid = build(child.data(), node->width, natural);
                if (!pieceFound) {
                    if (laid->data->kind == Kind::Space) {
                        leadingSpace += laid->height;
                    } else {
                        pieceFound = true;
                    }
                }
                node->height += laid->height;
                node->children.push_back(std::move(laid));
            }
            node->keptHeight = node->height;
            node->leadingSpace = pieceFound ? leadingSpace : node->height;
            for (auto it = node->children.rbegin(); it != node->children.rend() && (*it)->data->kind == Kind::Space; ++it) {
                node->keptHeight -= (*it)->height;
            }
            break;
        }
        case Kind::Row:
            buildRow(*node, data);
            break;
        case Kind::Wrap:
            buildWrap(*node, data);
            break;
        case Kind::Box: {
            const Edges &padding = data.boxStyle.padding;
            // For a natural box naturalWidth() has already applied the fixed width, so only the
            // other case is handled here.
            if (data.fixedWidth && !natural) {
                node->width = std::min(available, *data.fixedWidth);
            }
            const qreal inner = std::max<qreal>(0, node->width - padding.left - padding.right);
            // Content of a box with a fixed width fills that width; it shrinks to its own width
            // only when the box itself is sized by its content.
            NodePtr content = build(data.children.front().data(), inner, natural && !data.fixedWidth);
            node->height = padding.top + content->height + padding.bottom;
            node->children.push_back(std::move(content));
            break;
        }
        }
        return node;
    }

private:
    // Works in two passes, because the filling cell's width is known only once the others have
    // theirs. With 300 available, a fixed cell of 20 with a gap of 10, a filling cell and a
    // natural cell of 50, the first pass uses 80 and the filling cell gets 220.
    void buildRow(Node &node, const BlockData &data)
    {
        const qreal available = node.width;
        std::vector<qreal> widths(std::size_t(data.cells.size()), 0);
        int fill = -1;
        qreal used = 0;
        for (qsizetype i = 0; i < data.cells.size(); ++i) {
            const RowCell &cell = data.cells.at(i);
            // The gap is counted before the cell is measured, so a natural cell cannot take up the
            // room of its own gap.
            used += cell.gapAfter;
            if (cell.sizing == RowCell::Sizing::Fixed) {
                widths[std::size_t(i)] = cell.width;
            } else if (cell.sizing == RowCell::Sizing::Natural || fill >= 0) {
                // Only the first filling cell fills. A later one is given its natural width,
                // measured in what the cells before it have left.
                widths[std::size_t(i)] = naturalWidth(cell.block.data(), std::max<qreal>(0, available - used));
            } else {
                fill = int(i);
                continue;
            }
            used += widths[std::size_t(i)];
        }
        if (fill >= 0) {
            widths[std::size_t(fill)] = std::max<qreal>(0, available - used);
        }
        qreal x = 0;
        for (qsizetype i = 0; i < data.cells.size(); ++i) {
            const RowCell &cell = data.cells.at(i);
            // Cells that ask for too much are cut at the row's right edge: in a row of 100, fixed
            // cells of 80 and 40 without a gap get 80 and 20.
            const qreal width = std::max<qreal>(0, std::min(widths[std::size_t(i)], available - x));
            const bool natural = cell.sizing == RowCell::Sizing::Natural;
            node.cells.push_back({ x, cell.top, build(cell.block.data(), width, natural) });
            node.cells.back().node->width = width;
            x += width + cell.gapAfter;
        }
        // The row breaks between the lines of its filling cell, or of its tallest one.
        node.mainCell = fill;
        qreal tallest = -1;
        for (std::size_t i = 0; i < node.cells.size(); ++i) {
            const qreal bottom = node.cells[i].top + node.cells[i].node->height;
            node.height = std::max(node.height, bottom);
            // Looked for only when no cell fills. The strict comparison makes the first of several
            // equally tall cells the main one.
            if (fill < 0 && bottom > tallest) {
                tallest = bottom;
                node.mainCell = int(i);
            }
        }
    }

    // Fills lines greedily from left to right. With 100 available, items 40 wide and a spacing of
    // 10, the second item starts at 50 and ends at 90; the third would end at 140 and opens a new
    // line. A line's first item is taken whatever its width, so no line is left empty.
    void buildWrap(Node &node, const BlockData &data)
    {
        const qreal available = node.width;
        WrapLine line;
        qreal x = 0;
        for (const Block &item : data.children) {
            NodePtr laid = build(item.data(), available, true);
            if (!line.items.empty() && x + laid->width > available + epsilon) {
                node.lines.push_back(std::move(line));
                line = {};
                x = 0;
            }
            line.height = std::max(line.height, laid->height);
            // Read before the node is moved into the line, as `laid` is empty afterwards.
            const qreal width = laid->width;
            line.items.push_back({ x, 0, std::move(laid) });
            x += width + data.horizontalSpacing;
        }
        if (!line.items.empty()) {
            node.lines.push_back(std::move(line));
        }
        for (std::size_t i = 0; i < node.lines.size(); ++i) {
            node.height += node.lines[i].height + (i > 0 ? data.verticalSpacing : 0);
        }
        node.firstPiece = node.lines.empty() ? 0 : node.lines.front().height;
    }

    MeasuringDevice m_measuring;
};

using PaintOp = std::function<void(QPainter &)>;
using PageOps = std::vector<PaintOp>;

// Cuts out the middle part of the picture that has the target's shape. A picture of 400 by 200 for
// a target of 100 by 100 has the scales 0.25 and 0.5; the larger one gives a source of 200 by 200,
// starting 100 pixels from the left.
QImage coverCropped(const QImage &picture, QSizeF target)
{
    if (picture.isNull() || target.width() <= 0 || target.height() <= 0) {
        return {};
    }
    const qreal scale = std::max(target.width() / picture.width(), target.height() / picture.height());
    const QSizeF source(target.width() / scale, target.height() / scale);
    const QRect crop(QPointF((picture.width() - source.width()) / 2, (picture.height() - source.height()) / 2).toPoint(), source.toSize());
    QImage cropped = picture.copy(crop);
    // More than 300 dpi is wasted in the file.
    const QSize most = (target * 300.0 / 72.0).toSize();
    // Comparing widths is enough, since the crop has the target's proportions. A smaller crop is
    // left as it is: a target 100 points wide allows 417 pixels, so a crop of 200 is not enlarged.
    if (cropped.width() > most.width()) {
        cropped = cropped.scaled(most, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return cropped;
}

// Places laid-out blocks on pages: what each page paints, and the report.
class Pager
{
public:
    // `top` and `bottom` bound the area that breaks are reckoned against. For the body that is the
    // page between header and footer; for header and footer themselves it is the whole content
    // area.
    Pager(std::vector<PageOps> &pages, LayoutReport &report, qreal top, qreal bottom) : m_pages(pages), m_report(report), m_top(top), m_bottom(bottom), m_y(top)
    {
        ensurePage();
    }

    // Places on one page without breaking, as a header or footer or a cell beside a row's main one.
    void placeWhole(const Node &node, qreal x, qreal y)
    {
        // While the flag is off, nothing placed inside can start a page, shrink a picture or be
        // clipped to the body. Flag and cursor are both put back, so calls may nest and the
        // caller's position does not move.
        const bool breakable = m_breakable;
        const qreal saved = m_y;
        m_breakable = false;
        m_y = y;
        place(node, x);
        m_breakable = breakable;
        m_y = saved;
    }

    void place(const Node &node, qreal x)
    {
        switch (node.data->kind) {
        case Kind::Text:
            placeText(node, x);
            break;
        case Kind::Space:
            // At the top of a page a space takes no height, so a gap between two blocks does not
            // push the second one down after a break.
            if (!atTop()) {
                // A space that does not fit ends the page; the next block then starts on a new one.
                m_y = (m_breakable && m_y + node.height > m_bottom) ? m_bottom : m_y + node.height;
            }
            break;
        case Kind::Rule:
            placeRule(node, x);
            break;
        case Kind::Image:
            placeImage(node, x);
            break;
        case Kind::Circle:
            placeCircle(node, x);
            break;
        case Kind::Stack:
            for (const NodePtr &child : node.children) {
                place(*child, x);
            }
            break;
        case Kind::Keep:
            placeKept(node, x);
            break;
        case Kind::Row:
            placeRow(node, x);
            break;
        case Kind::Wrap:
            placeWrap(node, x);
            break;
        case Kind::Box:
            placeBox(node, x);
            break;
        }
    }

    [[nodiscard]] int page() const
    {
        return m_page;
    }
    // Lets layOut() go back to a page the body has already filled and append header and footer to
    // it.
    void setPage(int page, qreal y)
    {
        m_page = page;
        m_y = y;
        ensurePage();
    }

private:
    // A box whose content is still being placed. `partTop` and `opIndex` describe its part on the
    // current page only; newPage() resets them for the next one.
    struct OpenBox
    {
        const Node *node = nullptr;
        qreal x = 0;
        qreal partTop = 0;
        std::size_t opIndex = 0;
    };

    [[nodiscard]] qreal bodyHeight() const
    {
        return m_bottom - m_top;
    }
    [[nodiscard]] bool atTop() const
    {
        // Also keeps breakBefore() from leaving a blank page: a piece too tall for any page is
        // placed where it is once the cursor is at the top.
        return m_y <= m_top + epsilon;
    }
    void ensurePage()
    {
        while (int(m_pages.size()) <= m_page) {
            m_pages.emplace_back();
        }
    }
    PageOps &ops()
    {
        return m_pages[std::size_t(m_page)];
    }
    // Moves to the next page when the height does not fit in the rest of this one.
    void breakBefore(qreal height)
    {
        // A piece taller than the body counts as one full body height. With the bottom at 700 and
        // the cursor at 650, a height of 50 stays and one of 60 moves on.
        if (m_breakable && !atTop() && m_y + std::min(height, bodyHeight()) > m_bottom + epsilon) {
            newPage();
        }
    }
    void newPage()
    {
        // Innermost boxes are closed first. Each background is inserted at the index noted when
        // its box opened, and an outer box's index is never the larger, so its background ends up
        // before the inner one and is painted beneath it. Closing the outer box first would shift
        // the inner box's index.
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            closePart(*it, m_y);
        }
        ++m_page;
        m_y = m_top;
        ensurePage();
        for (OpenBox &box : m_open) {
            box.partTop = m_top;
            box.opIndex = ops().size();
        }
    }

    void closePart(const OpenBox &box, qreal bottom)
    {
        const BoxStyle style = box.node->data->boxStyle;
        const QRectF rect(box.x, box.partTop, box.node->width, std::max<qreal>(0, bottom - box.partTop));
        PageOps &page = ops();
        // A background's height is known only after the content has been placed, so it is inserted
        // in front of the content's operations instead of being appended.
        page.insert(page.begin() + std::ptrdiff_t(std::min(box.opIndex, page.size())), [style, rect](QPainter &painter) {
            QPainterPath path;
            path.addRoundedRect(rect, style.radius, style.radius);
            if (style.fill.alpha() > 0) {
                painter.fillPath(path, style.fill);
            }
            if (style.borderWidth > 0 && style.border.alpha() > 0) {
                // A pen draws half its width on either side of the path. Moving the outline
                // inwards by that half keeps the border within the box: a radius of 6 with a
                // border of 2 is stroked at a radius of 5.
                const qreal half = style.borderWidth / 2;
                QPainterPath outline;
                const qreal radius = std::max<qreal>(0, style.radius - half);
                outline.addRoundedRect(rect.adjusted(half, half, -half, -half), radius, radius);
                painter.strokePath(outline, QPen(style.border, style.borderWidth));
            }
        });
    }

    [[nodiscard]] bool tallerThanBody(qreal height) const
    {
        return m_breakable && height > bodyHeight() + epsilon;
    }
    // The page's body from side to side.
    [[nodiscard]] QRectF bodyBand() const
    {
        // The sides are far beyond any page, so the clip cuts only at the top and bottom.
        return { -1e6, m_top, 2e6, bodyHeight() };
    }
    // A piece taller than the whole body is painted clipped to it, off the header and footer.
    void push(PaintOp op, qreal height)
    {
        if (!tallerThanBody(height)) {
            ops().push_back(std::move(op));
            return;
        }
        ops().push_back([op = std::move(op), band = bodyBand()](QPainter &painter) {
            painter.save();
            painter.setClipRect(band, Qt::IntersectClip);
            op(painter);
            painter.restore();
        });
    }

    void placeText(const Node &node, qreal x)
    {
        const QColor color = node.data->style.color;
        for (int i = 0; i < node.layout->lineCount(); ++i) {
            const QTextLine line = node.layout->lineAt(i);
            const qreal height = heightOf(line);
            // Breaks are decided line by line, so a long text runs over as many pages as it needs,
            // while a single line is not divided.
            breakBefore(height);
            const QPointF topLeft(x, m_y);
            push(
                [layout = node.layout, i, topLeft, color](QPainter &painter) {
                    painter.setPen(color);
                    drawText(painter, *layout, i, topLeft);
                },
                height);
            QString text = node.layout->text().mid(line.textStart(), line.textLength());
            text.remove(QChar::LineSeparator);
            // The blank a line was broken at is not part of its text.
            while (!text.isEmpty() && text.back().isSpace()) {
                text.chop(1);
            }
            QRectF rect = boxOf(line).translated(x, m_y - topOf(line));
            if (tallerThanBody(height)) {
                rect = rect.intersected(bodyBand());
            }
            m_report.lines.append({ m_page, rect, text });
            m_y += height;
        }
    }

    void placeRule(const Node &node, qreal x)
    {
        breakBefore(node.height);
        const BlockData &data = *node.data;
        // The stroke lies in the middle of its band: a thickness of 2 in a band of 12 starts 5
        // points down.
        const QRectF band(x, m_y + (node.height - data.thickness) / 2, node.width, data.thickness);
        push([band, color = data.color](QPainter &painter) { painter.fillRect(band, color); }, node.height);
        m_y += node.height;
    }

    void placeImage(const Node &node, qreal x)
    {
        breakBefore(node.height);
        // A picture taller than a page's body is made to fit it.
        const qreal height = m_breakable ? std::min(node.height, bodyHeight()) : node.height;
        const QRectF target(x, m_y, node.width, height);
        const QImage cropped = coverCropped(node.data->picture, target.size());
        if (!cropped.isNull()) {
            // Added without push(), because the height was already limited to the body and needs
            // no clip. A missing picture paints nothing but still takes its height below.
            ops().push_back([target, cropped, radius = node.data->radius](QPainter &painter) {
                painter.save();
                QPainterPath clip;
                clip.addRoundedRect(target, radius, radius);
                painter.setClipPath(clip, Qt::IntersectClip);
                painter.drawImage(target, cropped);
                painter.restore();
            });
        }
        m_y += height;
    }

    void placeCircle(const Node &node, qreal x)
    {
        breakBefore(node.height);
        const QRectF disc(x, m_y, node.height, node.height);
        const QPointF origin = disc.topLeft() + node.labelOffset;
        push(
            [disc, origin, layout = node.layout, fill = node.data->color, color = node.data->style.color](QPainter &painter) {
                painter.save();
                painter.setPen(Qt::NoPen);
                painter.setBrush(fill);
                painter.drawEllipse(disc);
                painter.restore();
                painter.setPen(color);
                drawText(painter, *layout, -1, origin);
            },
            node.height);
        // The report gets one entry for the label: the box of its first line with the whole label
        // as text.
        if (node.layout->lineCount() > 0) {
            m_report.lines.append({ m_page, boxOf(node.layout->lineAt(0)).translated(origin), node.data->text });
        }
        m_y += node.height;
    }

    [[nodiscard]] bool fitsOnAPage(const Node &kept) const
    {
        // The leading space is left out because a page's top drops it. With a body of 700, a kept
        // height of 710 that begins with a space of 20 still fits.
        return kept.keptHeight - kept.leadingSpace <= bodyHeight() + epsilon;
    }

    // What must fit in the rest of the page for the block to start on it: its first piece that cannot be
    // cut, or the whole of a kept block that fits on a page.
    [[nodiscard]] qreal lead(const Node &node) const
    {
        switch (node.data->kind) {
        case Kind::Space:
            return 0;
        case Kind::Keep:
            if (fitsOnAPage(node)) {
                return node.keptHeight;
            }
            [[fallthrough]];
        case Kind::Stack: {
            qreal leadingSpace = 0;
            for (const NodePtr &child : node.children) {
                if (child->data->kind != Kind::Space) {
                    // Spaces before the first piece are added, since they are used up on this page
                    // before the piece begins.
                    return leadingSpace + lead(*child);
                }
                leadingSpace += child->height;
            }
            return leadingSpace;
        }
        case Kind::Row: {
            qreal most = 0;
            for (std::size_t i = 0; i < node.cells.size(); ++i) {
                const Placed &cell = node.cells[i];
                // Only the main cell may break, so it counts with its own lead; the other cells
                // must fit as a whole.
                most = std::max(most, cell.top + (int(i) == node.mainCell ? lead(*cell.node) : cell.node->height));
            }
            return most;
        }
        case Kind::Box:
            // Counting the top padding with the content's lead prevents a strip of empty box at
            // the foot of a page.
            return node.data->boxStyle.padding.top + lead(*node.children.front());
        case Kind::Text:
        case Kind::Rule:
        case Kind::Image:
        case Kind::Circle:
        case Kind::Wrap:
            return node.firstPiece;
        }
        return node.firstPiece;
    }

    void placeKept(const Node &node, qreal x)
    {
        const bool fits = fitsOnAPage(node);
        // A block too tall for a page is not moved as a whole; its children then flow and break as
        // in a stack.
        if (fits && node.keptHeight > 0) {
            breakBefore(node.keptHeight);
        }
        // An index and not a reference: kept blocks nested inside append to the same list, which
        // may move its elements.
        const qsizetype entry = m_report.kept.size();
        m_report.kept.append({ node.data->tag, m_page, m_page, fits });
        for (const NodePtr &child : node.children) {
            place(*child, x);
        }
        m_report.kept[entry].lastPage = m_page;
    }

    void placeRow(const Node &node, qreal x)
    {
        // The one break for the whole row comes first, so that its cells start on the same page
        // and at the same height.
        breakBefore(lead(node));
        const int startPage = m_page;
        const qreal startY = m_y;
        qreal othersBottom = startY;
        for (std::size_t i = 0; i < node.cells.size(); ++i) {
            // The side cells go before the main one, because placing the main cell may turn the
            // page and they belong on the page where the row starts.
            if (int(i) != node.mainCell) {
                const Placed &cell = node.cells[i];
                placeWhole(*cell.node, x + cell.x, startY + cell.top);
                othersBottom = std::max(othersBottom, startY + cell.top + cell.node->height);
            }
        }
        if (node.mainCell >= 0) {
            const Placed &main = node.cells[std::size_t(node.mainCell)];
            m_y = startY + main.top;
            place(*main.node, x + main.x);
        }
        // If the main cell ran on to another page, the side cells' bottom refers to a page already
        // left, and the cursor stays where the main cell ended.
        if (m_page == startPage) {
            m_y = std::max(m_y, othersBottom);
        }
    }

    void placeWrap(const Node &node, qreal x)
    {
        for (std::size_t i = 0; i < node.lines.size(); ++i) {
            const WrapLine &line = node.lines[i];
            if (i > 0 && !atTop()) {
                // The spacing above a line counts towards the fit and is dropped when the line
                // opens a new page. With the bottom at 700, the cursor at 680 and a spacing of 6,
                // a line of 14 stays and one of 16 moves on.
                if (m_breakable && m_y + node.data->verticalSpacing + std::min(line.height, bodyHeight()) > m_bottom + epsilon) {
                    newPage();
                } else {
                    m_y += node.data->verticalSpacing;
                }
            } else {
                breakBefore(line.height);
            }
            for (const Placed &item : line.items) {
                placeWhole(*item.node, x + item.x, m_y);
            }
            m_y += line.height;
        }
    }

    void placeBox(const Node &node, qreal x)
    {
        const Edges &padding = node.data->boxStyle.padding;
        breakBefore(lead(node));
        // Opened before the padding is added, so the background covers the padding, and with the
        // current operation count, so it is painted beneath the content.
        m_open.push_back({ &node, x, m_y, ops().size() });
        m_y += padding.top;
        place(*node.children.front(), x + padding.left);
        m_y += padding.bottom;
        if (m_breakable) {
            // Bottom padding that no longer fits is cut off at the end of the body and does not
            // carry on to another page.
            m_y = std::min(m_y, m_bottom);
        }
        // Taken from the stack after the content was placed: page breaks in between have changed
        // `partTop` and `opIndex`, and only the last part remains to be closed.
        const OpenBox box = m_open.back();
        m_open.pop_back();
        closePart(box, m_y);
    }

    std::vector<PageOps> &m_pages;
    LayoutReport &m_report;
    qreal m_top;
    qreal m_bottom;
    int m_page = 0;
    qreal m_y;
    bool m_breakable = true;
    std::vector<OpenBox> m_open;
};

} // namespace

Block text(QString text, TextStyle style)
{
    BlockData data;
    data.kind = Kind::Text;
    data.text = std::move(text);
    data.style = std::move(style);
    return makeBlock(std::move(data));
}

Block space(qreal height)
{
    BlockData data;
    data.kind = Kind::Space;
    data.height = std::max<qreal>(0, height);
    return makeBlock(std::move(data));
}

Block rule(qreal bandHeight, qreal thickness, QColor color)
{
    BlockData data;
    data.kind = Kind::Rule;
    data.height = std::max<qreal>(0, bandHeight);
    // The height must be made non-negative first, because std::clamp requires a lower bound that
    // does not exceed the upper one.
    data.thickness = std::clamp<qreal>(thickness, 0, data.height);
    data.color = color;
    return makeBlock(std::move(data));
}

Block stack(QList<Block> children)
{
    BlockData data;
    data.kind = Kind::Stack;
    data.children = std::move(children);
    return makeBlock(std::move(data));
}

Block keepTogether(QString tag, QList<Block> children)
{
    BlockData data;
    data.kind = Kind::Keep;
    data.tag = std::move(tag);
    data.children = std::move(children);
    return makeBlock(std::move(data));
}

Block row(QList<RowCell> cells)
{
    BlockData data;
    data.kind = Kind::Row;
    data.cells = std::move(cells);
    return makeBlock(std::move(data));
}

Block wrap(QList<Block> items, qreal horizontalSpacing, qreal verticalSpacing)
{
    BlockData data;
    data.kind = Kind::Wrap;
    data.children = std::move(items);
    data.horizontalSpacing = horizontalSpacing;
    data.verticalSpacing = verticalSpacing;
    return makeBlock(std::move(data));
}

// The content becomes the only child, which the measuring and placing code reads with front() and
// without a check for emptiness.
Block box(Block content, BoxStyle style, std::optional<qreal> width)
{
    BlockData data;
    data.kind = Kind::Box;
    data.children = { std::move(content) };
    data.boxStyle = style;
    data.fixedWidth = width;
    return makeBlock(std::move(data));
}

Block image(QImage picture, qreal height, qreal radius)
{
    BlockData data;
    data.kind = Kind::Image;
    data.picture = std::move(picture);
    data.height = std::max<qreal>(0, height);
    data.radius = radius;
    return makeBlock(std::move(data));
}

Block circle(QString label, qreal diameter, QColor fill, TextStyle labelStyle)
{
    BlockData data;
    data.kind = Kind::Circle;
    data.text = std::move(label);
    data.height = std::max<qreal>(0, diameter);
    data.color = fill;
    data.style = std::move(labelStyle);
    return makeBlock(std::move(data));
}

// Counts kept blocks that were split although they would fit on one page; taller ones are left
// out, as they have to be split. An empty tag counts blocks of all tags.
int LayoutReport::avoidableSplits(const QString &tag) const
{
    return int(std::count_if(kept.begin(), kept.end(), [&tag](const LaidKeptBlock &block) {
        return (tag.isEmpty() || block.tag == tag) && block.fitsOnAPage && block.lastPage > block.firstPage;
    }));
}

int LayoutReport::linesOutsideContent() const
{
    const QRectF area = contentArea.adjusted(-epsilon, -epsilon, epsilon, epsilon);
    // An empty line (a title of nothing but emoji) takes its height but has no width to lie outside with.
    return int(std::count_if(lines.begin(), lines.end(), [&area](const LaidLine &line) {
        return line.rect.width() <= 0 ? line.rect.top() < area.top() || line.rect.bottom() > area.bottom() : !area.contains(line.rect);
    }));
}

// The report and pages are complete before the document is made. The mutable members let the const
// methods paint() and pdf() lock and fill the cache.
struct LaidOutDocument::Private
{
    QPageSize pageSize;
    QString title;
    LayoutReport report;
    std::vector<PageOps> pages;
    // Painting walks the shared text layouts, which are not safe to draw from two threads at once.
    mutable QMutex paintMutex;
    mutable std::once_flag pdfOnce;
    mutable QByteArray pdf;
};

namespace {

struct Pagination
{
    std::vector<PageOps> pages;
    LayoutReport report;
};

// Runs over the same node tree as often as needed, since a Pager only reads it. A body that paints
// nothing still gives one page: the Pager's constructor creates it, and the trimming below stops
// there.
Pagination paginate(const Node &body, const QRectF &content, qreal headerHeight, qreal footerHeight)
{
    Pagination result;
    const qreal top = content.top() + headerHeight;
    // A body area squeezed to nothing by its header and footer still takes a line per page.
    const qreal bottom = std::max(top + 1, content.bottom() - footerHeight);
    Pager pager(result.pages, result.report, top, bottom);
    pager.place(body, content.left());
    // A page that received nothing (a break before a block that paints nothing) is no page of the document.
    while (result.pages.size() > 1 && result.pages.back().empty()) {
        result.pages.pop_back();
    }
    return result;
}

qreal footerHeight(const PageSetup &setup, Builder &builder, qreal width, int pageCount)
{
    if (!setup.footer) {
        return 0;
    }
    // The first and the last page's footers differ only in their numbers: the taller one is the height.
    const Block first = setup.footer(1, pageCount);
    const Block last = setup.footer(pageCount, pageCount);
    return std::max(builder.build(first.data(), width, false)->height, builder.build(last.data(), width, false)->height);
}

// The page's size in points to the hundredth: QPageSize answers whole points in points.
QSizeF pointsOf(const QPageSize &size)
{
    // Works from the size in its defining unit to keep the fractions: a width of 210 mm becomes
    // 595.28 points. Units without a case of their own go through millimetres.
    const QSizeF defined = size.definitionSize();
    switch (size.definitionUnits()) {
    case QPageSize::Point:
        return defined;
    case QPageSize::Millimeter:
        return defined * 72.0 / 25.4;
    case QPageSize::Inch:
        return defined * 72.0;
    case QPageSize::Pica:
        return defined * 12.0;
    default:
        return size.size(QPageSize::Millimeter) * 72.0 / 25.4;
    }
}

} // namespace

std::shared_ptr<const LaidOutDocument> LaidOutDocument::layOut(PageSetup setup, Block body, QString title)
{
    auto d = std::make_unique<Private>();
    d->pageSize = setup.pageSize;
    d->title = std::move(title);
    const QSizeF pageSize = pointsOf(setup.pageSize);
    const QRectF content = QRectF(QPointF(0, 0), pageSize).marginsRemoved(setup.margins);
    // Throws before anything is measured when the page size is invalid or the margins leave no
    // width or height.
    if (!setup.pageSize.isValid() || content.width() <= 0 || content.height() <= 0) {
        throw std::invalid_argument("The page has no room inside its margins.");
    }
    Builder builder;
    // Built once, because the width does not depend on header or footer; only the cutting into
    // pages is repeated.
    const NodePtr laidBody = builder.build(body.data(), content.width(), false);
    NodePtr header;
    if (setup.header) {
        header = builder.build(setup.header->data(), content.width(), false);
    }
    const qreal headerHeight = header ? header->height : 0;

    // The page count is not known yet, so the first attempt assumes a single page.
    qreal footer = footerHeight(setup, builder, content.width(), 1);
    Pagination pagination = paginate(*laidBody, content, headerHeight, footer);
    // The footer's height may depend on the count ("Page 9 of 10" wraps where "Page 1 of 1" did not).
    for (int pass = 0; pass < 3; ++pass) {
        const qreal needed = footerHeight(setup, builder, content.width(), int(pagination.pages.size()));
        if (std::abs(needed - footer) <= epsilon) {
            break;
        }
        // The first two corrections follow the height needed. The last takes the larger of the
        // two, so that a layout swinging between footers of 12 and 24 points ends with 24 reserved
        // instead of swinging on.
        footer = pass < 2 ? needed : std::max(needed, footer);
        pagination = paginate(*laidBody, content, headerHeight, footer);
    }

    const int pageCount = int(pagination.pages.size());
    LayoutReport &report = pagination.report;
    for (int page = 0; page < pageCount; ++page) {
        // Comes after the page count is final, because the footer is given that count. Each Pager
        // appends to the pages and report the body has filled, so header and footer lines follow
        // all body lines in the report.
        Pager pager(pagination.pages, report, content.top(), content.bottom());
        pager.setPage(page, content.top());
        if (header) {
            pager.placeWhole(*header, content.left(), content.top());
        }
        if (setup.footer) {
            const Block pageFooter = setup.footer(page + 1, pageCount);
            const NodePtr laid = builder.build(pageFooter.data(), content.width(), false);
            // Measured from the bottom, so a footer lower than the reserved height still stands on
            // the bottom margin.
            pager.placeWhole(*laid, content.left(), content.bottom() - laid->height);
        }
    }
    report.pageSize = pageSize;
    report.contentArea = content;
    report.pageCount = pageCount;
    // A line taller than the whole body is cut at the content area, where painting clips it.
    for (LaidLine &line : report.lines) {
        if (line.rect.width() > 0) {
            line.rect = line.rect.intersected(content);
        } else {
            // An empty line keeps its place: an intersection would make it a null rectangle at the corner.
            line.rect.setTop(std::max(line.rect.top(), content.top()));
            line.rect.setBottom(std::min(line.rect.bottom(), content.bottom()));
        }
    }
    d->report = std::move(report);
    d->pages = std::move(pagination.pages);
    return std::make_shared<const LaidOutDocument>(std::move(d));
}

LaidOutDocument::LaidOutDocument(std::unique_ptr<Private> d) : d(std::move(d))
{
}

// Defined here because the unique_ptr can delete Private only where that type is complete.
LaidOutDocument::~LaidOutDocument() = default;

const LayoutReport &LaidOutDocument::report() const
{
    return d->report;
}

QPageSize LaidOutDocument::pageSize() const
{
    return d->pageSize;
}

void LaidOutDocument::paint(QPagedPaintDevice &device) const
{
    const QMutexLocker lock(&d->paintMutex);
    device.setPageSize(d->pageSize);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter;
    if (!painter.begin(&device)) {
        throw PrintFailure("The pages could not be painted on the printer.");
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The painter draws in points from the page's corner, whatever the device's resolution and margins.
    const QPageLayout layout = device.pageLayout();
    // One point becomes resolution / 72 device units: 1 at 72 dpi, about 8.33 at 600 dpi.
    const qreal scaleX = device.logicalDpiX() / 72.0;
    const qreal scaleY = device.logicalDpiY() / 72.0;
    // A device may keep margins although zero was asked for, and its painter then starts at their
    // corner. Taking the origin off makes up for that: with margins of 12, a point at 50 on the
    // page lies 38 into the paintable area.
    const QPointF paintOrigin = layout.paintRect(QPageLayout::Point).topLeft();
    for (std::size_t page = 0; page < d->pages.size(); ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            throw PrintFailure("The printer did not start a new page.");
        }
        // Saved and restored around each page, so that scale, shift and clip do not add up from
        // page to page.
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.translate(-paintOrigin);
        // Nothing lands in the margins: the content area is the only place painted.
        painter.setClipRect(d->report.contentArea);
        for (const PaintOp &op : d->pages[page]) {
            op(painter);
        }
        painter.restore();
    }
    painter.end();
}

QByteArray LaidOutDocument::pdf() const
{
    // The bytes are made on the first call, and later or concurrent calls wait for them or reuse
    // them. If paint() throws, the flag stays unset and the next call tries again.
    std::call_once(d->pdfOnce, [this] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner scope destroys the writer before the buffer is read.
            QPdfWriter writer(&buffer);
            writer.setResolution(72);
            writer.setTitle(d->title);
            writer.setCreator(QStringLiteral("Brindlewick"));
            paint(writer);
        }
        d->pdf = finishPdf(buffer.data(), d->report.pageSize);
    });
    return d->pdf;
}

} // namespace bw::pdf

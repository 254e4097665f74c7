/*
 * Puts exact page sizes and six-letter font tags into the bytes of a finished PDF, then moves its
 * cross-reference offsets to match. finishPdf reads the table first, and the objects it lists are
 * the only ones looked at. Changes are gathered as edits in positions of the input, sorted, and
 * spliced into a copy in one pass; only then are the offsets in that copy rewritten. A structure
 * that can't be followed, or edits that overlap, give the input back unchanged, so no half-edited
 * file is returned.
 */
#include "app/services/recipe_pdf/pdffinish.h"

#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

// The file is read the way Qt writes it: objects "N 0 obj" at the offsets of one classic cross-reference
// table (entries of 20 bytes), uncompressed dictionaries, and "startxref" with the table's offset at the
// end. Anything else is left alone: a file that is merely untagged is still sound, a file mended wrongly
// is not.
namespace bw::pdf {

namespace {

constexpr qsizetype entrySize = 20;

// Positions and offsets here count bytes of the input file, before any edit. They have to be
// shifted before they are used on the edited copy.
struct XrefTable
{
    qsizetype offset = 0;
    // Where the digits of each in-use entry's offset are, by object number.
    QMap<int, qsizetype> entryPositions;
    QMap<int, qsizetype> objectOffsets;
    // The digits after the last "startxref" and their count, kept because the new offset may have
    // a different number of digits.
    qsizetype startxrefDigits = 0;
    qsizetype startxrefDigitsLength = 0;
};

// Reads decimal digits from position and leaves position on the first byte after them. No digits,
// or more than 12, gives nullopt; the limit also keeps the value well inside 64 bits. Position
// moves even on failure, so callers give up rather than try again.
std::optional<qsizetype> parseNumber(const QByteArray &pdf, qsizetype &position)
{
    const qsizetype start = position;
    while (position < pdf.size() && pdf.at(position) >= '0' && pdf.at(position) <= '9') {
        ++position;
    }
    if (position == start || position - start > 12) {
        return std::nullopt;
    }
    return pdf.mid(start, position - start).toLongLong();
}

void skipBlanks(const QByteArray &pdf, qsizetype &position)
{
    while (position < pdf.size() && (pdf.at(position) == ' ' || pdf.at(position) == '\n' || pdf.at(position) == '\r')) {
        ++position;
    }
}

// Returns the table only when its whole structure holds: the startxref offset, each section's
// entries, the trailer keyword and each in-use object's header. finishPdf trusts these offsets
// without checking them again.
std::optional<XrefTable> readXref(const QByteArray &pdf)
{
    XrefTable table;
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0) {
        return std::nullopt;
    }
    qsizetype position = startxref + qsizetype(sizeof("startxref") - 1);
    skipBlanks(pdf, position);
    table.startxrefDigits = position;
    const std::optional<qsizetype> offset = parseNumber(pdf, position);
    if (!offset || *offset <= 0 || *offset >= startxref) {
        return std::nullopt;
    }
    table.startxrefDigitsLength = position - table.startxrefDigits;
    table.offset = *offset;
    // Only one file version: an incremental update would have a second table.
    if (pdf.count("\nxref") != 1) {
        return std::nullopt;
    }
    position = table.offset;
    if (!pdf.mid(position).startsWith("xref")) {
        return std::nullopt;
    }
    position += 4;
    skipBlanks(pdf, position);
    // Each section is a "first count" line and its entries, so "0 5" covers objects 0 to 4. The
    // 't' that ends the loop should begin "trailer", which is checked after it.
    while (position < pdf.size() && pdf.at(position) != 't') {
        const std::optional<qsizetype> first = parseNumber(pdf, position);
        if (!first || position >= pdf.size() || pdf.at(position) != ' ') {
            return std::nullopt;
        }
        ++position;
        const std::optional<qsizetype> count = parseNumber(pdf, position);
        if (!count) {
            return std::nullopt;
        }
        skipBlanks(pdf, position);
        for (qsizetype i = 0; i < *count; ++i) {
            // The count comes from the file, so the bound is tested for each entry; a count that
            // is too large ends here instead of reading past the end.
            if (position + entrySize > pdf.size()) {
                return std::nullopt;
            }
            const QByteArray entry = pdf.mid(position, entrySize);
            // An entry is ten offset digits, a space, five generation digits, a space and the
            // kind, which puts the kind at index 17. Free entries ('f') are stepped over and never
            // rewritten, as they point at no object.
            const char kind = entry.at(17);
            bool digits = true;
            for (int c = 0; c < 10; ++c) {
                digits = digits && entry.at(c) >= '0' && entry.at(c) <= '9';
            }
            if (!digits || entry.at(10) != ' ' || entry.at(16) != ' ' || (kind != 'n' && kind != 'f')) {
                return std::nullopt;
            }
            if (kind == 'n') {
                const int object = int(*first + i);
                table.entryPositions.insert(object, position);
                table.objectOffsets.insert(object, entry.left(10).toLongLong());
            }
            position += entrySize;
        }
        skipBlanks(pdf, position);
    }
    if (!pdf.mid(position).startsWith("trailer") || table.objectOffsets.isEmpty()) {
        return std::nullopt;
    }
    // The entry for object 12 must lead to the bytes "12 0 obj", and before the table. This ties
    // each offset to its object and turns down generations other than 0.
    for (auto it = table.objectOffsets.cbegin(); it != table.objectOffsets.cend(); ++it) {
        const QByteArray header = QByteArray::number(it.key()) + " 0 obj";
        if (it.value() >= table.offset || pdf.mid(it.value(), header.size()) != header) {
            return std::nullopt;
        }
    }
    return table;
}

// The dictionary of an object: from its header to its stream or its end.
QByteArrayView dictionaryOf(const QByteArray &pdf, qsizetype offset, qsizetype &start)
{
    start = offset;
    // Without an "endobj" the view is empty, so the searches of the callers find nothing in it.
    const qsizetype end = pdf.indexOf("endobj", offset);
    if (end < 0) {
        return {};
    }
    // Stopping at the stream keeps its raw bytes from being searched as dictionary text. A
    // "stream" found after "endobj" belongs to a later object and is ignored. The view returned
    // points into pdf and copies nothing.
    const qsizetype stream = pdf.indexOf("stream", offset);
    const qsizetype stop = (stream >= 0 && stream < end) ? stream : end;
    return QByteArrayView(pdf).sliced(offset, stop - offset);
}

// A position of -1 means that the key is missing or that its value isn't a name.
struct NameAt
{
    qsizetype position = -1; // of the name's first character, after the slash
    QByteArray name;
};

// Finds the first occurrence of key and reads the name after it. Searching happens inside the
// view, but the position returned is in the whole file, ready for an Edit; that is why
// dictionaryStart is added.
NameAt nameAfter(QByteArrayView dictionary, qsizetype dictionaryStart, QByteArrayView key)
{
    const qsizetype keyAt = dictionary.indexOf(key);
    if (keyAt < 0) {
        return {};
    }
    qsizetype position = keyAt + key.size();
    while (position < dictionary.size() && dictionary.at(position) == ' ') {
        ++position;
    }
    if (position >= dictionary.size() || dictionary.at(position) != '/') {
        return {};
    }
    ++position;
    const qsizetype start = position;
    static constexpr QByteArrayView delimiters(" \n\r\t/[]<>()%");
    while (position < dictionary.size() && !delimiters.contains(dictionary.at(position))) {
        ++position;
    }
    return { dictionaryStart + start, dictionary.sliced(start, position - start).toByteArray() };
}

// Object number of the reference after key, with or without an array bracket: "/DescendantFonts
// [12 0 R]" and "/DescendantFonts 12 0 R" both give 12. Of an array only the first reference is
// read.
std::optional<int> referenceAfter(QByteArrayView dictionary, const QString &key)
{
    const QRegularExpression pattern(QRegularExpression::escape(key) + QStringLiteral("\\s*\\[?\\s*(\\d+) 0 R"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(dictionary));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toInt();
}

// Six capitals, a plus and at least one more character, as in "ABCDEF+Name".
bool isTagged(const QByteArray &name)
{
    if (name.size() < 8 || name.at(6) != '+') {
        return false;
    }
    return std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Attempt is part of the hashed key, so the caller gets another tag by raising it when one is
// already taken.
QByteArray makeTag(const QByteArray &name, int object, int attempt)
{
    // FNV-1a over the name and the object number: the same file always gets the same tags.
    quint64 hash = 14695981039346656037ULL;
    const QByteArray key = name + '#' + QByteArray::number(object) + '#' + QByteArray::number(attempt);
    for (const char c : key) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    // The letters are the hash in base 26, lowest digit first: a hash of 27 would give "BBAAAA".
    QByteArray tag(6, 'A');
    for (char &letter : tag) {
        letter = char('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

// Replaces removed bytes at position, counted in the input, by inserted; with removed at 0 it only
// inserts.
struct Edit
{
    qsizetype position = 0;
    qsizetype removed = 0;
    QByteArray inserted;
};

// The whole-point media box of a page, replaced by the exact size.
std::optional<Edit> mediaBoxEdit(QByteArrayView page, qsizetype pageStart, QSizeF points)
{
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(page));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const double width = match.captured(1).toDouble();
    const double height = match.captured(2).toDouble();
    // Only Qt's rounding of this very size is mended.
    if (std::abs(width - points.width()) > 1 || std::abs(height - points.height()) > 1) {
        return std::nullopt;
    }
    // With a size of 595.276 by 841.89 points, "595 842" becomes "595.28 841.89". Latin-1 gives
    // one character per byte, so the match offsets are also byte offsets.
    const QByteArray exact = QByteArray::number(points.width(), 'f', 2) + ' ' + QByteArray::number(points.height(), 'f', 2);
    return Edit { pageStart + match.capturedStart(1), match.capturedEnd(2) - match.capturedStart(1), exact };
}

} // namespace

QByteArray finishPdf(const QByteArray &pdf, QSizeF pagePoints)
{
    const std::optional<XrefTable> table = readXref(pdf);
    if (!table) {
        return pdf;
    }
    QList<Edit> edits;
    for (auto it = table->objectOffsets.cbegin(); it != table->objectOffsets.cend(); ++it) {
        qsizetype start = 0;
        const QByteArrayView object = dictionaryOf(pdf, it.value(), start);
        // The character after "/Page" is part of the test so that the "/Pages" tree node doesn't
        // match.
        if (object.contains("/Type /Page\n") || object.contains("/Type /Page ") || object.contains("/Type /Page>")) {
            if (const std::optional<Edit> edit = mediaBoxEdit(object, start, pagePoints)) {
                edits.append(*edit);
            }
        }
    }
    QSet<QByteArray> tags;
    // A tagged name has its six letters replaced and keeps its plus; any other gets seven new
    // bytes in front.
    const auto tagName = [&edits](const NameAt &at, const QByteArray &tag) {
        if (isTagged(at.name)) {
            edits.append({ at.position, 6, tag });
        } else {
            edits.append({ at.position, 0, tag + '+' });
        }
    };
    // Follows each Type0 font to its descendant font and on to the descriptor, as all three names
    // must carry the same tag. A broken link gives up the whole file, page sizes included, while a
    // font already tagged is only passed over.
    for (auto it = table->objectOffsets.cbegin(); it != table->objectOffsets.cend(); ++it) {
        qsizetype start = 0;
        const QByteArrayView font = dictionaryOf(pdf, it.value(), start);
        if (!font.contains("/Subtype /Type0")) {
            continue;
        }
        const NameAt baseFont = nameAfter(font, start, "/BaseFont");
        const std::optional<int> descendant = referenceAfter(font, QStringLiteral("/DescendantFonts"));
        if (baseFont.position < 0 || !descendant || !table->objectOffsets.contains(*descendant)) {
            return pdf;
        }
        qsizetype cidStart = 0;
        const QByteArrayView cidFont = dictionaryOf(pdf, table->objectOffsets.value(*descendant), cidStart);
        const NameAt cidName = nameAfter(cidFont, cidStart, "/BaseFont");
        const std::optional<int> descriptor = referenceAfter(cidFont, QStringLiteral("/FontDescriptor"));
        if (cidName.position < 0 || !descriptor || !table->objectOffsets.contains(*descriptor)) {
            return pdf;
        }
        qsizetype descriptorStart = 0;
        const QByteArrayView descriptorDictionary = dictionaryOf(pdf, table->objectOffsets.value(*descriptor), descriptorStart);
        const NameAt fontName = nameAfter(descriptorDictionary, descriptorStart, "/FontName");
        if (fontName.position < 0 || isTagged(baseFont.name)) {
            // Tagged already (or not a font Qt embedded): nothing of this font changes.
            continue;
        }
        QByteArray tag;
        // The empty tag makes the loop run at least once; it then repeats until the tag differs
        // from those given to earlier fonts.
        for (int attempt = 0; tag.isEmpty() || tags.contains(tag); ++attempt) {
            tag = makeTag(baseFont.name, it.key(), attempt);
        }
        tags.insert(tag);
        tagName(baseFont, tag);
        tagName(cidName, tag);
        tagName(fontName, tag);
    }
    if (edits.isEmpty()) {
        return pdf;
    }
    // Both the overlap check and the splice below need ascending positions, and so does the early
    // break in shift.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.position < b.position; });
    for (qsizetype i = 1; i < edits.size(); ++i) {
        if (edits.at(i).position < edits.at(i - 1).position + edits.at(i - 1).removed) {
            return pdf;
        }
    }
    // How far a byte of the input moves: the sum of the size changes of the edits before it. With
    // seven-byte inserts at 300 and 500, an object at 900 moves by 14, to 914.
    const auto shift = [&edits](qsizetype position) {
        qsizetype delta = 0;
        for (const Edit &edit : edits) {
            if (edit.position >= position) {
                break;
            }
            delta += edit.inserted.size() - edit.removed;
        }
        return delta;
    };

    QByteArray result;
    result.reserve(pdf.size() + edits.size() * 7);
    qsizetype copied = 0;
    for (const Edit &edit : edits) {
        result.append(QByteArrayView(pdf).sliced(copied, edit.position - copied));
        result.append(edit.inserted);
        copied = edit.position + edit.removed;
    }
    // Every edit lies before the table, so the table and the trailer move by the whole difference.
    const qsizetype tableShift = result.size() - copied;
    result.append(QByteArrayView(pdf).sliced(copied));
    for (auto it = table->objectOffsets.cbegin(); it != table->objectOffsets.cend(); ++it) {
        // The offset is padded to ten digits and replaces exactly ten, so the entries after it
        // stay where they are. An offset too long for the field gives the input back.
        const QByteArray digits = QByteArray::number(it.value() + shift(it.value())).rightJustified(10, '0');
        if (digits.size() != 10) {
            return pdf;
        }
        result.replace(table->entryPositions.value(it.key()) + tableShift, 10, digits);
    }
    // Done last because this number may change its length; the table entries lie before it and
    // aren't moved.
    result.replace(table->startxrefDigits + tableShift, table->startxrefDigitsLength, QByteArray::number(table->offset + tableShift));
    return result;
}

} // namespace bw::pdf

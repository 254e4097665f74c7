/*
 * Builds small PDF files in memory, runs finishPdf on them and looks at the font names, the page
 * size and the cross-reference table that come out. In the assembled files the catalog, page tree
 * and page are objects 1 to 3 and font objects follow, because assemble numbers objects by their
 * place in the list. One test expects changed names and a table that still fits the objects; the
 * other expects its inputs back byte for byte.
 */
#include "app/services/recipe_pdf/pdffinish.h"

#include "tests/support/pdftools.h"
#include "tests/support/testfolders.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bw::pdf::finishPdf;

namespace {

// A4 in points, 72 to the inch. The first test expects these sides in the MediaBox rounded to two
// decimals, 595.28 and 841.89.
const QSizeF a4(595.2756, 841.8898);

// A file laid out as Qt writes one: numbered objects, one classic table of 20-byte entries, the trailer.
QByteArray assemble(const QList<QByteArray> &objects)
{
    QByteArray file = "%PDF-1.4\n%\xc3\xa2\xc3\xa3\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the position of the object's first byte.
        // The header above is 15 bytes long, so the entry for object 1 reads 0000000015.
        offsets << file.size();
        file += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype table = file.size();
    // The count is one more than the number of objects because entry 0 is the head of the free
    // list.
    file += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        file += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    file += "trailer\n<<\n/Size " + QByteArray::number(objects.size() + 1) + " \n/Root 1 0 R\n>>\nstartxref\n" + QByteArray::number(table) + " \n%%EOF\n";
    return file;
}

// The objects of one embedded font as Qt writes them, numbered from the first.
QList<QByteArray> fontObjects(int first, const QByteArray &name, const QByteArray &descriptorName)
{
    // The references are fixed here, so first must equal the number assemble will give the first
    // of these objects. After the three page objects that is 4, with the descendant at 5 and the
    // descriptor at 6; the next font starts at 7.
    const QByteArray cid = QByteArray::number(first + 1);
    const QByteArray descriptor = QByteArray::number(first + 2);
    return {
        "<< /Type /Font\n/Subtype /Type0\n/BaseFont /" + name + "\n/Encoding /Identity-H\n/DescendantFonts [" + cid + " 0 R]\n>>",
        "<< /Type /Font\n/Subtype /CIDFontType2\n/BaseFont /" + name + "\n/FontDescriptor " + descriptor + " 0 R\n/CIDToGIDMap /Identity\n>>",
        "<< /Type /FontDescriptor\n/FontName /" + descriptorName + "\n/Flags 4 \n>>",
    };
}

QList<QByteArray> pages(const QByteArray &mediaBox)
{
    return {
        "<<\n/Type /Catalog\n/Pages 2 0 R\n>>",
        "<<\n/Type /Pages\n/Kids [3 0 R]\n/Count 1\n>>",
        "<<\n/Type /Page\n/Parent 2 0 R\n/MediaBox [0 0 " + mediaBox + "]\n>>",
    };
}

// Whether every entry of the table points at its object and startxref at the table.
::testing::AssertionResult soundTable(const QByteArray &file)
{
    static const QRegularExpression startxref(u"startxref\\s+(\\d+)"_s);
    // Latin-1 turns each byte into one character, so the non-ASCII bytes in the header cannot
    // disturb the match.
    const QRegularExpressionMatch start = startxref.match(QString::fromLatin1(file));
    if (!start.hasMatch()) {
        return ::testing::AssertionFailure() << "no startxref";
    }
    const qsizetype table = start.captured(1).toLongLong();
    if (file.mid(table, 4) != "xref") {
        return ::testing::AssertionFailure() << "startxref does not point at the table";
    }
    const QList<QByteArray> lines = file.mid(table).split('\n');
    for (qsizetype i = 3; i < lines.size() && lines.at(i).endsWith(" n "); ++i) {
        const qsizetype offset = lines.at(i).left(10).toLongLong();
        const QByteArray header = QByteArray::number(i - 2) + " 0 obj";
        if (file.mid(offset, header.size()) != header) {
            return ::testing::AssertionFailure() << "entry " << (i - 2) << " points at " << file.mid(offset, 12).toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

QStringList namesIn(const QByteArray &file, const QString &key)
{
    // A name ends at white space or at the next slash. The matches come in file order, and the
    // test relies on that to pair names with fonts.
    const QRegularExpression pattern(QRegularExpression::escape(key) + u" /([^\\s/]+)"_s);
    QStringList names;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(QString::fromLatin1(file)); it.hasNext();) {
        names << it.next().captured(1);
    }
    return names;
}

TEST(PdfFinish, TagsEveryFontsThreeNamesAlikeAndMovesTheTable)
{
    QList<QByteArray> objects = pages("595.000000 842.000000");
    // Qt tags the descriptor's name with a tag of its own; every font gets one tag in all three places.
    objects += fontObjects(4, "NotoSans-Regular", "QTAAAA+NotoSans-Regular");
    objects += fontObjects(7, "NotoSans-Bold", "NotoSans-Bold");
    objects += fontObjects(10, "NotoSans-Regular", "QTAAAA+NotoSans-Regular");
    const QByteArray original = assemble(objects);
    // Proves the input sound first, so that a bad table after finishing can only come from
    // finishPdf.
    ASSERT_TRUE(soundTable(original));

    const QByteArray finished = finishPdf(original, a4);
    EXPECT_TRUE(soundTable(finished));
    EXPECT_EQ(finishPdf(original, a4), finished) << "the tags are the same every time";
    const QStringList baseFonts = namesIn(finished, u"/BaseFont"_s);
    const QStringList fontNames = namesIn(finished, u"/FontName"_s);
    // Each font holds two /BaseFont names and one /FontName. The pair of font 2 is therefore at 4
    // and 5 in baseFonts, and its descriptor's name at 2 in fontNames.
    ASSERT_EQ(baseFonts.size(), 6);
    ASSERT_EQ(fontNames.size(), 3);
    static const QRegularExpression tagged(u"^[A-Z]{6}\\+NotoSans-(Regular|Bold)$"_s);
    QSet<QString> tags;
    for (int font = 0; font < 3; ++font) {
        const QString name = baseFonts.at(font * 2);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(tagged.match(name).hasMatch());
        EXPECT_EQ(baseFonts.at(font * 2 + 1), name);
        EXPECT_EQ(fontNames.at(font), name);
        tags.insert(name.left(6));
    }
    // The first and third font come in with the same QTAAAA tag, so copying the descriptor's tag
    // to the other two names would not give three different ones.
    EXPECT_EQ(tags.size(), 3) << "the same face embedded twice is two subsets";
    EXPECT_TRUE(finished.contains("/MediaBox [0 0 595.28 841.89]"));

    bw::test::TestFolders folders;
    QFile file(folders.path(u"finished.pdf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(finished);
    // Closing writes out what is still buffered, which must happen before qpdf opens the file by
    // its path.
    file.close();
    const bw::test::pdf::ToolRun check = bw::test::pdf::qpdfCheck(file.fileName());
    EXPECT_TRUE(check.ok) << check.failure.toStdString();
    // qpdf can rebuild a damaged table and carry on with a warning, so a warning counts as a
    // failure too.
    EXPECT_FALSE(check.output.contains(u"WARNING"_s)) << check.output.toStdString();
}

TEST(PdfFinish, LeavesAFileItCannotReadSafelyAsItWas)
{
    const QByteArray font = assemble(pages("595 842") + fontObjects(4, "NotoSans-Regular", "NotoSans-Regular"));
    QByteArray movedEntry = font;
    // The free entry ends in "f", so the first match is the entry of object 1 and the ten bytes
    // before it are its offset. Offset 3 lies inside the header.
    movedEntry.replace(movedEntry.indexOf(" 00000 n ") - 10, 10, "0000000003");
    // The old file size is exactly where the appended "xref" begins, so the last startxref is
    // correct and the second table is what sets this case apart.
    QByteArray secondTable = font + "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 1 >>\nstartxref\n" + QByteArray::number(font.size()) + "\n%%EOF\n";
    QByteArray noDescendant = assemble(pages("595 842") + fontObjects(4, "NotoSans-Regular", "NotoSans-Regular"));
    // The objects end at 6, so 9 names nothing. The replacement has the same length, which keeps
    // every offset in the table right.
    noDescendant.replace("/DescendantFonts [5 0 R]", "/DescendantFonts [9 0 R]");
    QByteArray badStart = font;
    // Skips the ten bytes of "startxref\n" and changes just the first digit of the table's
    // position.
    badStart.replace(badStart.lastIndexOf("startxref\n") + 10, 1, "9");
    const struct
    {
        const char *name;
        QByteArray file;
    } cases[] = {
        { "not a PDF file", "hello" },
        { "an empty file", {} },
        { "a table entry that does not point at its object", movedEntry },
        { "an update appended with a second table", secondTable },
        { "a font whose descendant is missing", noDescendant },
        { "startxref pointing elsewhere", badStart },
        { "fonts tagged already and a page of another size",
            assemble(pages("300 200") + fontObjects(4, "ABCDEF+NotoSans-Regular", "ABCDEF+NotoSans-Regular")) },
    };
    for (const auto &[name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(finishPdf(file, a4), file);
    }
}

} // namespace

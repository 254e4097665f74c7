#pragma once

#include <QString>

// Text recognised from a photo or a screenshot carries what an ordinary recipe text never has: the
// phone's status bar, the browser's address bar, rows of page buttons, share and rating counters,
// cookie notices, advertising labels, breadcrumbs, page numbers and running heads. These tests find
// such lines; the clean-up drops them, strips bullet marks and keeps paragraphs apart.
namespace bw::recipetext {

// The recognised text without its screen and page clutter, leading marks stripped, paragraphs (and
// pages, split by "---" lines) one empty line apart; a running head is kept on its first page only.
[[nodiscard]] QString cleanOcrText(const QString &text);

// A trimmed line that is screen clutter: a status bar, a line without letters, a bare web address,
// a page number, a missing-picture message, or page furniture.
[[nodiscard]] bool isScreenClutter(const QString &line);
// A trimmed line of page furniture: a breadcrumb, a button row, a counter, a consent button or
// cookie notice, a rights notice or an advertising label. Pastes drop these lines too.
[[nodiscard]] bool isPageFurniture(const QString &line);
// A lower-cased line made only of web-page button labels; a letter outside a to z makes it no row.
[[nodiscard]] bool isButtonRow(const QString &loweredLine);
// A running head: 4 to 19 capitals without digits that are no section heading.
[[nodiscard]] bool isShortCapsLine(const QString &line);
// The line without the marks in front of it (bullets, dashes, stray symbols); a quotation it opens
// with keeps its quote.
[[nodiscard]] QString withoutLeadingMarks(const QString &line);

} // namespace bw::recipetext
